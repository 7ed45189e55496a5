// Stand-ins of the shell's fourteen services: real scene components, registered from their
// templates and initialised in order like the services they stand for, each saying in the log
// that it is a stand-in, until the service itself is built.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "shell/core/service_templates.h"
#include "shell/services/service_interfaces.h"
#include "toolkit/utils/type_name.h"

namespace Code::Services {

class StandInServiceBase : public brindle::Component {
public:
    bool initialized() const { return initialized_; }

protected:
    // Logs "NAME (INTERFACE) is a stand-in: its behaviour comes later".
    void SayStandIn(const std::string& interfaceName);

private:
    bool initialized_ = false;
};

template <class Interface>
class StandInService : public StandInServiceBase, public Interface {
public:
    void Initialize() override {
        SayStandIn(VAdiva::Modules::Utils::ShortTypeName(VAdiva::Modules::Utils::TypeName<Interface>()));
    }
};

class DragSystemDefault final : public StandInService<IDragService> {};
class LevelsManager final : public StandInService<ILevelsManagerService> {};
class LevelSpawner final : public StandInService<ILevelSpawnerService> {};
class GameService final : public StandInService<IGameService> {};
class OverlayEffects final : public StandInService<IOverlayEffectsService> {};
class ScreenshotTool final : public StandInService<IScreenshotService> {};
class HouseView final : public StandInService<IHouseViewService> {};
class PrefsServiceDefault final : public StandInService<IPrefsService> {};
class DebugTools final : public StandInService<IDebugToolsService> {};
class AudioService final : public StandInService<IAudioService> {};
class CityService final : public StandInService<ICityService> {};
class WalletService final : public StandInService<IWalletService> {};
class CameraSystem final : public StandInService<ICameraSystem> {};
class FakeAdsService final : public StandInService<IAdsService> {};

// One template per stand-in, named after its class.
Core::ServiceTemplates StandInServiceTemplates();

}  // namespace Code::Services
