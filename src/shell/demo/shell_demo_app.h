// The application object of the shell's demo: it makes the context, registers and initialises
// the services from the ServicesRegisterer asset, connects the UI framework to the shell, and
// runs the demo's screen flow through commands (menu and city in layer 0, the how-to-play popup
// in layer 1).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"
#include "ui/ui_controller.h"

namespace brindle {
class AudioClip;
class AudioPlayer;
}  // namespace brindle

namespace Code::Core {
class Context;
class ServicesRegisterer;
}  // namespace Code::Core

namespace Code::Commands {
class PlaySfxCommand;
class ShowCityCommand;
class ShowMenuCommand;
}  // namespace Code::Commands

namespace Code::Demo {

class ShellDemoApp : public brindle::Component {
public:
    // Set by the scene.
    std::shared_ptr<const Core::ServicesRegisterer> _servicesRegisterer;
    brindle::Ref<brindle::AudioPlayer> _sfxPlayer;
    std::shared_ptr<const brindle::AudioClip> _releaseClip;  // played for PlaySfxCommand(ButtonClick)
    brindle::Ref<ZOR::UIController> _ui;                     // the layers the demo shows its screens in

    // Made when the object wakes; null before.
    const std::shared_ptr<Core::Context>& context() const { return context_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleShowMenu(const Commands::ShowMenuCommand&);
    void HandleShowCity(const Commands::ShowCityCommand&);
    void HandlePlaySfx(const Commands::PlaySfxCommand& command);
    void HandleButton(const std::string& view, const std::string& id);

    std::shared_ptr<Core::Context> context_;
};

}  // namespace Code::Demo
