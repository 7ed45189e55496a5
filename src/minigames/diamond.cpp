/*
 * Shows the diamond at a given place, then moves and shrinks it together and switches its node
 * off, ready for another call.
 */
#include "minigames/diamond.h"

#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace brindle;

void Diamond::DoDiamondStuff(Vec3 pos) {
    Node* n = &node();
    // A run still in flight would otherwise end by hiding the diamond during the new one.
    sequence_.Kill();
    transform().SetPosition(pos);
    n->SetActive(true);
    if (SpriteRenderer* s = spriteRenderer.get()) s->node().SetActive(true);
    transform().SetLocalScale(0.0f);
    Ref<Node> self(n);
    sequence_ = Sequence::Create(this)
                    .Append(Tween::Scale(n, kShownScale, kStepTime))
                    .Append(Tween::MoveLocal(n, kFlyTo, kStepTime))
                    .Join(Tween::Scale(n, 0.0f, kStepTime))
                    .AppendCallback([self] {
                        if (Node* d = self.get()) d->SetActive(false);
                    });
}
