// The whole-screen fade of a UI screen: its CanvasGroup's opacity from 0 to 1 or back over a
// fixed 0.15 s of game time, run after the screen's elements have finished moving.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace brindle {
class CanvasGroup;
}

namespace ZOR {

class FadeInOutCanvas : public brindle::Component {
public:
    enum class States { Idle = 0, FadingIn = 1, FadingOut = 2 };
    static constexpr float Duration = 0.15f;

    // The screen's group opacity; when unset, the CanvasGroup on this node.
    brindle::Ref<brindle::CanvasGroup> _canvasGroup;
    States State = States::Idle;

    // Each starts from its own first value (0 in, 1 out), whatever the opacity was, and ends
    // when the fade is complete. They stand still while the time scale is 0.
    brindle::Routine FadeIn();
    brindle::Routine FadeOut();

    void Awake() override;

private:
    brindle::Routine Fade(bool in);
    brindle::CanvasGroup* Group();
};

}  // namespace ZOR
