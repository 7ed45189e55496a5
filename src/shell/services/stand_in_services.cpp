/*
 * Supplies the shell's placeholder services as prefabs. StandInServiceTemplates wraps each class
 * in a prefab that builds one node with that component; when such a service is initialised, it
 * marks itself initialised and logs which interface it fills.
 */
#include "shell/services/stand_in_services.h"

#include <typeinfo>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "toolkit/utils/type_name.h"

namespace Code::Services {

using namespace brindle;

void StandInServiceBase::SayStandIn(const std::string& interfaceName) {
    initialized_ = true;
    const std::string name =
        VAdiva::Modules::Utils::ShortTypeName(VAdiva::Modules::Utils::DemangledTypeName(typeid(*this)));
    Log::Info(name + " (" + interfaceName + ") is a stand-in: its behaviour comes later");
}

namespace {

template <class Service>
PrefabRef Template(const char* name) {
    // The lambda keeps only the pointer to the name and reads it when the prefab is instantiated,
    // so the name must live that long; string literals do.
    return MakePrefab(name, [name](Node* parent) {
        Node* node = Node::Create(name, parent);
        node->AddComponent<Service>();
        return node;
    });
}

}  // namespace

Core::ServiceTemplates StandInServiceTemplates() {
    Core::ServiceTemplates t;
    t.Add(Template<DragSystemDefault>("DragSystemDefault"));
    t.Add(Template<LevelsManager>("LevelsManager"));
    t.Add(Template<LevelSpawner>("LevelSpawner"));
    t.Add(Template<GameService>("GameService"));
    t.Add(Template<OverlayEffects>("OverlayEffects"));
    t.Add(Template<ScreenshotTool>("ScreenshotTool"));
    t.Add(Template<HouseView>("HouseView"));
    t.Add(Template<PrefsServiceDefault>("PrefsServiceDefault"));
    t.Add(Template<DebugTools>("DebugTools"));
    t.Add(Template<AudioService>("AudioService"));
    t.Add(Template<CityService>("CityService"));
    t.Add(Template<WalletService>("WalletService"));
    t.Add(Template<CameraSystem>("CameraSystem"));
    t.Add(Template<FakeAdsService>("FakeAdsService"));
    return t;
}

}  // namespace Code::Services
