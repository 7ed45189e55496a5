/*
 * Shows the bank's picture for its level and runs the upgrade: the level rises at once, but the
 * old picture stays until the build routine ends.
 */
#include "town/bank.h"

#include <algorithm>
#include <string>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"

void Bank::ShowPicture() {
    if (auto* sr = spriteRenderer.get())
        sr->sprite = brindle::ArtBook::Get("town/bank/" + std::to_string(std::clamp(lvl, 0, kPictures - 1)));
}

void Bank::Setup(int32_t level) {
    lvl = level;
    ShowPicture();
}

void Bank::Upgrade() {
    ++lvl;
    PlayBuildAnimation();
}

void Bank::PlayBuildAnimation() {
    // A second upgrade during the first starts the scaffolding over.
    StopAllRoutines();
    // Otherwise the old shrink would finish later and hide the scaffolding just put up again.
    shrink_.Kill();
    StartRoutine(BuildAnimation());
}

brindle::Routine Bank::BuildAnimation() {
    animating_ = true;
    brindle::Node* work = buildAnimation.get();
    if (work) {
        work->SetActive(true);
        work->transform().SetLocalScale(buildAnimationScale);
    }
    co_await brindle::Wait(kBuildSeconds);
    ShowPicture();
    if (auto* p = completeParticles.get()) p->Play();
    // Looked up again because the node may have gone during the wait.
    if ((work = buildAnimation.get())) {
        brindle::Ref<brindle::Node> ref(work);
        shrink_ = brindle::Tween::Scale(work, 0.0f, 0.3f).SetOwner(*this).OnComplete([ref] {
            if (brindle::Node* n = ref.get()) n->SetActive(false);
        });
    }
    // Cleared as the shrinking starts, so animating() turns false 0.3 seconds before the
    // scaffolding is hidden.
    animating_ = false;
}
