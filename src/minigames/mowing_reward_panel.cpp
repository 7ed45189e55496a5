/*
 * Shows the reward window in world space and offers two ways to collect. Setup opens the panel
 * with the advert button live and the claim button hidden, then starts OfferClaim, which brings
 * the claim in after kClaimDelay. The claim closes the panel itself, whereas the advert button
 * only runs its callback. Setup can run again, since it drops old handlers and stops a pending
 * wait.
 */
#include "minigames/mowing_reward_panel.h"

#include "minigames/level_controler.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "town/panels/localized_text.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

MowingRewardPanel* MowingRewardPanel::Create(Node* parent) {
    Canvas* canvas = UiFactory::CreateCanvas("MowingRewardPanel", 100, kSize, 0.5f, parent);
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->sortingLayer = 5;
    auto* rt = canvas->GetComponent<RectTransform>();
    if (!rt) rt = canvas->node().AddComponent<RectTransform>();
    rt->sizeDelta = kSize;
    Node* root = &canvas->node();
    auto* panel = root->AddComponent<MowingRewardPanel>();

    panel_kit::Window w =
        panel_kit::CreateWindow("Window", root, {kSize.x - 40, kSize.y - 120}, "", {0, -40});
    panel->titleTxt = w.title;
    panel_kit::Icon("Mower", w.node, UiPlace::At({0.5f, 1}, {0, -300}, {300, 300}), "icon/mowing");
    panel->collectTxt = panel_kit::Label("Collect", w.node, UiPlace::At({0.5f, 0.5f}, {0, -40}, {820, 70}),
                                         "", 48, Colors::SoftInk);
    panel_kit::Chip("Coins", w.node, UiPlace::At({0.5f, 0.5f}, {0, -140}, {300, 100}), "icon/coin",
                    std::to_string(LevelControler::kClaimCoins), 56);
    Button* claim =
        panel_kit::ActionButton("mowing.claim", w.node, UiPlace::At({0.5f, 0}, {-205, 130}, {380, 150}),
                                panel_kit::kGreen, "CLAIM", "icon/check", 54);
    panel->claimBtn = claim;
    panel->claimTxt = panel_kit::LabelOf(claim);
    panel->adBtn =
        panel_kit::ActionButton("mowing.double", w.node, UiPlace::At({0.5f, 0}, {205, 130}, {380, 150}),
                                panel_kit::kBlue, "x2", "icon/video", 60, true);
    root->transform().SetLocalScale(0.0f);
    root->SetActive(false);
    return panel;
}

float MowingRewardPanel::openScale() const {
    const Node* parent = node().parent();
    // A world scale, unlike the local kOpenScale that Setup hands to Grow: under a parent scaled
    // by 2 it gives 0.0071.
    return kOpenScale * (parent ? parent->transform().lossyScale().x : 1.0f);
}

void MowingRewardPanel::Setup(Action claim, Action adCallback) {
    // Hidden here because an earlier opening may have left it active, which would skip the delay.
    if (Button* b = claimBtn.get()) b->node().SetActive(false);
    Grow(kPopupTime, kOpenScale);
    MarkOpen(false);
    adConnection_.Disconnect();
    if (Button* b = adBtn.get()) {
        b->onClick.DisconnectAll();
        adConnection_ = b->onClick.Connect(*this, [adCallback] {
            if (adCallback) adCallback();
        });
    }
    if (Text* t = titleTxt.get()) LocalizedText::Attach(t, "GOOD JOB!");
    if (Text* t = collectTxt.get()) LocalizedText::Attach(t, "COLLECT YOUR REWARD");
    claimCallback = std::move(claim);
    // A wait still running from an earlier Setup would otherwise show the claim too early.
    StopRoutine(offer_);
    offer_ = StartRoutine(OfferClaim());
}

Routine MowingRewardPanel::OfferClaim() {
    co_await Wait(kClaimDelay);
    if (Text* t = claimTxt.get()) LocalizedText::Attach(t, "CLAIM");
    // Looked up after the wait, because the button may have gone in the meantime.
    Button* b = claimBtn.get();
    if (!b) co_return;
    b->node().SetActive(true);
    b->onClick.DisconnectAll();
    claimConnection_ = b->onClick.Connect(*this, [this] {
        // Closing is tested before paying, so a tap that BeginClose refuses gives no second
        // reward.
        if (!BeginClose()) return;
        if (claimCallback) claimCallback();
        Shrink();
    });
}
