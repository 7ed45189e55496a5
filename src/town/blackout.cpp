/*
 * Fades a full-screen image to the blackout colour and back with one shared tween, sc, which each
 * new fade replaces.
 */
#include "town/blackout.h"

#include "platform/engine/node.h"
#include "platform/ui/image.h"

void Blackout::Black(std::function<void()> blackoutCallback) {
    if (auto* c = canvas.get()) c->SetActive(true);
    sc.Kill(true);
    brindle::Image* img = image.get();
    if (!img) {
        // Without an image nothing can fade, so the callback runs at once and the caller's next
        // step still happens.
        if (blackoutCallback) blackoutCallback();
        return;
    }
    sc = brindle::Tween::Color(img, blackoutColor, blackoutTime).SetEase(brindle::Ease::Linear).SetOwner(*this);
    sc.OnComplete(std::move(blackoutCallback));
}

void Blackout::Clear() {
    sc.Kill(true);
    brindle::Image* img = image.get();
    if (!img) {
        if (auto* c = canvas.get()) c->SetActive(false);
        return;
    }
    sc = brindle::Tween::Color(img, blackoutColor.WithAlpha(0), blackoutTime)
             .SetEase(brindle::Ease::Linear)
             .SetOwner(*this)
             .OnComplete([this] {
                 // Hidden only when the fade ends; doing it earlier would cut the fade off.
                 if (auto* c = canvas.get()) c->SetActive(false);
             });
}

bool Blackout::isBlack() const {
    brindle::Image* img = image.get();
    brindle::Node* c = canvas.get();
    // The tolerance accepts an alpha a hair under 1.
    return c && c->activeSelf() && img && img->color.a >= 0.999f;
}
