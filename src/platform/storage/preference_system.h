// Saves the preference store when the application pauses (the last moment a mobile app is
// sure to run) and when it shuts down, so nothing depends on game code remembering to call Save.
#pragma once

#include "platform/engine/engine.h"

namespace brindle {

class PreferenceStore;

class PreferenceSystem : public EngineSystem {
public:
    // Saves `store`, or the default store when none is given (if the game ever used it).
    explicit PreferenceSystem(PreferenceStore* store = nullptr) : store_(store) {}

    void OnApplicationPause(bool paused) override;
    void OnShutdown() override;

private:
    void SaveNow();
    PreferenceStore* store_;
};

}  // namespace brindle
