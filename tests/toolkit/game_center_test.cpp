/*
 * Checks which component the game center factory hands out, which node carries it, and that its
 * calls do nothing but log. The factory is tried with and without a node, and the concrete type is
 * confirmed by a cast from the interface it returns. The last test reads the captured log after
 * each call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "toolkit/game_center/game_center_factory.h"
#include "toolkit/game_center/game_center_null.h"

using namespace VAdiva::Modules::GameCenter;

namespace {

class GameCenterTest : public ::testing::Test {
protected:
    // The captured log is static, so lines from an earlier test could still be in it.
    void SetUp() override { brindle::Log::ClearCapture(); }
    brindle::Engine engine;
};

TEST_F(GameCenterTest, WithoutNodeMakesNativePlatformKeptAcrossScenes) {
    IGameCenter* gc = GameCenterFactory::Create();
    auto* component = dynamic_cast<GameCenterNull*>(gc);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->node().name(), "Native Platform");
    EXPECT_EQ(component->node().scene(), &engine.scenes().dontDestroyOnLoadScene());
}

// The component lands on the caller's own node, which stays out of the scene that outlives scene
// loads; only the node the factory makes itself is placed there.
TEST_F(GameCenterTest, WithNodeAddsToIt) {
    brindle::Node* n = brindle::Node::Create("Services");
    auto* component = dynamic_cast<GameCenterNull*>(GameCenterFactory::Create(n));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(&component->node(), n);
    EXPECT_NE(n->scene(), &engine.scenes().dontDestroyOnLoadScene());
}

TEST_F(GameCenterTest, EveryCallOnlyWarnsThatItIsUnsupported) {
    IGameCenter* gc = GameCenterFactory::Create();
    struct Case {
        std::function<void()> call;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {[&] { gc->Login(); }, "GameCenter:Login not supported on this platform."},
        {[&] { gc->ShowLeadersBoards(); }, "GameCenter:ShowLeadersBoards not supported on this platform."},
        {[&] { gc->ShowAchievements(); }, "GameCenter:ShowAchievements not supported on this platform."},
        {[&] { gc->ReportScore("population", 1234567890123LL); },
         "GameCenter:ReportScore not supported on this platform."},
        {[&] { gc->ReportProgress("first_house", 100.0); },
         "GameCenter:ReportProgress not supported on this platform."},
    };
    // Clearing before each call drops what creation or the previous case logged, so one line means
    // this call logged exactly once. The size check is an ASSERT because lines[0] is read next.
    for (const Case& c : cases) {
        brindle::Log::ClearCapture();
        c.call();
        auto lines = brindle::Log::Captured();
        ASSERT_EQ(lines.size(), 1u) << c.warning;
        EXPECT_EQ(lines[0].level, brindle::LogLevel::Warning);
        EXPECT_EQ(lines[0].text, c.warning);
    }
}

}  // namespace
