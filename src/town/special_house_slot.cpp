/*
 * Runs the look of one special building plot. Setup puts the finished building's picture on the
 * plot, while playBuildAnimation starts a routine that spans many frames: it holds the work nodes
 * up, shrinks them away, plays the particles and reports back through the callback. animating_ is
 * true from the routine's start until just before that callback.
 */
#include "town/special_house_slot.h"

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "town/game_controler.h"

void SpecialHouseSlot::Setup(int32_t index, bool built) {
    build = built;
    auto* sr = specialHouseSprite.get();
    GameControler* gc = controller.get();
    if (!sr || !gc || !gc->assets()) return;
    // An unbuilt plot, or one without a biome, keeps whatever sprite and scale it already had.
    if (built && biome) {
        // The pictures are painted at their size in the town, so they show at full scale.
        sr->sprite = gc->HousesCollection().GetSprite(*biome, index, 1);
        sr->transform().SetLocalScale({1, 1, 1});
    }
}

void SpecialHouseSlot::playBuildAnimation(float time, std::function<void()> callback) {
    StartRoutine(BuildAnimation(time, std::move(callback)));
}

brindle::Routine SpecialHouseSlot::BuildAnimation(float time, std::function<void()> callback) {
    animating_ = true;
    while (time > 0) {
        for (auto& a : buildAnimations) {
            brindle::Node* n = a.get();
            if (!n) continue;
            if (!n->activeSelf()) n->SetActive(true);
            brindle::Tween::KillAll(*n);
            n->transform().SetLocalScale(buildAnimationScale);
            for (auto* sr : n->GetComponentsInChildren<brindle::SpriteRenderer>(true)) sr->SetEnabled(true);
        }
        // Time is taken off before the wait, so 0.1 s at 0.04 s a frame gives three passes (0.06,
        // 0.02, -0.02); zero or less skips straight to the shrinking.
        time -= brindle::Time::deltaTime();
        co_await brindle::NextFrame();
    }
    for (auto& a : buildAnimations) {
        if (brindle::Node* n = a.get()) {
            // The node may be destroyed during the 0.3 s shrink, so the handler holds a Ref and
            // checks it again. The routine doesn't wait for the shrink: particles and callback
            // come as it begins.
            brindle::Ref<brindle::Node> ref(n);
            brindle::Tween::Scale(n, 0.0f, 0.3f).OnComplete([ref] {
                if (brindle::Node* node = ref.get()) node->SetActive(false);
            });
        }
    }
    if (auto* p = completeParticles.get()) p->Play();
    animating_ = false;
    if (callback) callback();
}
