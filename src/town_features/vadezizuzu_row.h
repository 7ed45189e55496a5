// One row of the house encyclopedia: a building kind at its three levels, each picture dimmed
// until that level has been built, and the row's coin reward, paid once when all three are in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
struct UiPlace;
}  // namespace brindle
class Vadezizuzu;

class VadezizuzuRow : public brindle::Component {
public:
    static constexpr size_t kLevels = 3;
    // housesCount: times each level was reached, then the reward flag.
    static constexpr size_t kRewardFlag = 3;

    std::array<brindle::Ref<brindle::Image>, kLevels> houses;
    // The padlock over a level not built yet.
    std::array<brindle::Ref<brindle::Node>, kLevels> housesCounterIcons;
    brindle::Ref<brindle::Text> housesCounter;  // levels collected, "2/3"
    brindle::Color notCollected = brindle::Color(0.16f, 0.13f, 0.2f, 0.5f);
    brindle::Color collected = brindle::Color::White();
    brindle::Ref<brindle::Button> collectButton;
    brindle::Ref<brindle::Node> plus, collectCheckIcon;
    std::vector<int32_t> housesCount = std::vector<int32_t>(kLevels + 1, 0);
    bool rewardCollected = false;
    int32_t reward = 0;  // coins
    int32_t rowNum = 0;
    bool allCollected = false;
    brindle::Ref<Vadezizuzu> album;

    // A row card under `parent` showing the three `pictures` (levels 1 to 3), paying `reward`.
    static VadezizuzuRow* Create(brindle::Node* parent, const brindle::UiPlace& place, int32_t row,
                                 const std::array<std::string, kLevels>& pictures, int32_t reward);

    // The stored counts of this row (null or short: nothing collected yet).
    void Setup(const std::optional<std::vector<int32_t>>& data, int32_t id);
    // A building of this kind reached level `house` + 1.
    void AddHouse(int32_t house);
    void Check();
    // Offers the reward in the album's doubling window; the row is marked rewarded when it is paid.
    void CollectReward();
    // The doubling window went away unpaid (the album was hidden): the reward is offered again.
    void CancelPending();
    // Whether the reward waits to be collected.
    bool RewardWaiting() const { return allCollected && !rewardCollected; }

private:
    void ShowLevel(size_t level);
    // The reward was paid: stored, the check shown, the rating prompt asked for.
    void RewardPaid();
    bool pending_ = false;  // the doubling window is open for this row
    brindle::ScopedConnection collectConnection_;
};
