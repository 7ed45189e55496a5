/*
 * Builds the upgrade window once, hidden, and refills it through Setup for each plot. Setup stores
 * the callbacks and marks the panel open, while activating and growing the window is left to the
 * caller. Paying runs the upgrade callback and then closes, which also runs the close callback.
 * The advert route closes the window first and puts off both callbacks until the advert has ended.
 * After an upgraded house either route leaves the town held, with input off and panelIsActive set.
 */
#include "town/panels/upgrade_panel_new.h"
#include "town/panels/localized_text.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/panels/button_grayer.h"
#include "town/panels/panel_kit.h"
#include "town/rewarded_ads.h"

using namespace brindle;
using panel_kit::Colors;
using State = Tutorial::TutorialState;

UpgradePanelNew* UpgradePanelNew::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("UpgradePanelNew", parent, {940, 1360}, "", {0, -20});
    auto* panel = w.node->AddComponent<UpgradePanelNew>();
    panel->titleTxt = w.title;
    // The order fixes the tags used in Setup: sprite 0 is the level 2 badge and sprite 1 the level
    // 1 badge. Changing one side means changing the other.
    w.title->inlineSprites = {ArtBook::Get("town/level_badge/2"), ArtBook::Get("town/level_badge/1")};
    panel->exitBtn = panel_kit::CloseButton("upgrade.exit", w.node);
    Text* sub = panel_kit::Label("Subtitle", w.node, UiPlace::At({0.5f, 1}, {0, -150}, {760, 70}), "", 46,
                                 Colors::Ink);
    sub->bold = true;
    panel->subtitleTxt = sub;
    panel->picture = panel_kit::Picture("Picture", w.node, UiPlace::At({0.5f, 1}, {0, -430}, {520, 460}));
    panel->timeTxt =
        panel_kit::Chip("Time", w.node, UiPlace::At({0.5f, 0.5f}, {-200, -150}, {300, 90}), "icon/clock", "");
    panel->citizensTxt = panel_kit::Chip(
        "Citizens", w.node, UiPlace::At({0.5f, 0.5f}, {150, -150}, {280, 90}), "icon/citizens", "");
    Text* gain = panel_kit::Label("Gain", w.node, UiPlace::At({0.5f, 0.5f}, {350, -150}, {120, 80}), "", 48,
                                  Colors::Gain);
    gain->bold = true;
    panel->populationGainTxt = gain;

    Button* buy =
        panel_kit::ActionButton("upgrade.buy", w.node, UiPlace::At({0.5f, 0}, {-120, 250}, {460, 140}),
                                panel_kit::kGreen, "0", "icon/coin", 56, true);
    buy->node().AddComponent<ButtonGrayer>();
    panel->buyBtn = buy;
    panel->priceTxt = panel_kit::LabelOf(buy);
    Button* video =
        panel_kit::ActionButton("upgrade.video", w.node, UiPlace::At({0.5f, 0}, {240, 250}, {220, 140}),
                                panel_kit::kBlue, "FREE", "icon/video", 40);
    video->node().AddComponent<ButtonGrayer>();
    panel->videoBtn = video;
    Button* destroy =
        panel_kit::ActionButton("upgrade.destroy", w.node, UiPlace::At({0.5f, 0}, {0, 95}, {360, 100}),
                                panel_kit::kRed, "DEMOLISH", "icon/hammer", 38);
    destroy->node().AddComponent<ButtonGrayer>();
    panel->destroyBtn = destroy;

    Image* hand =
        panel_kit::Icon("Hand", w.node, UiPlace::At({0.5f, 0}, {-20, 190}, {150, 150}), "icon/hand");
    // The hand stays hidden until Update sees the tutorial's upgrade step.
    hand->node().SetActive(false);
    panel->hand = &hand->node();
    w.node->SetActive(false);
    return panel;
}

