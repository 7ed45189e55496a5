/*
 * Drives an image's fill, held to 0..1, either by a tween or at once; the image is looked up on
 * first use.
 */
#include "town/dynamic_filled_image.h"

#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"

brindle::Image* DynamicFilledImage::Target() {
    if (!image) image = GetComponent<brindle::Image>();
    return image.get();
}

void DynamicFilledImage::SetFill(float fill) {
    brindle::Image* img = Target();
    if (!img) return;
    tween_.Kill();
    tween_ = brindle::Tween::Fill(img, brindle::mathf::Clamp01(fill), duration).SetOwner(*this);
}

void DynamicFilledImage::SetFillNow(float fill) {
    brindle::Image* img = Target();
    if (!img) return;
    // A glide still running would overwrite the amount set below.
    tween_.Kill();
    img->fillAmount = brindle::mathf::Clamp01(fill);
}
