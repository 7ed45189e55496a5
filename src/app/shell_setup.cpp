/*
 * Loads the shell's services and, when that works, registers the scene that uses them and the
 * hooks that report its UI state. ShowingLayers supplies both the state dump and the list of
 * visible panels, so the two agree.
 */
#include "app/shell_setup.h"

#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "shell/core/services_registerer.h"
#include "shell/demo/shell_demo_scene.h"
#include "shell/input/game_input.h"
#include "shell/services/stand_in_services.h"
#include "ui/ui_controller.h"

namespace brindle::app {

namespace {

// The showing screens of each layer, without making a controller where there is none.
nlohmann::json ShowingLayers() {
    nlohmann::json layers = nlohmann::json::array();
    auto* ui = FindObjectOfType<ZOR::UIController>();
    // Without a controller the result is an empty array, not null, so callers can loop over it.
    if (!ui) return layers;
    for (const auto& layer : ui->ShowingCanvases())
        layers.push_back({{"index", layer.index}, {"canvases", layer.canvases}});
    return layers;
}

}  // namespace

void RegisterShell(GameHost& host) {
    std::string error;
    auto registerer = Code::Core::ServicesRegisterer::Load(Code::Core::ServicesRegisterer::DefaultFile(),
                                                           Code::Services::StandInServiceTemplates(), error);
    // On failure neither the scene nor the hooks are registered.
    if (!registerer) {
        host.Fail("cannot start the shell: " + error);
        return;
    }
    // Captured by value, because the local variable is gone once this function returns.
    host.engine().scenes().Register(0, "Shell",
                                    [registerer](Scene&) { Code::Demo::BuildShellDemoScene(registerer); });
    host.hooks().uiLayers = ShowingLayers;
    host.hooks().dumpState = [] {
        return nlohmann::json{{"layers", ShowingLayers()},
                              {"inputBlocked", Code::Core::GameInput::InputBlocked()}};
    };
    host.hooks().visiblePanels = [] {
        std::vector<std::string> names;
        for (const auto& layer : ShowingLayers())
            for (const auto& name : layer["canvases"]) names.push_back(name.get<std::string>());
        return names;
    };
}

}  // namespace brindle::app
