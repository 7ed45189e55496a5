// A figure of the build puzzle's picture that hops when the puzzle is solved.
#pragma once

#include "platform/engine/component.h"
#include "platform/tween/sequence.h"

class Dude : public brindle::Component {
public:
    static constexpr float kHeight = 0.2f;
    static constexpr float kHalfJump = 0.15f;
    static constexpr int kJumps = 10;

    // Waits `offset` seconds, rises 0.2 over 0.15 s and falls back over 0.15 s, ten times.
    void Jump(float offset);
    bool jumping() const { return sc_.IsActive(); }

private:
    brindle::Sequence sc_;
};
