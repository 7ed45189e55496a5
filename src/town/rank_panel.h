// The city ranking: the town's place in a league of ten cities whose nine rivals are invented
// when the league starts, each a little bigger than the one below. Passing the first city pays
// the league's reward and starts a bigger league with the town at the bottom again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/sprite.h"
#include "town/game_data.h"

namespace brindle {
class Button;
class Node;
class Text;
}  // namespace brindle
class DynamicFilledImage;
class NickNamePicker;
class RankPanelRow;
class RankPanelView;
class RewardPanel;

class RankPanel : public brindle::Component {
public:
    static constexpr int32_t kRows = 10;
    // Local heights of the ten places in the list, first place at the top.
    static constexpr std::array<int32_t, kRows> yPositions = {725, 575,  425,  275,  125,
                                                              -25, -175, -325, -475, -625};
    static constexpr int32_t kReward = 300;
    using Row = GameData::Row;

    // Row views: position i shows rival i of the league (place i + 1 when the league starts),
    // position 9 the town.
    std::array<brindle::Ref<RankPanelRow>, kRows> rows;
    brindle::Ref<RankPanelRow> playerRow;
    std::vector<brindle::SpriteRef> avatars;  // an avatar index also picks the nickname
    brindle::Ref<brindle::Text> rankName;
    int32_t rankIndex = 0;
    // {avatar index, population} of each position: the league as it was made; the town's place
    // is stored apart.
    std::array<std::array<int32_t, 2>, kRows> rankRowsData{};
    int32_t firstPlacePopulation = 0;
    brindle::Ref<brindle::Button> exitButton;
    brindle::Ref<DynamicFilledImage> progressFill;
    brindle::Ref<RankPanelView> view;
    std::shared_ptr<const NickNamePicker> nicknamePicker;
    int32_t reward = kReward;  // coins for winning a league

    void Awake() override;
    void Update() override;

    // The first league of a new town.
    void SetupRows(int32_t rankIndex);
    // The stored league; a stored league that cannot be shown is replaced by a new one.
    void LoadRows(const std::vector<Row>& data, int32_t playerPos, int32_t rankIndex);
    // Opens the ranking (the rank button and the tutorial's ranking step).
    void ShowPanel();
    void Show() { ShowPanel(); }
    void HidePanel();
    // A population above the first city's ends the league: the ranking opens with its reward.
    void CheckIfFirstPlace(int32_t population);
    void UpdatePlayerRow();
    void MovePlayer();
    // The data of a new league numbered `newRankIndex` with the town at the bottom, stored at once.
    void CreateData(int32_t newRankIndex);
    void DisplayRows(bool showEffects);
    void SaveRank();
    void UpdatePlayerCityName();
    // The exit button back and the bottom menu free again.
    void AfterReward();
    static std::optional<std::string> GetRankName(int32_t rankNum);

    // The popup tells its visibility here.
    void OnShown();
    void OnHidden();

    enum class League { Playing, RewardOffered, Advancing };
    League leagueState() const { return state_; }
    int32_t playerPlace() const;
    // The name a row of the town shows.
    std::string PlayerName() const;

private:
    // Rivals from the top, then the town at position 9; pool draws without repeats.
    std::array<std::array<int32_t, 2>, kRows> MakeLeague(int32_t population) const;
    void SetupRow(int32_t position, int32_t place, int32_t y, bool player, int32_t population);
    void ShowTitle(bool effects);
    void ShowProgress();
    // First place reached: the reward is offered once for this league.
    void LeagueWon();
    void RequestNewRank();
    void ResetOffer();
    bool ViewOpen() const;
    bool TownFree() const;
    void OpenView();
    brindle::Routine ShowPanelExtra();
    brindle::Routine StartNewRankMagic();
    brindle::Routine GenerateNewRank();
    brindle::Routine ShowRows();
    brindle::Routine EndingAfterRanking();

    League state_ = League::Playing;
    brindle::RoutineHandle offer_, rowsReveal_;
    bool rewardShown_ = false;
    bool inOfferSetup_ = false;
};
