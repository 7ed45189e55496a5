/*
 * Plays the finish of the build puzzle once. The rays and the tray run on tweens of their own,
 * while one sequence fades the whole picture in, hides what it covers and then bounces it. Each
 * renderer is checked before use, and only the building is required.
 */
#include "minigames/building_animator.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using brindle::Tween;

void BuildingAnimator::SetTrigger(std::string_view trigger) {
    if (trigger != kCompleted) {
        brindle::Log::Warning("BuildingAnimator: no animation for the trigger '" + std::string(trigger) +
                              "'");
        return;
    }
    brindle::SpriteRenderer* whole = building.get();
    // Without a building completed_ stays false, so a later trigger can still work. A repeat is
    // ignored, as it would measure its scale in the middle of the bounce.
    if (!whole || completed_) return;
    completed_ = true;
    brindle::Node* n = &whole->node();
    if (brindle::SpriteRenderer* r = rays.get()) {
        const brindle::Bounds b = whole->bounds();
        if (b.valid) r->transform().SetPosition({b.center().x, b.center().y, 0});
        r->node().SetActive(true);
        r->color = r->color.WithAlpha(0);
        Tween::Fade(r, 0.85f, 0.5f);
        // The light breathes rather than turns: SDL's software renderer (headless screenshots)
        // can read outside a texture for a large turned quad that runs off the screen.
        const float s0 = r->transform().localScale().x;
        glow_ = Tween::Scale(&r->node(), s0 * 1.1f, 0.9f)
                    .SetEase(brindle::Ease::InOutSine)
                    .SetLoops(-1, brindle::LoopType::Yoyo);
    }
    if (brindle::SpriteRenderer* t = tray.get()) Tween::Fade(t, 0, 0.4f);
    whole->SetEnabled(true);
    whole->color = whole->color.WithAlpha(0);
    // The callback runs after the fade, when this component may be gone, so it holds a Ref and
    // checks it.
    brindle::Ref<BuildingAnimator> self(this);
    // Taken from x and used for all axes, so the building is expected to be scaled evenly. With s
    // = 1 it squashes to 1.08 by 0.94, stretches to 0.96 by 1.1 and settles at 1.
    const float s = n->transform().localScale().x;
    sq_ =
        brindle::Sequence::Create(this)
            .Append(Tween::Fade(whole, 1, 0.25f))
            .AppendCallback([self] {
                if (BuildingAnimator* a = self.get())
                    for (auto& p : a->covered)
                        if (brindle::SpriteRenderer* r = p.get()) r->SetEnabled(false);
            })
            .Append(Tween::Scale(n, brindle::Vec3{s * 1.08f, s * 0.94f, s}, 0.12f)
                        .SetEase(brindle::Ease::OutQuad))
            .Append(
                Tween::Scale(n, brindle::Vec3{s * 0.96f, s * 1.1f, s}, 0.16f).SetEase(brindle::Ease::OutQuad))
            .Append(Tween::Scale(n, s, 0.35f).SetEase(brindle::Ease::OutBack));
}
