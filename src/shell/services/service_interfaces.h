// The fourteen service interfaces of the shell, in registration order. Each is found by its
// type in the context's service registry; their operations come with the services themselves.
#pragma once

#include "shell/core/i_service.h"

namespace Code::Services {

// Each interface hands its own type to Core::ServiceInterface and publishes the result as
// ServiceInterfaceInfo. An implementing class inherits that alias, so a class deriving from two of
// these interfaces would make the unqualified name ambiguous.
class IDragService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IDragService>;
};

class ILevelsManagerService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<ILevelsManagerService>;
};

class ILevelSpawnerService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<ILevelSpawnerService>;
};

// Declares no operations of its own, so code holding a pointer of this type can call only what
// Core::IService offers.
class IGameService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IGameService>;
};

class IOverlayEffectsService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IOverlayEffectsService>;
};

class IScreenshotService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IScreenshotService>;
};

class IHouseViewService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IHouseViewService>;
};

// The implementing class need not share the interface's name: here it is PrefsServiceDefault,
// through StandInService<IPrefsService>.
class IPrefsService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IPrefsService>;
};

class IDebugToolsService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IDebugToolsService>;
};

class IAudioService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IAudioService>;
};

class ICityService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<ICityService>;
};

class IWalletService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IWalletService>;
};

// The log line shows this name as written, giving "CameraSystem (ICameraSystem)".
class ICameraSystem : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<ICameraSystem>;
};

// The order of declarations here matches the order of the Add calls in StandInServiceTemplates,
// from IDragService down to this one; a new service belongs at the same position in both.
class IAdsService : public Core::IService {
public:
    using ServiceInterfaceInfo = Core::ServiceInterface<IAdsService>;
};

}  // namespace Code::Services
