// What the services need from the town, which they cannot include: the town registers these
// while it runs and clears them when it goes. With no town (a scene of its own, a test of one
// service) every hook is empty, and each service does without.
#pragma once

#include <cstdint>
#include <functional>

namespace services {

struct TownHooks {
    // The player's sound-effects setting.
    std::function<bool()> soundEffectsOn;
    // The player's tracking answer, and a change of it, which the town carries out and saves.
    std::function<bool()> tracking;
    std::function<void(bool on)> setTracking;
    // The attribution conversion value kept in the town's record; setting it saves.
    std::function<int32_t()> conversionValue;
    std::function<void(int32_t value)> setConversionValue;
    // Saves the town's record.
    std::function<void()> save;
};

// The hooks the town of the current engine registered; empty ones when none did.
const TownHooks& Town();

// Registers the town's hooks for as long as it lives (move only). A registration that was
// replaced by a newer one clears nothing when it goes.
class TownHooksRegistration {
public:
    TownHooksRegistration() = default;
    explicit TownHooksRegistration(TownHooks hooks);
    TownHooksRegistration(TownHooksRegistration&& other) noexcept;
    TownHooksRegistration& operator=(TownHooksRegistration&& other) noexcept;
    TownHooksRegistration(const TownHooksRegistration&) = delete;
    TownHooksRegistration& operator=(const TownHooksRegistration&) = delete;
    ~TownHooksRegistration();
    // Clears the hooks now if they are still this registration's.
    void Clear();

private:
    uint64_t token_ = 0;
    const void* engine_ = nullptr;  // compared only, never followed: the engine may be gone
};

}  // namespace services
