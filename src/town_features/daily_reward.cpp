/*
 * Shows a row of seven day tiles and lets today's be collected once the panel's own clock is a
 * whole day past the last collection. `Open` resets the state and the clock, `Update` advances the
 * clock and, when the day has passed, has `Setup` mark the tile and arm the button, and `Collect`
 * pays. `once`, `collectTime` and `collecting_` carry the state between these steps. `OnDisable`
 * gives back what `Open` took from the town, however the panel came to be hidden.
 */
#include "town_features/daily_reward.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "town/game_controler.h"
#include "town/panels/localized_text.h"
#include "town/panels/panel_kit.h"
#include "town_features/daily_reward_ad_double.h"
#include "town_features/daily_reward_day.h"

using namespace brindle;
using panel_kit::Colors;

namespace {
constexpr Vec2 kWindow{960, 1240};
constexpr float kTileW = 196, kTileH = 250, kTileStep = 214;
}  // namespace

DailyReward* DailyReward::Create(Node* parent) {
    Node* root = UiFactory::CreateNode("DailyReward", parent, UiPlace::Fill());
    auto* panel = root->AddComponent<DailyReward>();
    panel_kit::Window w = panel_kit::CreateWindow("Window", root, kWindow, "DAILY REWARD");
    panel->window = w.node;
    panel->closeBtn = panel_kit::CloseButton("daily.close", w.node);

    Text* count = panel_kit::Label("DayCount", w.node, UiPlace::At({0.5f, 1}, {0, -150}, {760, 70}), "", 54,
                                   Colors::Ink);
    count->bold = true;
    count->bestFit = true;
    count->wrap = false;
    panel->dailyRewardCount = count;

    // Days 1 to 4 on the first line; 5, 6 and the bigger seventh on the second.
    for (size_t k = 0; k < kTiles; ++k) {
        const bool big = k == kTiles - 1;
        // The four columns stand at x = -321, -107, 107 and 321. The seventh tile is 410 wide and
        // centred at 214, midway between the last two columns, so it fills both. The second line
        // lies at y = -610, one tile height and a gap of 20 below the first.
        const float x = big ? kTileStep : -1.5f * kTileStep + kTileStep * static_cast<float>(k % 4);
        const float y = k < 4 ? -340 : -340 - kTileH - 20;
        const Vec2 size{big ? kTileW + kTileStep : kTileW, kTileH};
        panel->panels[k] = DailyRewardDay::Create(w.node, UiPlace::At({0.5f, 1}, {x, y}, size),
                                                  kWeek[k].amount, kWeek[k].diamonds);
    }
    Node* burst = UiFactory::CreateNode("Particles", w.node, UiPlace::At({0.5f, 1}, {0, -475}, {10, 10}));
    panel->coinParticles = burst;
    panel->diamondParticles = burst;

    panel_kit::Label("TimeLabel", w.node, UiPlace::At({0.5f, 1}, {0, -800}, {820, 56}),
                     "TIME SINCE LAST REWARD", 36, Colors::SoftInk, TextAlign::Center, true)
        ->bestFit = true;
    panel->timeSinceLastReward = panel_kit::Chip(
        "TimeSince", w.node, UiPlace::At({0.5f, 1}, {0, -880}, {420, 90}), "icon/clock", "", 48);

    Button* collect =
        panel_kit::ActionButton("daily.collect", w.node, UiPlace::At({0.5f, 0}, {0, 175}, {520, 150}),
                                panel_kit::kGreen, "COLLECT", "icon/gift", 52);
    collect->interactable = false;
    panel->collectBtn = collect;
    panel->add1HBtn =
        panel_kit::ActionButton("daily.add1h", w.node, UiPlace::At({0, 0}, {130, 70}, {190, 84}),
                                panel_kit::kBlue, "+1 h", "", 38, true);
    panel->add24HBtn =
        panel_kit::ActionButton("daily.add24h", w.node, UiPlace::At({1, 0}, {-130, 70}, {190, 84}),
                                panel_kit::kBlue, "+24 h", "", 38, true);

    Image* dim =
        UiFactory::CreateImage("Dimmer", root, UiPlace::Fill(), ArtBook::Get("ui/white"), Colors::Backdrop);
    dim->node().SetActive(false);
    panel->blackPanel = &dim->node();
    DailyRewardAdDouble* dbl = DailyRewardAdDouble::Create(root, &dim->node());
    dbl->dailyRewardPanel = panel;
    panel->doublePanel = dbl;
    root->SetActive(false);
    return panel;
}

