// Entry point of the SDK's advertising for the game: network names mapped to adapter classes,
// and the start-up hook that tells the town the ads manager is ready.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/signal.h"

namespace plover {

namespace Ads {
class IAdsNetwork;
}

class PloverAdsManager {
public:
    using AdapterFactory = std::function<std::unique_ptr<Ads::IAdsNetwork>()>;

    // Registers the adapter class of a configuration network name; a name already present
    // logs "<id> is already set!" and keeps the first.
    static void SetIdForAd(const std::string& id, AdapterFactory adapterClass);
    static bool HasId(const std::string& id);
    static void Initialize();
    static bool Initialized();
    // Raised when the manager has finished initialising (the town paces interstitials from then).
    static brindle::Signal<>& OnInitialized();
    static void Reset();
};

}  // namespace plover
