// The asset that makes the shell's fourteen services: one template per service slot, in
// registration order, each instantiated into the running scene and registered under its
// interface. The asset is designer data (assets/shell/services_registerer.json) naming a template
// for each slot; a slot left null has no service.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/prefab.h"
#include "shell/core/context.h"
#include "shell/core/service_templates.h"

namespace Code::Core {

class ServicesRegisterer {
public:
    brindle::PrefabRef _dragService;
    brindle::PrefabRef _levelsManagerService;
    brindle::PrefabRef _levelSpawnerService;
    brindle::PrefabRef _gameService;
    brindle::PrefabRef _overlayEffects;
    brindle::PrefabRef _screenshotTool;
    brindle::PrefabRef _houseView;
    brindle::PrefabRef _prefsService;
    brindle::PrefabRef _debugToolsService;
    brindle::PrefabRef _audioService;
    brindle::PrefabRef _cityService;
    brindle::PrefabRef _walletService;
    brindle::PrefabRef _cameraSystem;
    brindle::PrefabRef _adsService;

    // Logs "Registering services", then registers the fourteen in the order above.
    void Register(Context* context) const;

    // Instantiates `prefab` and registers its component that implements T under T. Refused, with
    // the error logged, for no context, no template, or an instance without such a component
    // (that instance stays in the scene).
    template <class T>
    static void SafeRegisterService(Context* context, const brindle::PrefabRef& prefab);

    // Reads the asset: a JSON object with one field per slot, each a template name from
    // `templates` or null. A missing file, a missing or unknown field, or a name with no
    // template is refused with a message naming the file and the field.
    static std::shared_ptr<ServicesRegisterer> Load(const std::string& file,
                                                    const ServiceTemplates& templates, std::string& error);
    // assets/shell/services_registerer.json
    static std::string DefaultFile();
};

template <class T>
void ServicesRegisterer::SafeRegisterService(Context* context, const brindle::PrefabRef& prefab) {
    if (!context) {
        brindle::Log::Error("Context is null");
        return;
    }
    if (!prefab) {
        brindle::Log::Error("Prefab is null");
        return;
    }
    brindle::Node* instance = prefab->Instantiate();
    T* service = instance ? instance->GetComponent<T>() : nullptr;
    if (!service) {
        brindle::Log::Error("Couldn't find " + ShortName<T>() + " on instantiated prefab: " + prefab->name() +
                            ".");
        return;
    }
    context->ServicesManager().Register<T>(*service);
    brindle::Log::Info("Successfully registered <color=#fff>" + ShortName<T>() + "</color> service.");
}

}  // namespace Code::Core
