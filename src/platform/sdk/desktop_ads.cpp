/*
 * Puts the simulated advert SDKs on screen. Present opens an overlay, whose end comes back through
 * EndThrough to EndShowing; Dismiss removes it without that report. Tick covers the remaining
 * case, an overlay that vanished without reporting. Banners are kept apart, one node per unit, and
 * follow BannerVisible.
 */
#include "platform/sdk/desktop_ads.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/sdk/advert_overlay.h"
#include "platform/sdk/sdk_overlay.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace brindle {

namespace {
AdvertOverlay::Options OverlayOptions(const AdSimulation& sim, bool rewarded) {
    AdvertOverlay::Options o;
    o.rewarded = rewarded;
    o.seconds = sim.advertSeconds;
    // Only Skip sets an early close. With the default times the overlay then closes after about 1
    // second of 5 and reports false.
    if (sim.availability == AdAvailability::Skip) o.closeAfter = sim.skipAfterSeconds;
    return o;
}

// The SDK objects may go before the overlay (the engine drops its systems last, but a test may
// drop a system early), so overlays call back through a weak token.
template <class Sdk>
std::function<void(bool)> EndThrough(Sdk* sdk, std::weak_ptr<bool> alive) {
    return [sdk, alive](bool watched) {
        // Both tests are needed: the token may have expired, or still exist but already hold
        // false. In either case sdk must not be touched.
        if (auto a = alive.lock(); a && *a) sdk->EndShowing(watched);
    };
}

void RemoveOverlay(Ref<AdvertOverlay>& overlay) {
    // Dismiss destroys a node, so it is called only while an engine exists and is not shutting
    // down. Otherwise just the reference is dropped.
    if (AdvertOverlay* o = overlay.get(); o && Engine::TryCurrent() && !Engine::Current().shuttingDown())
        o->Dismiss();
    overlay.reset();
}
}  // namespace

DesktopAdMediationSdk::~DesktopAdMediationSdk() {
    RemoveOverlay(overlay_);
}

void DesktopAdMediationSdk::Present(const std::string&, bool rewarded) {
    overlay_ = AdvertOverlay::Open(OverlayOptions(simulation(), rewarded), EndThrough(this, aliveToken()));
}

void DesktopAdMediationSdk::Dismiss() {
    RemoveOverlay(overlay_);
}

void DesktopAdMediationSdk::Tick() {
    // An overlay that ends normally has already called EndShowing by itself, so this acts only if
    // the SDK still believes an advert is showing.
    if (IsShowing() && !overlay_.alive()) EndShowing(false);
}

void DesktopAdMediationSdk::BannerChanged(const std::string& unit) {
    Ref<Node>& node = bannerNodes_[unit];
    if (!BannerVisible(unit)) {
        if (Node* n = node.get()) Node::Destroy(n);
        // The erase also ends the life of the node reference above, so nothing may use it after
        // this.
        bannerNodes_.erase(unit);
        return;
    }
    // A repeated notice for a visible banner keeps the existing strip. If its node was destroyed
    // elsewhere, a new one is built into the same entry.
    if (node.alive()) return;
    Canvas* canvas = UiFactory::CreateCanvas("Banner " + unit, SdkOverlay::kDialogOrder - 1);
    Node* root = &canvas->node();
    root->DontDestroyOnLoad();
    Image* strip = UiFactory::CreateImage("Strip", root, UiPlace{{0, 0}, {1, 0}, {0, 80}, {0, 160}},
                                          ArtBook::Get("ui/white"), Color::Black());
    Text* label =
        UiFactory::CreateText("Label", &strip->node(), UiPlace::Fill(), "Advert banner", 48, Color::White());
    label->raycastTarget = false;
    node = root;
}

DesktopVendorAdsSdk::~DesktopVendorAdsSdk() {
    RemoveOverlay(overlay_);
}

void DesktopVendorAdsSdk::Present(const std::string&, bool rewarded) {
    overlay_ = AdvertOverlay::Open(OverlayOptions(simulation(), rewarded), EndThrough(this, aliveToken()));
}

void DesktopVendorAdsSdk::Dismiss() {
    RemoveOverlay(overlay_);
}

void DesktopVendorAdsSdk::Tick() {
    if (IsShowing() && !overlay_.alive()) EndShowing(false);
}

}  // namespace brindle
