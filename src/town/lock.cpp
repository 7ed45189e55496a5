/*
 * Keeps the lock's sign, padlock picture and pulse in step with the count of completed tasks.
 * TaskComplete raises the count and, from three on, calls SetCanUnlockNew, which works everything
 * out afresh. The biome number stays in signBiome_, so a language change can redraw the wording
 * without asking the controller.
 */
#include "town/lock.h"

#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "town/game_controler.h"

void Lock::SetPosition(float pos, int32_t, int32_t) {
    moveSc.Kill();
    moveSc = brindle::Tween::LocalMoveY(&node(), pos, 1.0f).SetOwner(*this);
}

std::string Lock::SignText(int32_t biome) {
    return brindle::Format(brindle::Localization::Instance().Get("BIOME {0}"), biome);
}

void Lock::ShowSign() {
    if (auto* t = levelTxt.get()) t->SetText(SignText(signBiome_));
}

void Lock::OnEnable() {
    languageConnection_ = brindle::Localization::Instance().languageChanged.Connect(
        *this, [this](const std::string&) { ShowSign(); });
}

void Lock::ShowCount() {
    if (auto* t = tasksCount.get()) t->SetText(std::to_string(tasksCompleted) + "/3");
}

void Lock::SetCanUnlockNew() {
    ShowCount();
    GameControler* gc = controller.get();
    // Without a controller one biome counts as open, so the sign shows 2, as signBiome_ does
    // initially.
    int32_t open = gc ? gc->BiomesUnlocked() : 1;
    signBiome_ = open + 1;
    ShowSign();
    canUnlock = tasksCompleted == 3;
    if (auto* sr = padlockSR.get()) sr->sprite = canUnlock ? unlockedPadlock : lockedPadlock;
    brindle::Node* p = panel.get();
    // Read once, before the first pulse: a later reading could catch the panel enlarged, and each
    // new pulse would grow from there.
    if (p && !scaleKnown_) {
        panelScale_ = p->transform().localScale();
        scaleKnown_ = true;
    }
    pulse_.Kill();
    if (p) p->transform().SetLocalScale(panelScale_);
    if (canUnlock && p) {
        pulse_ = brindle::Tween::Scale(p, panelScale_ * 1.1f, 0.3f).SetLoops(-1, brindle::LoopType::Yoyo).SetOwner(*this);
    }
}

void Lock::TaskComplete() {
    ++tasksCompleted;
    ShowCount();
    pulse_.Kill();
    if (tasksCompleted > 2) SetCanUnlockNew();
}