void UpgradePanelNew::Start() {
    if (Button* b = buyBtn.get()) buyConnection_ = b->onClick.Connect(*this, [this] { Buy(); });
    if (Button* b = videoBtn.get()) videoConnection_ = b->onClick.Connect(*this, [this] { Video(); });
    if (Button* b = destroyBtn.get()) destroyConnection_ = b->onClick.Connect(*this, [this] { Destroy(); });
    if (Button* b = exitBtn.get()) exitConnection_ = b->onClick.Connect(*this, [this] { Exit(); });
}

int32_t UpgradePanelNew::UpgradeSeconds(const std::vector<int32_t>& times, int32_t level, int32_t typeIndex) {
    // A missing entry counts as zero seconds and leaves a warning, so a short table gives a
    // shorter time instead of a read past its end.
    const auto at = [&](int32_t i) -> int32_t {
        if (i < 0 || static_cast<size_t>(i) >= times.size()) {
            Log::Warning("UpgradePanelNew: the time table has no entry " + std::to_string(i));
            return 0;
        }
        return times[static_cast<size_t>(i)];
    };
    // One table serves two lookups: the entry after the level is the base, and the type's entry is
    // added once per level. With {10, 20, 30, 40}, level 1 and type 0 this is 30 + 1 * 10 = 40; at
    // level 2 it is 40 + 2 * 10 = 60.
    return at(level + 1) + level * at(typeIndex);
}

void UpgradePanelNew::Setup(bool, int32_t cost, int32_t populationBonus, int32_t level, int32_t people,
                            const BiomeType* biome, IndexAction buildClickedCallback, Action closeCallback,
                            Action destroyCallback, bool isHouse, int32_t imgIndex) {
    MarkOpen();
    buildClickedCallback_ = std::move(buildClickedCallback);
    closeCallback_ = std::move(closeCallback);
    destroyCallback_ = std::move(destroyCallback);
    cost_ = cost;
    level_ = level;
    isHouse_ = isHouse;
    // A new offer starts fresh, even if an earlier advert never reported its end.
    videoPending_ = false;
    GameControler* gc = Controller();
    // The picture and the time both come from the controller's collections and tables, so without
    // assets they keep their earlier values.
    if (gc && gc->assets()) {
        if (Image* p = picture.get())
            p->sprite = isHouse
                            ? (biome ? gc->HousesCollection().GetSprite(*biome, imgIndex, level) : nullptr)
                            : gc->AreaCollection().GetSprite(imgIndex, level);
        const int32_t seconds =
            UpgradeSeconds(isHouse ? gc->HousesTimes() : gc->AreaTimes(), level, imgIndex);
        if (Text* t = timeTxt.get()) t->SetText(TimeText(seconds));
    }
    using L = LocalizedText;
    // Levels other than 1 and 2 get a title without a badge.
    L::Attach(titleTxt.get(), "UPGRADE", "", level == 1 ? "<sprite=1>" : level == 2 ? "<sprite=0>" : "");
    L::Compose(subtitleTxt.get(),
               {L::Key(isHouse ? "HOUSE" : "GARDEN"), L::Key(" LVL "), L::Plain(std::to_string(level))});
    if (Text* t = populationGainTxt.get()) t->SetText("+" + std::to_string(populationBonus));
    if (Text* t = citizensTxt.get()) t->SetText(std::to_string(people));
    if (Text* t = priceTxt.get()) t->SetText(std::to_string(cost));
    // Clearing the flag makes the Update below start the hand afresh when the upgrade step is
    // active.
    handShown_ = false;
    Update();
}

