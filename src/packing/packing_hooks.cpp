#include "packing/packing_hooks.h"

#include <memory>

#include "platform/engine/engine.h"

namespace Packing {

namespace {

class PackingHooksSystem final : public brindle::EngineSystem {
public:
    PackingHooks hooks;
    // The installed hooks point into scenes that are about to go.
    void OnShutdown() override { hooks = PackingHooks{}; }
};

}  // namespace

PackingHooks& PackingHooks::Current() {
    brindle::Engine& engine = brindle::Engine::Current();
    auto* system = engine.GetSystem<PackingHooksSystem>();
    if (!system) system = &engine.AddSystem(std::make_unique<PackingHooksSystem>());
    return system->hooks;
}

// Each hook is copied before it runs: it may replace the hooks while it runs.
void PackingHooks::PlaySound(PackingSound sound) {
    if (auto fn = Current().playSound) fn(sound);
}

void PackingHooks::ShowRewardedVideo(std::function<void(bool rewarded)> done) {
    if (auto fn = Current().showRewardedVideo)
        fn(std::move(done));
    else if (done)
        done(false);
}

void PackingHooks::ShowInterstitialAd(const std::string& location) {
    if (auto fn = Current().showInterstitialAd) fn(location);
}

void PackingHooks::LogSkipUpgradeMinigame() {
    if (auto fn = Current().logSkipUpgradeMinigame) fn();
}

void PackingHooks::LogRewardedAdEvent(const std::string& source) {
    if (auto fn = Current().logRewardedAdEvent) fn(source);
}

}  // namespace Packing
