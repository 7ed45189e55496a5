// The panel at the end of a mowed lawn, standing in the scene's world: "GOOD JOB!", the coins
// to collect, the advert button that doubles them at once and, after two seconds, the claim.
#pragma once

#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Node;
class Text;
}  // namespace brindle

class MowingRewardPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    // Its world-space scale when open; the node above it fits it to the view.
    static constexpr float kOpenScale = 0.00355f;
    static constexpr float kClaimDelay = 2.0f;
    static constexpr brindle::Vec2 kSize{1000, 1120};  // canvas units

    brindle::Ref<brindle::Button> claimBtn, adBtn;
    brindle::Ref<brindle::Text> titleTxt, collectTxt, claimTxt;
    Action claimCallback;

    // A world-space canvas under `parent`, hidden.
    static MowingRewardPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "MowingRewardPanel"; }
    // It stands in the minigame's scene and holds nothing of the town.
    bool isPopup() const override { return false; }
    float openScale() const override;

    void Setup(Action claimCallback, Action adCallback);

private:
    brindle::Routine OfferClaim();
    brindle::ScopedConnection claimConnection_, adConnection_;
    brindle::RoutineHandle offer_;
};
