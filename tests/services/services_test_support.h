// Set-ups of the services tests: a bare engine with the recording SDKs (for the components on
// their own), and the running town with the recording SDKs, a silent audio device and the
// real settings file (for the flows that go through the town controller).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_call_log.h"
#include "platform/sdk/sdk_system.h"
#include "services/analytics_controller.h"
#include "town/town_scene_fixture.h"
#include "town/town_settings.h"

namespace services_test {

// The calls one SDK received, as "Method(args)" texts.
inline std::vector<std::string> CallsOf(const brindle::SdkCallLog& log, const std::string& sdk) {
    std::vector<std::string> out;
    for (auto& c : log.Of(sdk)) {
        std::string t = c.Text();
        out.push_back(t.substr(sdk.size() + 1));
    }
    return out;
}

inline bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        brindle::Log::ClearCapture();
        engine = std::make_unique<brindle::Engine>();
        sdk = &engine->AddSystem(brindle::SdkSystem::Recording());
        rec = sdk->recording();
    }
    void TearDown() override { engine.reset(); }
    void Frame(float dt = 1.0f / 60.0f) { engine->Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    template <class T>
    T* Make(const std::string& name = "Component") {
        return brindle::Node::Create(name)->AddComponent<T>();
    }

    std::unique_ptr<brindle::Engine> engine;
    brindle::SdkSystem* sdk = nullptr;
    brindle::RecordingSdks* rec = nullptr;
};

class TownServicesTest : public town_test::TownSceneTest {
protected:
    void SetUp() override {
        TownSceneTest::SetUp();
        brindle::Log::ClearCapture();
        settings = TownSettings::Load(TownAssets::DefaultFolder() + "/town/settings.json");
        town::RegisterTownScenes(engine->scenes(), assets, settings);
        RecordSdks();
        audio = &engine->EmplaceSystem<brindle::AudioSystem>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    TownSettings settings;
    brindle::AudioSystem* audio = nullptr;
};

}  // namespace services_test
