/*
 * Builds the speed-up window once, hidden, then refills it through Setup for whichever plot is
 * being sped up. Setup stores the three callbacks and the numbers and marks the panel open, but it
 * neither activates nor grows the window, so its caller has to. While open, Update runs a private
 * countdown that closes the panel when it runs out. Each button handler copies the callback it
 * needs, closes the panel and only then acts, so the town is already released when the callback
 * runs.
 */
#include "town/panels/speed_up_panel.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "town/bottom_panel.h"
#include "town/dynamic_filled_image.h"
#include "town/game_controler.h"
#include "town/panels/button_grayer.h"
#include "town/panels/panel_kit.h"
#include "town/rewarded_ads.h"

using namespace brindle;
using panel_kit::Colors;
using State = Tutorial::TutorialState;

SpeedUpPanel* SpeedUpPanel::Create(Node* parent) {
    // The window node carries the component itself and ends up inactive, so Update does nothing
    // until the node is activated.
    panel_kit::Window w = panel_kit::CreateWindow("SpeedUpPanel", parent, {920, 1180}, "SPEED UP", {0, -20});
    auto* panel = w.node->AddComponent<SpeedUpPanel>();
    panel->closeBtn = panel_kit::CloseButton("speedup.close", w.node);
    panel->picture = panel_kit::Picture("Picture", w.node, UiPlace::At({0.5f, 1}, {0, -360}, {500, 420}));
    Node* timeRow = UiFactory::CreateNode("TimeLeft", w.node, UiPlace::At({0.5f, 0}, {0, 420}, {760, 90}));
    panel_kit::Icon("Clock", timeRow, UiPlace::At({0, 0.5f}, {40, 0}, {84, 84}), "icon/clock");
    panel->bar = panel_kit::Bar("Bar", timeRow, UiPlace::At({0, 0.5f}, {300, 0}, {420, 56}));
    Text* t =
        panel_kit::Label("Time", timeRow, UiPlace::At({1, 0.5f}, {-100, 0}, {200, 80}), "", 50, Colors::Ink);
    t->bold = true;
    panel->timeTxt = t;
    Button* gems =
        panel_kit::ActionButton("speedup.diamonds", w.node, UiPlace::At({0.5f, 0}, {-150, 200}, {440, 140}),
                                panel_kit::kGreen, "0", "icon/diamond", 56, true);
    gems->node().AddComponent<ButtonGrayer>();
    panel->diamondsBtn = gems;
    panel->costTxt = panel_kit::LabelOf(gems);
    Button* video =
        panel_kit::ActionButton("speedup.video", w.node, UiPlace::At({0.5f, 0}, {220, 200}, {260, 140}),
                                panel_kit::kBlue, "FREE", "icon/video", 40);
    video->node().AddComponent<ButtonGrayer>();
    panel->videoBtn = video;
    w.node->SetActive(false);
    return panel;
}

void SpeedUpPanel::Start() {
    if (Button* b = diamondsBtn.get())
        diamondsConnection_ = b->onClick.Connect(*this, [this] { BuyWithDiamonds(); });
    if (Button* b = videoBtn.get()) videoConnection_ = b->onClick.Connect(*this, [this] { Video(); });
    if (Button* b = closeBtn.get()) closeConnection_ = b->onClick.Connect(*this, [this] { CloseButton(); });
}

