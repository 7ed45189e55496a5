/*
 * Checks the gate that GameInput puts in front of the pointer: while a blocker bit is set, button
 * queries answer false and the position stays readable. The bits are kept behind static calls, and
 * a new engine begins with none set.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "shell/input/game_input.h"

using namespace brindle;
using namespace Code::Core;

namespace {

TEST(GameInput, APopupBlockHidesTheButtonsButNotThePosition) {
    Engine engine;
    auto& input = engine.EmplaceSystem<InputSystem>();
    // No frame is stepped after the press, so it still counts as newly down in the checks below.
    input.Apply({{InputEvent::Type::PointerDown, {120, 340}, {}, {}}});
    ASSERT_TRUE(GameInput::GetMouseButtonDown(0));
    EXPECT_TRUE(GameInput::GetMouseButton(0));
    EXPECT_FALSE(GameInput::InputBlocked());

    GameInput::SetBlock(Blocker::Popup, true);
    EXPECT_TRUE(GameInput::InputBlocked());
    EXPECT_FALSE(GameInput::GetMouseButtonDown(0));
    EXPECT_FALSE(GameInput::GetMouseButton(0));
    EXPECT_EQ(GameInput::MousePosition().x, 120);
    EXPECT_EQ(GameInput::MousePosition().y, 340);
    GameInput::SetBlock(Blocker::None, false);
    EXPECT_TRUE(GameInput::InputBlocked()) << "clearing no bits leaves the popup's";

    GameInput::SetBlock(Blocker::Popup, false);
    EXPECT_FALSE(GameInput::InputBlocked());
    EXPECT_TRUE(GameInput::GetMouseButton(0));
}

TEST(GameInput, ANewEngineStartsWithTheGateOpen) {
    {
        Engine engine;
        // Left set on purpose, so the second engine would inherit it if the state outlived the
        // first.
        GameInput::SetBlock(Blocker::Popup, true);
    }
    Engine engine;
    EXPECT_FALSE(GameInput::InputBlocked());
}

}  // namespace
