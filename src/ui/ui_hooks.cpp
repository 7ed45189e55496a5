#include "ui/ui_hooks.h"

#include <memory>

#include "platform/engine/engine.h"

namespace ZOR {

namespace {

class UIHooksSystem final : public brindle::EngineSystem {
public:
    UIHooks hooks;
    // The shell's hooks point into scenes that are about to go.
    void OnShutdown() override { hooks = UIHooks{}; }
};

}  // namespace

UIHooks& UIHooks::Current() {
    brindle::Engine& engine = brindle::Engine::Current();
    auto* system = engine.GetSystem<UIHooksSystem>();
    if (!system) system = &engine.AddSystem(std::make_unique<UIHooksSystem>());
    return system->hooks;
}

void UIHooks::SetPopupBlock(bool blocked) {
    // A copy: the hook may replace itself while it runs.
    if (auto fn = Current().setPopupBlock) fn(blocked);
}

void UIHooks::PlayButtonClickSound() {
    if (auto fn = Current().buttonClickSound) fn();
}

}  // namespace ZOR