void SpeedUpPanel::Setup(const BiomeType* biome, int32_t level, int32_t imgIndex, Action speedUpCallback,
                         Action adCallback, Action speedUpAlertCallback, int32_t diamonCost, int32_t time,
                         int32_t timeMax, bool isHouse) {
    // Marking the panel open comes first because the Update call at the end returns at once on a
    // closed panel.
    MarkOpen();
    speedUpCallback_ = std::move(speedUpCallback);
    adCallback_ = std::move(adCallback);
    speedUpAlertCallback_ = std::move(speedUpAlertCallback);
    cost_ = diamonCost;
    time_ = time;
    timeMax_ = timeMax;
    timer_ = 0;
    GameControler* gc = Controller();
    // The sprite is left as it was when there is no controller or its assets are absent; a house
    // without a biome gets an empty picture.
    if (Image* p = picture.get(); p && gc && gc->assets()) {
        // What is being built: the next level of the plot.
        p->sprite = isHouse
                        ? (biome ? gc->HousesCollection().GetSprite(*biome, imgIndex, level + 1) : nullptr)
                        : gc->AreaCollection().GetSprite(imgIndex, level + 1);
    }
    if (Text* t = costTxt.get()) t->SetText(std::to_string(diamonCost));
    // The bar shows the share already built: 30 seconds left of 120 gives 1 - 0.25 = 0.75. A total
    // of zero or less shows a full bar and avoids the division.
    if (DynamicFilledImage* b = bar.get())
        b->SetFillNow(timeMax > 0 ? 1.0f - static_cast<float>(time) / static_cast<float>(timeMax) : 1.0f);
    ShowTime();
    // Applies the tutorial's button locks at once rather than a frame later.
    Update();
}

void SpeedUpPanel::ShowTime() {
    if (Text* t = timeTxt.get()) t->SetText(TimeText(time_));
}

void SpeedUpPanel::Update() {
    if (!isOpen()) return;
    // In the tutorial's speed-up step only the diamonds button stays usable, so the guide cannot
    // be left by another way.
    const bool guided = TutorialState() == State::SpeedUp;
    if (Button* b = videoBtn.get()) b->interactable = !guided;
    if (Button* b = closeBtn.get()) b->interactable = !guided;
    // Its own copy of the plot's countdown, one second at a time.
    timer_ += Time::deltaTime();
    if (timer_ < 1.0f) return;
    timer_ = 0;
    time_ -= 1;
    // Zero is still shown for a second: from 2 the label goes to 0:01, then 0:00, and the third
    // tick closes the panel. None of the callbacks runs on this path.
    if (time_ < 0) {
        // The plot has finished on its own.
        Close();
        return;
    }
    ShowTime();
    if (DynamicFilledImage* b = bar.get(); b && timeMax_ > 0)
        b->SetFill(1.0f - static_cast<float>(time_) / static_cast<float>(timeMax_));
}

void SpeedUpPanel::BuyWithDiamonds() {
    GameControler* gc = Controller();
    if (!gc || !isOpen()) return;
    // A balance equal to the cost is enough. This is only a check: no diamonds are deducted here,
    // so the speed-up callback is what has to take them.
    if (gc->CurrentDiamonds() < cost_) {
        Close();
        if (BottomPanel* b = gc->bottomPanel.get()) b->OpenGift();
        return;
    }
    Action speedUp = speedUpCallback_;
    // Closing before the callback matters: ReleaseTown clears panelIsActive and hides the
    // backdrop, which would undo a panel opened by the callback.
    Close();
    if (speedUp) speedUp();
}

void SpeedUpPanel::Video() {
    GameControler* gc = Controller();
    // The tutorial is tested here as well as in Update, so the step holds even if the button has
    // not been locked yet.
    if (!gc || !isOpen() || TutorialState() == State::SpeedUp) return;
    Action ad = adCallback_;
    Close();
    RewardedAds* ads = gc->rewardedAds.get();
    if (!ads) return;
    // The lambda holds its own copy of the callback and no pointer to the panel, so it does not
    // depend on the panel when the advert ends. An advert that earns no reward changes nothing.
    ads->ShowRewardedVideo([ad](bool rewarded) {
        if (rewarded && ad) ad();
    });
}

void SpeedUpPanel::CloseButton() {
    if (!isOpen() || TutorialState() == State::SpeedUp) return;
    Action alert = speedUpAlertCallback_;
    Close();
    if (alert) alert();
}

void SpeedUpPanel::Close() {
    // A second press during the shrink stops here, so the click sound and the release happen once
    // per opening.
    if (!BeginClose()) return;
    ReleaseTown(Input::Restore);
    PlayClick();
    Shrink();
}
