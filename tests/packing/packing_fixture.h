// Set-up shared by the packing puzzle's tests: an engine with input, UI events, physics and
// tweens; levels written inline or read from the shipped files; a pointer to drag with; and
// frame helpers on exact binary fractions of a second.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "packing/game_level.h"
#include "packing/item.h"
#include "packing/items_grid.h"
#include "packing/level_collections.h"
#include "packing/level_definition.h"
#include "packing/packing_hooks.h"
#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"

namespace packing_test {

constexpr float kDt = 1.0f / 64.0f;

inline const Packing::LevelLocations& TestLocations() {
    static const Packing::LevelLocations locations = {
        {"kitchen", std::make_shared<const Packing::LevelLocation>("KITCHEN", "kitchen")}};
    return locations;
}

// A level from its text (a JSON object with "location": "kitchen"); fails the test when the
// text is refused.
inline Packing::GameLevelRef LevelFrom(const std::string& json, const std::string& name = "test") {
    std::string error;
    auto def = Packing::ParseLevelDefinition(json, name + ".json", TestLocations(), error);
    EXPECT_TRUE(def) << error;
    if (!def) return nullptr;
    return std::make_shared<const Packing::LevelTemplate>(
        std::make_shared<const Packing::LevelDefinition>(std::move(*def)));
}

// What the puzzle asked of the game around it.
struct HookLog {
    std::vector<Packing::PackingSound> sounds;
    std::vector<std::string> calls;
    // How the next rewarded advert ends: watched (true) or not; no answer while `holdAdvert`.
    bool advertPays = true;
    bool holdAdvert = false;
    std::function<void(bool)> pendingAdvert;
    int Count(Packing::PackingSound s) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), s));
    }
};

class PackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        brindle::Screen::SetSize(1080, 1920);
        brindle::Log::ClearCapture();
        engine.EmplaceSystem<brindle::InputSystem>().AddSource(input);
        engine.EmplaceSystem<brindle::EventSystem>();
        engine.EmplaceSystem<brindle::PhysicsSystem>();
        engine.EmplaceSystem<brindle::TweenSystem>();
        auto& hooks = Packing::PackingHooks::Current();
        hooks.playSound = [this](Packing::PackingSound s) { log.sounds.push_back(s); };
        hooks.showRewardedVideo = [this](std::function<void(bool)> done) {
            log.calls.push_back("rewarded");
            if (log.holdAdvert)
                log.pendingAdvert = std::move(done);
            else
                done(log.advertPays);
        };
        hooks.showInterstitialAd = [this](const std::string& where) {
            log.calls.push_back("interstitial " + where);
        };
        hooks.logSkipUpgradeMinigame = [this] { log.calls.push_back("skip logged"); };
        hooks.logRewardedAdEvent = [this](const std::string& s) {
            log.calls.push_back("rewarded event " + s);
        };
    }
    void TearDown() override { brindle::Log::ClearCapture(); }

    // A camera like the puzzle's: 24 world units high, looking at the origin.
    brindle::Camera* MakeCamera() {
        brindle::Node* n = brindle::Node::Create("Camera");
        n->transform().SetPosition({0, 0, -10});
        auto* cam = n->AddComponent<brindle::Camera>();
        cam->orthographicSize = 12;
        return cam;
    }

    void Frame() { engine.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    template <class Pred>
    bool RunUntil(Pred done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The pointer, in screen pixels (origin bottom-left), one event a frame.
    void Press(brindle::Vec2 at) {
        input->Push({brindle::InputEvent::Type::PointerDown, at, {}, {}});
        Frame();
    }
    void MoveTo(brindle::Vec2 at) {
        input->Push({brindle::InputEvent::Type::PointerMove, at, {}, {}});
        Frame();
    }
    void Release(brindle::Vec2 at) {
        input->Push({brindle::InputEvent::Type::PointerUp, at, {}, {}});
        Frame();
    }
    // Press, move in `steps` even steps, release.
    void Drag(brindle::Vec2 from, brindle::Vec2 to, int steps = 12) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }
    brindle::Vec2 ToScreen(brindle::Vec3 world) const {
        return brindle::Camera::main()->WorldToScreenPoint(world).xy();
    }

    static bool Logged(const std::string& text) {
        for (auto& e : brindle::Log::Captured())
            if (e.text == text) return true;
        return false;
    }
    static int LoggedCount(const std::string& text) {
        int n = 0;
        for (auto& e : brindle::Log::Captured()) n += e.text == text ? 1 : 0;
        return n;
    }

    brindle::Engine engine;
    std::shared_ptr<brindle::ScriptedInputSource> input = std::make_shared<brindle::ScriptedInputSource>();
    HookLog log;
};

}  // namespace packing_test
