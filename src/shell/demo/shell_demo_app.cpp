/*
 * Routes presses on the demo's buttons to the screens they open. A press reaches HandleButton as a
 * view name and a button id; menu and city changes then go out as commands that come back to this
 * object's own handlers, while the popup is shown and hidden directly on the UIController. Awake
 * has to run before Start, because Start and HandleButton use context_ without checking it.
 */
#include "shell/demo/shell_demo_app.h"

#include "platform/audio/audio_player.h"
#include "platform/engine/log.h"
#include "shell/commands/shell_commands.h"
#include "shell/core/context.h"
#include "shell/core/services_registerer.h"
#include "shell/core/user_interface_bridge.h"
#include "shell/demo/demo_views.h"
#include "ui/ui_controller.h"

namespace Code::Demo {

using namespace brindle;
using ZOR::UIController;
using ShowMode = UIController::ShowMode;

namespace {
constexpr int kMainLayer = 0;
// Both numbers must match the layer indices BuildShellDemoScene passes to UIBuilder::AddLayer.
constexpr int kPopupsLayer = 1;
}  // namespace

void ShellDemoApp::Awake() {
    context_ = std::make_shared<Core::Context>();
    Core::ConnectUserInterface(context_);
    // Without a registerer no services are registered or initialised, but the context exists
    // already, so Start can still add its listeners and ask for the menu.
    if (!_servicesRegisterer) {
        Log::Error("Services Registerer is null");
        return;
    }
    _servicesRegisterer->Register(context_.get());
    Log::Info("Initializing services");
    context_->ServicesManager().InitializeServices();
}

void ShellDemoApp::Start() {
    auto& commands = context_->CommandsManager();
    commands.AddCommandListener(*this, &ShellDemoApp::HandleShowMenu);
    commands.AddCommandListener(*this, &ShellDemoApp::HandleShowCity);
    commands.AddCommandListener(*this, &ShellDemoApp::HandlePlaySfx);
    UIController* ui = _ui.get();
    if (!ui) return;
    auto listen = [this](ZOR::ViewControllerBase* view) {
        if (!view) return;
        // The name is captured because the signal passes only the button's id, and an id alone
        // doesn't say which view it came from.
        view->OnButtonPressed.Connect(
            *this, [this, name = view->viewId()](const std::string& id) { HandleButton(name, id); });
    };
    listen(ui->Get<DemoMenuView>(kMainLayer));
    listen(ui->Get<DemoCityView>(kMainLayer));
    listen(ui->Get<DemoHelpPopup>(kPopupsLayer));
    // Comes last: the listeners above must be in place for the first menu to appear.
    commands.InvokeCommand(Commands::ShowMenuCommand());
}

void ShellDemoApp::OnDestroy() {
    Core::DisconnectUserInterface();
}

void ShellDemoApp::HandleShowMenu(const Commands::ShowMenuCommand&) {
    if (UIController* ui = _ui.get()) ui->Show<DemoMenuView>(kMainLayer, ShowMode::HideAllInThatLayer);
}

void ShellDemoApp::HandleShowCity(const Commands::ShowCityCommand&) {
    if (UIController* ui = _ui.get()) ui->Show<DemoCityView>(kMainLayer, ShowMode::HideAllInThatLayer);
}

void ShellDemoApp::HandlePlaySfx(const Commands::PlaySfxCommand& command) {
    if (command.SoundId != Audio::SoundId::ButtonClick) return;
    if (AudioPlayer* player = _sfxPlayer.get(); player && _releaseClip) player->PlayOneShot(_releaseClip);
}

void ShellDemoApp::HandleButton(const std::string& view, const std::string& id) {
    UIController* ui = _ui.get();
    if (!ui) return;
    auto& commands = context_->CommandsManager();
    if (view == "menu" && id == "play") {
        commands.InvokeCommand(Commands::ShowCityCommand());
    } else if (view == "menu" && id == "how_to_play") {
        ui->Show<DemoHelpPopup>(kPopupsLayer, ShowMode::HideAllInThatLayer);
    } else if (view == "city" && id == "home") {
        commands.InvokeCommand(Commands::ShowMenuCommand());
    } else if (view == "help" && (id == "ok" || id == "close")) {
        ui->HideAllInLayer(kPopupsLayer);
    }
}

}  // namespace Code::Demo
