/*
 * Builds a full-screen advert and runs its countdown until it ends in one of two ways. Update and
 * the close button lead to End, which reports through onEnded_; Dismiss ends it silently. Both set
 * ended_ first, so whichever comes first wins and the callback runs at most once.
 */
#include "platform/sdk/advert_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/render/art_book.h"
#include "platform/sdk/sdk_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace brindle {

AdvertOverlay* AdvertOverlay::Open(const Options& options, std::function<void(bool)> onEnded) {
    Canvas* canvas = UiFactory::CreateCanvas("Advert", SdkOverlay::kAdvertOrder);
    Node* root = &canvas->node();
    root->DontDestroyOnLoad();
    auto* ad = root->AddComponent<AdvertOverlay>();
    ad->options_ = options;
    // A negative length counts as 0. Such an advert still ends in its first Update, not inside
    // Open, so the caller has the returned pointer before the callback runs.
    ad->options_.seconds = std::max(0.0f, options.seconds);
    ad->remaining_ = ad->options_.seconds;
    ad->onEnded_ = std::move(onEnded);

    UiFactory::CreateImage("Screen", root, UiPlace::Fill(), ArtBook::Get("ui/white"), Color::Rgb(0x1b1f3b));
    UiFactory::CreateImage("Stage", root, UiPlace::Centered({0, 60}, {900, 900}), ArtBook::Get("ui/circle"),
                           Color::Rgb(0xf4a259))
        ->raycastTarget = false;
    Text* title = UiFactory::CreateText("Title", root, UiPlace::Centered({0, 220}, {900, 200}), "Advert", 140,
                                        Color::White());
    title->bold = true;
    title->raycastTarget = false;
    Text* count = UiFactory::CreateText("Countdown", root, UiPlace::Centered({0, -20}, {600, 220}), "", 180,
                                        Color::White());
    count->raycastTarget = false;
    ad->countdown_ = count;
    Text* note = UiFactory::CreateText(
        "Note", root, UiPlace::Centered({0, -620}, {960, 160}),
        options.rewarded ? "Watch to the end to get your reward" : "The game goes on when the advert ends",
        44, Color::Rgb(0xdfe6f0));
    note->raycastTarget = false;
    Button* close = UiFactory::CreateButton(kCloseButton, root, UiPlace::At({1, 1}, {-110, -110}, {150, 150}),
                                            ArtBook::Get("ui/button"), "X", 64);
    close->GetComponent<Image>()->color = Color::Rgb(0x4a4e69);
    // The handler holds a Ref and looks it up on each press, so a press after the overlay is gone
    // does nothing.
    close->onClick.Connect(*ad, [r = Ref<AdvertOverlay>(ad)] {
        if (AdvertOverlay* a = r.get()) a->CloseEarly();
    });
    ad->RefreshCountdown();
    return ad;
}

void AdvertOverlay::RefreshCountdown() {
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when the time has run out.
    if (Text* t = countdown_.get()) t->SetText(Format("{0}", static_cast<int>(std::ceil(remaining_))));
}

void AdvertOverlay::Update() {
    if (ended_) return;
    const float dt = Time::unscaledDeltaTime();
    remaining_ = std::max(0.0f, remaining_ - dt);
    shown_ += dt;
    RefreshCountdown();
    // Tested before closeAfter, so an advert of 5 seconds with closeAfter at 6 counts as watched.
    // With closeAfter at 1 and frames of 0.25 seconds, the fourth Update ends it as closed early.
    if (remaining_ <= 0)
        End(true);
    else if (options_.closeAfter && shown_ >= *options_.closeAfter)
        End(false);
}

void AdvertOverlay::End(bool watchedToEnd) {
    if (ended_) return;
    ended_ = true;
    Node::Destroy(&node());
    // Moved out first: the callback may open the next advert.
    auto onEnded = std::move(onEnded_);
    // A moved-from std::function may still hold something, so it is cleared explicitly.
    onEnded_ = nullptr;
    if (onEnded) onEnded(watchedToEnd);
}

void AdvertOverlay::Dismiss() {
    if (ended_) return;
    ended_ = true;
    onEnded_ = nullptr;
    Node::Destroy(&node());
}

}  // namespace brindle
