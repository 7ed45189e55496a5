// The daily reward: a panel with a row of seven numbered day tiles (collected, today's, still to
// come) and the time since the last collection. Once a whole day has passed, today's tile can
// be collected: outside the tutorial through the claim-or-double window, during it at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Node;
class Text;
}  // namespace brindle
class DailyRewardAdDouble;
class DailyRewardDay;

class DailyReward : public TownPanel {
public:
    static constexpr size_t kTiles = 7;
    static constexpr double kDaySeconds = 86400.0;
    struct TileReward {
        int32_t amount;
        bool diamonds;
    };
    // What each tile of a row pays: a week that grows to a bigger reward on its seventh day.
    static constexpr std::array<TileReward, kTiles> kWeek{
        {{100, false}, {150, false}, {5, true}, {250, false}, {350, false}, {10, true}, {25, true}}};

    std::array<brindle::Ref<DailyRewardDay>, kTiles> panels;
    int32_t reward = 0;  // what today's tile pays
    brindle::Ref<DailyRewardDay> activePanel;
    brindle::Ref<brindle::Node> coinParticles, diamondParticles;
    brindle::Ref<brindle::Button> collectBtn;
    brindle::Ref<DailyRewardAdDouble> doublePanel;
    brindle::Ref<brindle::Node> blackPanel;  // the panel's own dimmer, behind the doubling window
    brindle::Ref<brindle::Text> timeSinceLastReward, dailyRewardCount;
    // Test controls: they move only the panel's clock, and show only with --debug-tools.
    brindle::Ref<brindle::Button> add1HBtn, add24HBtn;
    brindle::Ref<brindle::Button> closeBtn;
    brindle::DateTime newNowTime;  // the panel's clock
    bool active = false;
    bool once = true;          // today's tile may still be made collectable
    bool collectTime = false;  // this frame found a whole day passed
    int32_t days = 0;          // the day number the row was last set up for

    // The panel under `parent` (the popups' canvas), hidden.
    static DailyReward* Create(brindle::Node* parent);
    const char* panelName() const override { return "DailyReward"; }

    // Opens the panel (the caller shows the backdrop and sets the row up).
    void OnlyShow();
    // Opens the panel at any time, with the row set up for the next day to collect.
    void Show();
    void Setup(int32_t day);
    void Collect();
    void Close();
    void AddHour();
    void AddDay();

    // The number of the first tile of the row that shows `day`: rows of seven, so the day being
    // collected is always among the tiles.
    static int32_t FirstTileOf(int32_t day);
    // Days, hours, minutes and seconds joined by ":", without leading zeros ("1:0:5:30").
    static std::string TimeSinceText(double seconds);

    void Update() override;
    void OnDisable() override;

private:
    void Open();
    void ArmCollect(bool armed);
    void ShowTime();
    bool collecting_ = false;  // the doubling window is open for today's tile
    bool holdsBottomPanel_ = false;
    brindle::ScopedConnection collectConnection_, add1hConnection_, add24hConnection_, closeConnection_;
};