void UpgradePanelNew::Update() {
    if (!isOpen()) return;
    // During this step leaving and demolishing are locked, while buying and the advert are left
    // alone.
    const bool guided = TutorialState() == State::UpgradeHouse;
    if (Button* b = exitBtn.get()) b->interactable = !guided;
    if (Button* b = destroyBtn.get()) b->interactable = !guided;
    // Acts only when the state changes; otherwise the endless pulse would be restarted every
    // frame.
    if (Node* h = hand.get(); h && guided != handShown_) {
        handShown_ = guided;
        h->SetActive(guided);
        Tween::KillAll(*h);
        // The old pulse may have stopped at any size, so the hand returns to full scale before it
        // swings between 1 and 0.85, half a second each way.
        h->transform().SetLocalScale(1.0f);
        if (guided) Tween::Scale(h, 0.85f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetOwner(*this);
    }
}

void UpgradePanelNew::KeepTownForPuzzle() {
    // Takes the town back after Close has released it, so that it stays still for the puzzle.
    if (GameControler* gc = Controller()) {
        gc->processInput = false;
        gc->panelIsActive = true;
    }
}

void UpgradePanelNew::Buy() {
    GameControler* gc = Controller();
    if (!gc || !isOpen() || videoPending_) return;
    // A balance equal to the price is enough.
    if (gc->CurrentGold() < static_cast<float>(cost_)) {
        // This close also runs the close callback, though nothing was bought.
        Close();
        if (BottomPanel* b = gc->bottomPanel.get()) b->OpenGift();
        return;
    }
    gc->PayForBuild(cost_, false);
    gc->SetTopPanel();
    // Running a local copy keeps the function alive even if the callback calls Setup and replaces
    // the stored one.
    IndexAction upgrade = buildClickedCallback_;
    if (upgrade) upgrade(level_);
    Close();
    // Must follow Close, whose ReleaseTown clears panelIsActive and would undo the hold.
    if (isHouse_) KeepTownForPuzzle();
}

void UpgradePanelNew::Video() {
    GameControler* gc = Controller();
    if (!gc || !isOpen() || videoPending_) return;
    // Set before the advert starts, because without an advert service the callback below runs at
    // once and clears it.
    videoPending_ = true;
    // The offer goes away while the advert plays; the town stays still until it ends.
    BeginClose();
    ReleaseTown(Input::Keep);
    PlayClick();
    Shrink();
    Ref<UpgradePanelNew> self(this);
    // The callbacks, level and kind are copied, so the reward goes to the plot that was offered
    // even if the panel has been refilled or destroyed by then.
    auto done = [self, upgrade = buildClickedCallback_, close = closeCallback_, house = isHouse_,
                 level = level_](bool rewarded) {
        if (UpgradePanelNew* p = self.get()) p->videoPending_ = false;
        GameControler* c = Controller();
        // A rewarded house upgrades and returns with the town held, skipping the close callback. A
        // rewarded garden upgrades and then runs it. Without a reward only the close callback
        // runs.
        if (rewarded && c) {
            if (upgrade) upgrade(level);
            if (Analytics* a = c->analytics.get()) a->LogRewardedAdEvent("BuyUpgrade");
            if (house) {
                c->processInput = false;
                c->panelIsActive = true;
                return;
            }
        }
        if (close) close();
    };
    if (RewardedAds* ads = gc->rewardedAds.get())
        ads->ShowRewardedVideo(done);
    else
        done(false);
}

void UpgradePanelNew::Destroy() {
    if (!isOpen() || TutorialState() == State::UpgradeHouse) return;
    // The confirmation may outlive this card, so its closing step goes through a checked Ref.
    Ref<UpgradePanelNew> self(this);
    AskToDemolish(destroyCallback_, [self] {
        if (UpgradePanelNew* p = self.get()) p->Close();
    });
}

void UpgradePanelNew::Exit() {
    // The tutorial guard sits here and not in Close, because Buy has to be able to close the panel
    // during that very step.
    if (TutorialState() == State::UpgradeHouse) return;
    Close();
}

void UpgradePanelNew::Close() {
    // The flag drops before the close callback runs, so a callback that calls Close again returns
    // here.
    if (!BeginClose()) return;
    ReleaseTown(Input::Keep);
    PlayClick();
    if (closeCallback_) closeCallback_();
    // The hand and its flag are reset together; if they disagreed, Update would miss the next
    // change and leave the hand in the wrong state.
    if (Node* h = hand.get()) h->SetActive(false);
    handShown_ = false;
    Shrink();
}
