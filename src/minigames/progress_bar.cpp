/*
 * Restarts the fill animation on each call, killing the previous one so that two do not drive one
 * image.
 */
#include "minigames/progress_bar.h"

#include <algorithm>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"

void ProgressBar::SetFill(float amount) {
    fillSq.Kill();
    brindle::Image* img = progressImg.get();
    if (!img) return;
    fillSq = brindle::Sequence::Create(this).AppendInterval(kDelay).Append(
        brindle::Tween::Fill(img, std::clamp(amount, 0.0f, 1.0f), kSeconds));
}
