// The base of every service interface of the shell. An interface names itself and the
// interfaces it extends in `ServiceInterfaceInfo`, so a service slot of a base interface can
// be matched with a service registered under a derived one.
#pragma once

#include <tuple>

namespace Code::Core {

template <class Self, class... BaseInterfaces>
struct ServiceInterface {
    using Interface = Self;
    using Bases = std::tuple<BaseInterfaces...>;
};

class IService {
public:
    using ServiceInterfaceInfo = ServiceInterface<IService>;

    virtual ~IService() = default;
    // Called once by ServicesManager::InitializeServices, after the service's slots were filled.
    virtual void Initialize() = 0;
};

}  // namespace Code::Core
