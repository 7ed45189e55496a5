// Facade of the advertising and remote-configuration SDK. The game calls Initialize once at
// town start, after registering the ad adapters with PloverAdsManager.
#pragma once

#include <cstdint>
#include <string>

namespace plover {

class Plover {
public:
    // Starts the SDK for the application key; at the end of start-up the ads manager starts,
    // which tells the town it may pace interstitials. The SDK's state belongs to the engine, so
    // a new engine (an app restart, a new test) is a new run.
    static void Initialize(const std::string& appKey, bool debugMode);
    static bool Initialized();
    static const std::string& AppKey();
};

}  // namespace plover
