// A running town for tests: an engine with the game's systems, a temporary data folder, a
// frozen wall clock and the town scenes registered from the real designer data; the record
// written before the town starts, frames and waits, buttons pressed by id, the panels on
// screen, and (for the tests that want them) the recording SDKs with their advert endings.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_system.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"
#include "platform/storage/preference_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "town/biome.h"
#include "town/game_controler.h"
#include "town/game_data_codec.h"
#include "town/house_slot.h"
#include "town/panels/town_panel.h"
#include "town/town_assets.h"
#include "town/town_scenes.h"
#include "town/town_test_support.h"

namespace town_test {

class TownFixture : public ::testing::Test {
protected:
    void SetUp() override {
        brindle::PersistentData::SetPath(dir.path());
        clock =
            std::make_shared<brindle::AdjustableClock>(brindle::DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
        clock->Freeze(true);
        brindle::Clock::SetCurrent(clock);
        std::string error;
        assets = TownAssets::Load(TownAssets::DefaultFolder(), error);
        ASSERT_TRUE(assets) << error;
        NewEngine();
        town::RegisterTownScenes(engine->scenes(), assets, TownSettings{});
    }
    // A new engine with the game's systems and no scenes yet (the previous one, if any, is gone).
    void NewEngine() {
        engine = std::make_unique<brindle::Engine>();
        brindle::Screen::SetSize(1080, 1920);
        engine->EmplaceSystem<brindle::InputSystem>().AddSource(input);
        engine->EmplaceSystem<brindle::EventSystem>();
        engine->EmplaceSystem<brindle::PhysicsSystem>();
        engine->EmplaceSystem<brindle::TweenSystem>();
        engine->EmplaceSystem<brindle::RenderSystem>();
    }
    void TearDown() override {
        engine.reset();
        brindle::Clock::SetCurrent(nullptr);
    }
    // The recording SDKs on the engine, so that adverts can be watched or skipped and the
    // calls the town makes read back.
    void RecordSdks() {
        sdk = &engine->AddSystem(brindle::SdkSystem::Recording());
        rec = sdk->recording();
    }

    // A stored record, as a previous run would have left it.
    void WriteSave(const GameData& data) {
        auto r = brindle::AtomicFile::Write(brindle::PersistentData::Combine("BrindleSave.bsv"),
                                            EncodeGameData(data));
        ASSERT_TRUE(r.ok) << r.error;
    }
    // The record as the save file holds it now.
    GameData SavedRecord() {
        GameData out;
        std::string error;
        auto bytes = ReadBytes(brindle::PersistentData::Combine("BrindleSave.bsv"));
        EXPECT_TRUE(DecodeGameData(bytes, out, error)) << error;
        return out;
    }
    GameData Fresh() const { return GameData::Fresh(assets->economy); }
    // A record of a player who finished the tutorial and last played at `saved`, having agreed
    // to tracking at the first start (the consent dialog's only answer).
    GameData Finished(brindle::DateTime saved) const {
        GameData d = Fresh();
        d.tutorialFinished = true;
        d.tutorialStage = 9;
        d.tracking = true;
        d.tasksGenerated = true;
        d.vadezizuzuCollection.assign(GameData::kVadezizuzuRows, std::vector<int32_t>(4, 0));
        d.lastSaveTime = saved;
        d.lastDailyReward = saved;
        return d;
    }

    void LoadTown() {
        engine->scenes().LoadScene(1);
        Frame();  // Start runs before the first Update
        gc = GameControler::Find();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(gc->startedUp());
    }
    // The app closes and starts again on the same data folder; the wall clock keeps running
    // (moved on by `awaySeconds` while the app was closed). The recording SDKs come back if
    // the test had them.
    void Restart(double awaySeconds = 0) {
        const bool hadSdks = rec != nullptr;
        engine.reset();
        gc = nullptr;
        sdk = nullptr;
        rec = nullptr;
        clock->Advance(awaySeconds);
        NewEngine();
        if (hadSdks) RecordSdks();
        town::RegisterTownScenes(engine->scenes(), assets, TownSettings{});
        LoadTown();
    }

    void Frame(float dt = 1.0f / 60.0f) {
        clock->Advance(dt);
        engine->Step(dt);
    }
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) Frame();
    }
    // Frames of `dt` seconds until `done` holds, at most `seconds` of game time; false if it
    // never did. Timers tick once a second whatever the frame length, so long waits use long
    // frames (an exact binary fraction, so the seconds add up exactly).
    bool WaitUntil(const std::function<bool()>& done, float seconds, float dt = 1.0f / 60.0f) {
        for (int i = 0, n = static_cast<int>(seconds / dt); i < n; ++i) {
            if (done()) return true;
            Frame(dt);
        }
        return done();
    }
    static constexpr float kLongFrame = 0.125f;

    HouseSlot* Plot(int g) {
        return gc->biomes[static_cast<size_t>(g / 8)]->houses[static_cast<size_t>(g % 8)].get();
    }
    // Presses the button as the driver does; false when it is missing, hidden or disabled.
    bool Press(const std::string& id) {
        brindle::Button* b = brindle::Button::FindById(id);
        if (!b || !b->Press()) return false;
        Frame();
        return true;
    }
    static bool Usable(const std::string& id) {
        brindle::Button* b = brindle::Button::FindById(id);
        return b && b->IsUsable();
    }
    // Whether the panel of that class name is on screen.
    static bool Shows(const std::string& panel) {
        auto v = TownPanel::VisiblePanels();
        return std::find(v.begin(), v.end(), panel) != v.end();
    }
    static bool Visible(const std::string& id) {
        brindle::Button* b = brindle::Button::FindById(id);
        return b && b->IsVisible();
    }
    // A finger's tap at a screen point (pixels, origin bottom-left), through the input layer.
    void TapScreen(brindle::Vec2 p) {
        brindle::InputEvent e;
        e.type = brindle::InputEvent::Type::PointerDown;
        e.position = p;
        input->Push(e);
        Frame();
        e.type = brindle::InputEvent::Type::PointerUp;
        input->Push(e);
        Frame();
    }
    // A tap where the main camera draws the world point `world`.
    void TapWorld(brindle::Vec2 world) {
        TapScreen(brindle::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy());
    }
    // Log lines that read exactly `text`.
    static int LogLines(const std::string& text) {
        int n = 0;
        for (const auto& l : brindle::Log::Captured()) n += l.text == text ? 1 : 0;
        return n;
    }
    template <class T>
    T* Find(const std::string& nodeName = "") {
        return brindle::FindObjectOfType<T>(true);
    }

    // The advert on screen ends, watched to the end or closed early, whichever SDK shows it.
    void EndAd(bool watched) {
        rec->mediation->EndShowing(watched);
        rec->vendorAds->EndShowing(watched);
        Frame();
        Frame();
    }
    bool AnyAdShowing() { return rec->mediation->IsShowing() || rec->vendorAds->IsShowing(); }
    // How many times the analytics recorder heard the event `name`.
    int Events(const std::string& name) {
        auto names = rec->analytics->eventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    TempDir dir;
    std::shared_ptr<brindle::AdjustableClock> clock;
    std::shared_ptr<const TownAssets> assets;
    std::shared_ptr<brindle::ScriptedInputSource> input = std::make_shared<brindle::ScriptedInputSource>();
    std::unique_ptr<brindle::Engine> engine;
    GameControler* gc = nullptr;
    // Set by RecordSdks.
    brindle::SdkSystem* sdk = nullptr;
    brindle::RecordingSdks* rec = nullptr;
};

}  // namespace town_test
