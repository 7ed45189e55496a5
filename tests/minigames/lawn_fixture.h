// A lawn to drive on, without the town: an engine with physics, tweens and input, a maze laid
// out by the game's own level template at the world origin, and the game's own mower on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "minigames/grass.h"
#include "minigames/level.h"
#include "minigames/mower.h"
#include "minigames/mowing_layout.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/art_book.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"
#include "town/art/town_art.h"

namespace lawn_test {

inline const brindle::Vec3 kUp{0, 1, 0}, kDown{0, -1, 0}, kLeft{-1, 0, 0}, kRight{1, 0, 0};

class LawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        brindle::Log::ClearCapture();
        brindle::ArtBook::Clear();
        town::art::TownArt::RegisterAll();
        NewEngine();
    }
    void TearDown() override { engine.reset(); }

    void NewEngine() {
        engine.reset();
        engine = std::make_unique<brindle::Engine>();
        engine->EmplaceSystem<brindle::InputSystem>().AddSource(input);
        engine->EmplaceSystem<brindle::EventSystem>();
        engine->EmplaceSystem<brindle::PhysicsSystem>();
        engine->EmplaceSystem<brindle::TweenSystem>();
        engine->EmplaceSystem<brindle::AudioSystem>();
    }

    void Frame() { engine->Step(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static MowingLayout Layout(const std::vector<std::string>& rows) {
        MowingLayout layout;
        std::string error;
        EXPECT_TRUE(MowingLayouts::FromRows("test lawn", rows, layout, error)) << error;
        return layout;
    }

    // Lays `layout` out afresh with the mower on `at` (its start when not given). What was laid
    // before is swept away first, so its colliders take no part.
    void Lay(const MowingLayout& layout, std::optional<LawnPos> at = std::nullopt) {
        if (brindle::Node* old = root.get()) {
            brindle::Node::Destroy(old);
            Frame();
        }
        layout_ = layout;
        brindle::Node* r = brindle::Node::Create("Lawn test");
        root = r;
        brindle::Node* environment = brindle::Node::Create("Environment", r);
        level = Level::Template(layout)->Instantiate(environment)->GetComponent<Level>();
        mower = Mower::Create(r);
        mower->transform().SetPosition({layout.CellCentre(at.value_or(layout.start)), 0});
        Frame();
    }

    // Steers once and waits until the mower stands again; false when it never started.
    bool Drive(brindle::Vec3 dir, int maxFrames = 1200) {
        mower->Move(dir);
        if (mower->moveDir == brindle::Vec3{}) return false;
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (!mower->moving && mower->moveDir == brindle::Vec3{}) return true;
        }
        ADD_FAILURE() << "the mower never stopped";
        return true;
    }

    LawnPos Cell() const { return layout_.CellAt(mower->transform().position().xy()); }
    brindle::Vec2 Position() const { return mower->transform().position().xy(); }

    // The grass tiles not mowed yet.
    std::set<LawnPos> Unmowed() const {
        std::set<LawnPos> out;
        if (Level* l = level.get())
            for (Grass* g : l->node().GetComponentsInChildren<Grass>())
                if (!g->mowed()) out.insert({g->col, g->row});
        return out;
    }

    std::unique_ptr<brindle::Engine> engine;
    std::shared_ptr<brindle::ScriptedInputSource> input = std::make_shared<brindle::ScriptedInputSource>();
    brindle::Ref<brindle::Node> root;
    brindle::Ref<Level> level;
    brindle::Ref<Mower> mower;
    MowingLayout layout_;
};

}  // namespace lawn_test