int32_t DailyReward::FirstTileOf(int32_t day) {
    constexpr auto n = static_cast<int32_t>(kTiles);
    // Integer division drops the place within the row: day 7 gives 6 / 7 * 7 + 1 = 1, day 8 gives
    // 8 and day 10 also gives 8. Day 0 or less falls back to the first row.
    return day <= 1 ? 1 : (day - 1) / n * n + 1;
}

std::string DailyReward::TimeSinceText(double seconds) {
    // A clock set back shows no time rather than a negative one.
    const auto total = static_cast<int64_t>(std::floor(std::max(0.0, seconds)));
    // Each remainder feeds the next unit: 86730 seconds leave 330 after one day, which is 0 hours,
    // 5 minutes and 30 seconds, so "1:0:5:30".
    const int64_t d = total / 86400, h = total % 86400 / 3600, m = total % 3600 / 60, s = total % 60;
    return std::to_string(d) + ":" + std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

void DailyReward::Open() {
    GameControler* gc = Controller();
    newNowTime = DateTime::Now();
    once = true;
    collectTime = false;
    collecting_ = false;
    ArmCollect(false);
    const bool debug = gc && gc->settings.debugTools;
    for (Button* b : {add1HBtn.get(), add24HBtn.get()})
        if (b) b->node().SetActive(debug);
    if (Button* b = add1HBtn.get()) add1hConnection_ = b->onClick.Connect(*this, [this] { AddHour(); });
    if (Button* b = add24HBtn.get()) add24hConnection_ = b->onClick.Connect(*this, [this] { AddDay(); });
    if (Button* b = closeBtn.get()) {
        // The guide's last step waits for this reward: closing it unclaimed would leave the
        // tutorial with nothing to finish it.
        b->node().SetActive(!gc || gc->TutorialFinished());
        closeConnection_ = b->onClick.Connect(*this, [this] { Close(); });
    }
    if (Node* d = blackPanel.get()) d->SetActive(false);
    // Opening a panel that is already open refreshes its state without playing the growth again.
    if (!isOpen()) Grow(0.5f);
    MarkOpen();
    active = true;
    if (gc) {
        gc->processInput = false;
        gc->blockBottomPanel = true;
        // Remembers that this panel blocked the bottom panel, so `OnDisable` releases the block
        // just when it was taken here.
        holdsBottomPanel_ = true;
    }
    ShowTime();
}

void DailyReward::OnlyShow() {
    Open();
}

void DailyReward::Show() {
    GameControler* gc = Controller();
    if (gc && !gc->isBlackPanelActive) gc->ShowBlackPanel();
    Open();
    // Comes after `Open`, which clears `collectTime`: the row first shows the coming day as not
    // yet collected, and `Update` sets it up again if the day has passed. With 9 rewards
    // collected, day 10 is shown.
    Setup(gc ? gc->DailyRewardCount() + 1 : 1);
}

void DailyReward::ArmCollect(bool armed) {
    // The old handler goes first, so disarming leaves none connected and arming again does not add
    // a second.
    collectConnection_.Disconnect();
    Button* b = collectBtn.get();
    if (!b) return;
    b->interactable = armed;
    if (armed) collectConnection_ = b->onClick.Connect(*this, [this] { Collect(); });
}

void DailyReward::Setup(int32_t day) {
    days = day;
    LocalizedText::Compose(dailyRewardCount.get(),
                           {LocalizedText::Key("DAY"), LocalizedText::Plain(" " + std::to_string(day))});
    const int32_t first = FirstTileOf(day);
    activePanel = nullptr;
    for (size_t k = 0; k < kTiles; ++k) {
        DailyRewardDay* tile = panels[k].get();
        if (!tile) continue;
        const int32_t num = first + static_cast<int32_t>(k);
        tile->Setup(num);
        // Today's tile becomes active just when `Update` has found the day passed; otherwise it
        // falls through to the last branch and looks like a coming day. For day 10 with the time
        // passed, tiles 8 and 9 are collected, 10 is active and 11 to 14 are still to come.
        if (num == day && collectTime) {
            tile->Active();
            activePanel = tile;
            reward = tile->reward;
        } else if (num < day) {
            tile->Collected();
        } else {
            tile->NotYetCollected();
        }
    }
    // `Collect` pays from `activePanel`, so the button stays off unless a tile was made active
    // above.
    ArmCollect(day > 0 && collectTime && activePanel);
}

void DailyReward::ShowTime() {
    GameControler* gc = Controller();
    if (Text* t = timeSinceLastReward.get(); t && gc)
        t->SetText(TimeSinceText(newNowTime.SecondsSince(gc->LastDailyReward())));
}

void DailyReward::Update() {
    if (!isOpen()) return;
    GameControler* gc = Controller();
    if (!gc) return;
    // The clock is advanced by frame time rather than read afresh, which keeps the hours added by
    // the test buttons.
    newNowTime = newNowTime.AddSeconds(Time::deltaTime());
    ShowTime();
    // While the doubling window is open today's tile is being paid: it is not offered again.
    if (once && !collecting_ && newNowTime.SecondsSince(gc->LastDailyReward()) >= kDaySeconds) {
        // `collectTime` must be set before `Setup`, which reads it. Clearing `once` afterwards
        // makes the next frame take the other branch: `collectTime` drops back to false, but the
        // row is not set up again, so the tile stays active and the button armed.
        collectTime = true;
        Setup(gc->DailyRewardCount() + 1);
        once = false;
    } else {
        collectTime = false;
    }
}

void DailyReward::Collect() {
    DailyRewardDay* tile = activePanel.get();
    GameControler* gc = Controller();
    if (!tile || !gc || collecting_ || !isOpen()) return;
    if (Node* d = blackPanel.get()) d->SetActive(true);
    if (Analytics* a = gc->analytics.get()) a->LogDailyRewardCompleted(days);
    const int32_t amount = tile->reward;
    const bool diamonds = tile->diamonds;
    AudioManager* audio = AudioManager::Find();
    // After the tutorial the doubling window takes over the payment and this panel waits behind
    // it; during the tutorial the reward is credited here and the guide is told it is done.
    if (DailyRewardAdDouble* dbl = doublePanel.get(); dbl && gc->TutorialFinished()) {
        Ref<DailyReward> self(this);
        dbl->Setup(
            amount,
            [self] {
                if (DailyReward* p = self.get()) {
                    // Must be cleared before `Close`, which refuses to close while it is set.
                    p->collecting_ = false;
                    p->Close();
                    if (Node* d = p->blackPanel.get()) d->SetActive(false);
                }
                if (GameControler* c = Controller()) c->DailyRewardTestCollect();
            },
            diamonds);
        if (diamonds && audio) audio->PlayCollectTask();
        collecting_ = true;
        dbl->Show();
    } else {
        if (diamonds)
            gc->AddDiamonds(amount);
        else
            gc->AddCoins(amount);
        panel_kit::RewardBurst((diamonds ? diamondParticles : coinParticles).get(),
                               diamonds ? panel_kit::Reward::Diamonds : panel_kit::Reward::Coins);
        if (audio) audio->PlayCollectTask();
        if (Tutorial* t = TheTutorial()) t->Done();
        if (Node* d = blackPanel.get()) d->SetActive(false);
        gc->DailyRewardTestCollect();
        Close();
    }
    ArmCollect(false);
    // Lets `Update` offer the next tile after another whole day. Resetting the clock also drops
    // the time added by the test buttons, which could otherwise count toward that day.
    once = true;
    newNowTime = DateTime::Now();
    tile->Collected();
}

void DailyReward::Close() {
    // While today's reward is in its doubling window, that window's claim closes the panel.
    GameControler* gc = Controller();
    // `BeginClose` stands last, so a close refused for the other two reasons does not start
    // closing the panel.
    if (collecting_ || (gc && !gc->TutorialFinished()) || !BeginClose()) return;
    // The backdrop is shared, so it stays while another popup is open.
    if (gc && !AnyPopupOpen(this)) gc->HideBlackPanel();
    PlayClick();
    Shrink({}, 0.3f);
}

void DailyReward::AddHour() {
    newNowTime = newNowTime.AddSeconds(3600);
}

void DailyReward::AddDay() {
    newNowTime = newNowTime.AddSeconds(kDaySeconds);
}

void DailyReward::OnDisable() {
    TownPanel::OnDisable();
    active = false;
    once = true;
    collectTime = false;
    collecting_ = false;
    collectConnection_.Disconnect();
    add1hConnection_.Disconnect();
    add24hConnection_.Disconnect();
    closeConnection_.Disconnect();
    if (Node* d = blackPanel.get()) d->SetActive(false);
    // Hidden by its close or by anything that hides every popup: the town gets its input back.
    GameControler* gc = Controller();
    if (!gc || !holdsBottomPanel_) return;
    holdsBottomPanel_ = false;
    gc->blockBottomPanel = false;
    // The bottom panel is released above in either case, but input returns just when no other
    // popup is open, as that one still holds the town.
    if (!AnyPopupOpen(this)) {
        gc->panelIsActive = false;
        gc->processInput = true;
    }
}
