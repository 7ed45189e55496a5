// A running town for tests: an engine with the game's systems, a temporary data folder, a
// frozen wall clock and the town scenes registered from the real designer data.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"
#include "platform/storage/preference_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"
#include "plover/ads_network_mediation.h"
#include "plover/plover.h"
#include "town/game_controler.h"
#include "town/game_data_codec.h"
#include "town/town_assets.h"
#include "town/town_scenes.h"
#include "town_test_support.h"

namespace town_test {

class TownSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        brindle::PersistentData::SetPath(dir.path());
        brindle::PreferenceStore::ResetForTesting();
        clock = std::make_shared<brindle::AdjustableClock>(brindle::DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
        clock->Freeze(true);
        brindle::Clock::SetCurrent(clock);
        plover::Plover::Reset();
        plover::Ads::AdsNetworkMediation::ResetForTesting();
        std::string error;
        assets = TownAssets::Load(TownAssets::DefaultFolder(), error);
        ASSERT_TRUE(assets) << error;
        brindle::Screen::SetSize(1080, 1920);
        engine = std::make_unique<brindle::Engine>();
        engine->EmplaceSystem<brindle::InputSystem>().AddSource(input);
        engine->EmplaceSystem<brindle::EventSystem>();
        engine->EmplaceSystem<brindle::PhysicsSystem>();
        engine->EmplaceSystem<brindle::TweenSystem>();
        engine->EmplaceSystem<brindle::RenderSystem>();
        town::RegisterTownScenes(engine->scenes(), assets, TownSettings{});
    }
    void TearDown() override {
        engine.reset();
        brindle::Clock::SetCurrent(nullptr);
        plover::Plover::Reset();
    }

    // A stored record, as a previous run would have left it.
    void WriteSave(const GameData& data) {
        auto r = brindle::AtomicFile::Write(brindle::PersistentData::Combine("BrindleSave.bsv"), EncodeGameData(data));
        ASSERT_TRUE(r.ok) << r.error;
    }
    GameData Fresh() const { return GameData::Fresh(assets->economy); }
    // A record of a player who finished the tutorial and last played at `saved`.
    GameData Finished(brindle::DateTime saved) const {
        GameData d = Fresh();
        d.tutorialFinished = true;
        d.tutorialStage = 9;
        d.tasksGenerated = true;
        d.vadezizuzuCollection.assign(GameData::kVadezizuzuRows, std::vector<int32_t>(4, 0));
        d.lastSaveTime = saved;
        d.lastDailyReward = saved;
        return d;
    }

    void LoadTown() {
        engine->scenes().LoadScene(1);
        Frame();  // Start runs before the first Update
        gc = GameControler::Instance();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(gc->startedUp());
    }
    void Frame(float dt = 1.0f / 60.0f) {
        clock->Advance(dt);
        engine->Step(dt);
    }
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) Frame();
    }
    template <class T>
    T* Find(const std::string& nodeName = "") {
        return brindle::FindObjectOfType<T>(true);
    }

    TempDir dir;
    std::shared_ptr<brindle::AdjustableClock> clock;
    std::shared_ptr<const TownAssets> assets;
    std::shared_ptr<brindle::ScriptedInputSource> input = std::make_shared<brindle::ScriptedInputSource>();
    std::unique_ptr<brindle::Engine> engine;
    GameControler* gc = nullptr;
};

}  // namespace town_test
