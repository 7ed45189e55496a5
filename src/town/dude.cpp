#include "town/dude.h"

#include "platform/engine/node.h"
#include "platform/tween/tween.h"

void Dude::Jump(float offset) {
    // A jump already under way ends where it started, so hops never drift the figure upwards.
    sc_.Kill(true);
    const float ground = transform().localPosition().y;
    sc_ = brindle::Sequence::Create(this)
              .AppendInterval(offset)
              .Append(brindle::Tween::LocalMoveY(&node(), ground + kHeight, kHalfJump)
                          .SetEase(brindle::Ease::OutQuad))
              .Append(brindle::Tween::LocalMoveY(&node(), ground, kHalfJump).SetEase(brindle::Ease::InQuad))
              .SetLoops(kJumps);
}
