/*
 * Tests that raw input events become the per-frame state that game code reads through the Input
 * facade. A test queues events in a scripted source, and one engine step polls the source and
 * turns the whole batch into edges, held state, touches, deltas and text. Edges, deltas, scroll
 * and text belong to a single frame, whereas held state lasts until a release or until the system
 * is disabled. The order of events within a batch matters, so several cases put a press and its
 * release in the same frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"

using namespace brindle;

namespace {

InputEvent Pointer(InputEvent::Type type, float x, float y) {
    InputEvent e;
    e.type = type;
    e.position = {x, y};
    return e;
}
InputEvent Down(float x, float y) { return Pointer(InputEvent::Type::PointerDown, x, y); }
InputEvent Move(float x, float y) { return Pointer(InputEvent::Type::PointerMove, x, y); }
InputEvent Up(float x, float y) { return Pointer(InputEvent::Type::PointerUp, x, y); }
InputEvent Key(InputEvent::Type type, std::string name) {
    InputEvent e;
    e.type = type;
    e.key = std::move(name);
    return e;
}
InputEvent KeyDown(std::string name) { return Key(InputEvent::Type::KeyDown, std::move(name)); }
InputEvent KeyUp(std::string name) { return Key(InputEvent::Type::KeyUp, std::move(name)); }
InputEvent Typed(std::string text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(text);
    return e;
}
InputEvent Scroll(float x, float y) {
    InputEvent e;
    e.type = InputEvent::Type::Scroll;
    e.scroll = {x, y};
    return e;
}

// What the pointer looked like in one frame, as game code reads it through the facade.
struct PointerFrame {
    bool down, held, up;
    int touches;
    // Lets a test compare a whole frame at once, so an unexpected edge fails as surely as a
    // missing one.
    bool operator==(const PointerFrame&) const = default;
};
// GoogleTest prints both sides of a failed EXPECT_EQ with this operator.
std::ostream& operator<<(std::ostream& os, const PointerFrame& f) {
    return os << "{down=" << f.down << " held=" << f.held << " up=" << f.up << " touches=" << f.touches << "}";
}

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Initialised from engine, so it must stay declared after it: members are built in the order
    // they are declared.
    InputSystem& input = engine.EmplaceSystem<InputSystem>();
    std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();

    void SetUp() override { input.AddSource(source); }

    // Queues the events, steps the engine once and reads the pointer afterwards, so the result is
    // what game code would see in that frame. With no events it shows what carries over from the
    // frame before.
    PointerFrame Frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events) source->Push(std::move(e));
        engine.Step(1.0f / 60.0f);
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::touchCount()};
    }
};

TEST_F(InputTest, PressHoldReleaseOverFramesReportsEachEdgeOnce) {
    EXPECT_EQ(Frame({Down(10, 20)}), (PointerFrame{true, true, false, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    EXPECT_EQ(Frame(), (PointerFrame{false, true, false, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The touch is still counted in the frame of its release, so that its Ended phase can be read.
    // It is gone one frame later.
    EXPECT_EQ(Frame({Up(10, 20)}), (PointerFrame{false, false, true, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Frame(), (PointerFrame{false, false, false, 0}));
}

TEST_F(InputTest, TapWithinOneFrameIsDownNowAndUpNextFrame) {
    // Code that checks "down" and later "up" must see both edges of a quick tap.
    EXPECT_EQ(Frame({Down(5, 5), Up(5, 5)}), (PointerFrame{true, true, false, 1}));
    // The release is held over for a frame: first down and held, then up, then nothing. The touch
    // lives through both of the first two frames.
    EXPECT_EQ(Frame(), (PointerFrame{false, false, true, 1}));
    EXPECT_EQ(Frame(), (PointerFrame{false, false, false, 0}));
}

TEST_F(InputTest, UpThenDownInOneFrameReportsBothEdgesAndStaysHeld) {
    Frame({Down(1, 1)});
    // Unlike a quick tap, nothing is held over here: the release ends the press of the frame
    // before and the new press starts at once, so down, held and up are all true together.
    EXPECT_EQ(Frame({Up(1, 1), Down(9, 9)}), (PointerFrame{true, true, true, 1}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "the new touch wins the shared frame";
    EXPECT_EQ(Frame(), (PointerFrame{false, true, false, 1}));
}

// Follows the pointer through one sequence, as each delta is measured from where the previous
// events left it.
TEST_F(InputTest, DeltaSumsMovesOfTheFrameAndIgnoresTheJumpOfAPress) {
    Frame({Move(100, 100)});
    EXPECT_EQ(input.pointerDelta, (Vec2{100, 100})) << "the mouse moved from the origin";
    Frame({Down(300, 300)});
    EXPECT_EQ(input.pointerDelta, (Vec2{})) << "landing somewhere else is not a drag";
    Frame({Move(310, 305), Move(320, 290)});
    // The two moves from (300, 300) add up to the difference of the end points: (320 - 300, 290 -
    // 300).
    EXPECT_EQ(input.pointerDelta, (Vec2{20, -10}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, -10}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 290}));
    Frame();
    EXPECT_EQ(input.pointerDelta, (Vec2{})) << "delta lasts one frame";
    Frame({Up(325, 290)});
    // The release itself carries a new position, 5 to the right of the last move, and that
    // distance is not lost.
    EXPECT_EQ(input.pointerDelta, (Vec2{5, 0})) << "the last stretch before release counts";
}

TEST_F(InputTest, ScrollIsSummedOverTheFrameAndResetAfter) {
    Frame({Scroll(0, 1), Scroll(0.5f, 2)});
    // 0 + 0.5 across and 1 + 2 down the two events.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0.5f, 3}));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
}

// Walks one key through press, hold, repeated press and release. The down and up edges each last a
// frame, while GetKey stays true in between.
TEST_F(InputTest, KeysFollowTheOneFrameRule) {
    Frame({KeyDown("a")});
    EXPECT_TRUE(Input::GetKeyDown("a"));
    EXPECT_TRUE(Input::GetKey("a"));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("a"));
    EXPECT_TRUE(Input::GetKey("a"));
    Frame({KeyDown("a")});  // a second down while held (auto-repeat) is no new press
    EXPECT_FALSE(Input::GetKeyDown("a"));
    Frame({KeyUp("a")});
    EXPECT_TRUE(Input::GetKeyUp("a"));
    EXPECT_FALSE(Input::GetKey("a"));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("a"));
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, KeyPressedAndReleasedInOneFrameIsUpInTheNext) {
    // The release of escape is put off to the next frame, so the press can be seen as held once.
    // Space has no release and must not be caught up in this.
    Frame({KeyDown("escape"), KeyUp("escape"), KeyDown("space")});
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_FALSE(Input::GetKeyUp("escape"));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::GetKey("space")) << "other keys are untouched";
}

TEST_F(InputTest, KeyNamesAreCaseInsensitive) {
    // The name is mixed case in the event and in other cases in the queries, so both sides have to
    // be normalised.
    Frame({KeyDown("Escape")});
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyDown("ESCAPE"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
}

TEST_F(InputTest, StrayReleaseAndOtherButtonsReportNothing) {
    // A release with no press before it makes neither an up edge nor a touch. The same holds for
    // the key "q" below.
    EXPECT_EQ(Frame({Up(3, 3)}), (PointerFrame{false, false, false, 0}));
    Frame({Down(3, 3)});
    // The scripted press is button 0, so button 1 stays untouched by it.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame({KeyUp("q")});
    EXPECT_FALSE(Input::GetKeyUp("q"));
}

TEST_F(InputTest, DisabledSystemIgnoresInputAndDropsAHeldPress) {
    Frame({Down(1, 1), KeyDown("a")});
    Frame();
    input.enabled = false;
    // The held press ends without an up edge, as game code should not take switching input off for
    // a click. The new events are dropped rather than kept for later.
    EXPECT_EQ(Frame({Move(50, 50), KeyDown("b"), Scroll(0, 1)}), (PointerFrame{false, false, false, 0}));
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_FALSE(Input::GetKeyDown("b"));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
    EXPECT_EQ(Frame({Up(50, 50)}), (PointerFrame{false, false, false, 0}));
    input.enabled = true;
    // Neither the old press nor the move, key and scroll sent meanwhile return, and the late
    // release leaves no edge. The next press then works like a first one.
    EXPECT_EQ(Frame(), (PointerFrame{false, false, false, 0})) << "nothing queued while disabled comes back";
    EXPECT_EQ(Frame({Down(2, 2)}), (PointerFrame{true, true, false, 1}));
}

TEST_F(InputTest, GetTouchOutOfRangeWarnsAndIsCanceled) {
    Log::ClearCapture();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "no touch while the pointer is up";
    Frame({Down(1, 1)});
    // One touch exists now, so index 1 is just past the end. This and the call with no touch at
    // all give one warning each, hence the count of 2 below.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Log::Count("no touch at index"), 2);
}

TEST_F(InputTest, EventsFromEverySourceArrive) {
    auto second = std::make_shared<ScriptedInputSource>();
    input.AddSource(second);
    // Frame pushes to the fixture's own source, so this event has to be queued directly. Both
    // sources are then polled in the same step.
    second->Push(KeyDown("x"));
    Frame({KeyDown("y")});
    EXPECT_TRUE(Input::GetKeyDown("x"));
    EXPECT_TRUE(Input::GetKeyDown("y"));
}

TEST_F(InputTest, TypedTextIsTheFramesTextOnly) {
    Input::SetTextInput(true);  // a field has focus
    // These initialisers go by position, so they depend on the order of the fields in InputEvent,
    // with text as the fifth.
    InputEvent a{InputEvent::Type::Text, {}, {}, {}, "Oak"};
    // The two escaped bytes are é in UTF-8, which must come through whole.
    InputEvent b{InputEvent::Type::Text, {}, {}, {}, " \xC3\xA9"};
    // A key event sits between the two texts, and they are still joined as if it were not there.
    Frame({a, KeyDown("return"), b});
    EXPECT_EQ(Input::inputString(), "Oak \xC3\xA9") << "texts of one frame join in order";
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Input::inputString(), "") << "typed text lasts one frame";
    input.enabled = false;
    Frame({a});
    EXPECT_EQ(Input::inputString(), "") << "a disabled system reports no text";
}

// The observer sees each frame's events before the input system applies them, one batch per
// frame including empty ones, and the events still arrive.
TEST(ObservedInputSourceTest, ShowsEachFramesBatchAndPassesItOn) {
    Engine engine;
    auto& input = engine.EmplaceSystem<InputSystem>();
    auto inner = std::make_shared<ScriptedInputSource>();
    std::vector<std::vector<InputEvent::Type>> seen;
    std::vector<bool> heldWhenSeen;
    // The callback runs inside engine.Step, while the batch is being polled. Reading the button
    // there gives the state left by the previous frame, which is what the test uses to prove the
    // order.
    input.AddSource(std::make_shared<ObservedInputSource>(inner, [&](const std::vector<InputEvent>& batch) {
        // Opened before the loop, so a frame without events still leaves an empty entry.
        seen.emplace_back();
        for (auto& e : batch) seen.back().push_back(e.type);
        heldWhenSeen.push_back(Input::GetMouseButton(0));
    }));
    inner->Push(Down(5, 5));
    inner->Push(Move(6, 5));
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    engine.Step(1.0f / 60.0f);
    inner->Push(Up(6, 5));
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    using T = InputEvent::Type;
    EXPECT_EQ(seen, (std::vector<std::vector<T>>{{T::PointerDown, T::PointerMove}, {}, {T::PointerUp}}));
    // At the press nothing is held yet. The empty second batch finds the button held, and so does
    // the third, because its release has not been applied.
    EXPECT_EQ(heldWhenSeen, (std::vector<bool>{false, true, true}))
        << "each batch is shown before it is applied";
}

TEST(InputFacadeTest, WithoutAnInputSystemEverythingIsNeutral) {
    Engine engine;  // no InputSystem added
    Log::ClearCapture();
    // With an engine but no input system the facade has nothing to ask, so each query must fall
    // back to a resting value instead of following a null pointer.
    EXPECT_EQ(Input::system(), nullptr);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_FALSE(Input::GetKeyDown("a"));
    EXPECT_FALSE(Input::GetKeyUp("a"));
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, TextArrivesOnlyWhileTextEntryIsOnAndThenKeepsLettersFromShortcuts) {
    std::vector<bool> switched;
    // Records each call that switches text entry, so a redundant call would show up as an extra
    // entry.
    input.textInputSwitch = [&](bool on) { switched.push_back(on); };
    // Text entry starts switched off: the typed text is dropped, while the key itself arrives as a
    // shortcut would need it.
    Frame({Typed("ab"), KeyDown("a")});
    EXPECT_EQ(Input::inputString(), "") << "nothing takes text while no field has focus";
    EXPECT_TRUE(Input::GetKeyDown("a"));
    // Ends the press of "a" before text entry is turned on.
    Frame({KeyUp("a")});

    Input::SetTextInput(true);
    Input::SetTextInput(true);
    // The second SetTextInput(true) changes nothing and must not reach the callback.
    EXPECT_EQ(switched, (std::vector<bool>{true})) << "the window is told once";
    // Typing "sea": the letters are text, never the keys of a shortcut; the keys that edit
    // or leave the field still arrive.
    Frame({KeyDown("s"), Typed("s"), KeyDown("space"), Typed(" "), KeyDown("backspace"), KeyDown("escape"),
           KeyDown("e"), Typed("é")});
    // The three typed texts join in order, and the key events between them add nothing, not even
    // space, whose character comes from its own text event.
    EXPECT_EQ(Input::inputString(), "s é");
    EXPECT_FALSE(Input::GetKeyDown("s"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
    // Letters and space are withheld even from the held state, so a shortcut that polls GetKey
    // does not fire either.
    EXPECT_FALSE(Input::GetKey("e"));
    EXPECT_TRUE(Input::GetKeyDown("backspace"));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    Frame();
    EXPECT_EQ(Input::inputString(), "") << "typed text lasts one frame";

    Input::SetTextInput(false);
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    // Switching off restores the first behaviour: text is dropped and the letter key arrives
    // again.
    Frame({Typed("x"), KeyDown("x")});
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_TRUE(Input::GetKeyDown("x"));
}

TEST(InputFacadeTest, NoEngineAtAllIsNeutralToo) {
    // Guards the premise: with an engine still alive this would merely repeat the test for a
    // missing input system.
    ASSERT_EQ(Engine::TryCurrent(), nullptr);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputSystemTest, NullSourceIsRejectedWithAWarning) {
    Engine engine;
    auto& input = engine.EmplaceSystem<InputSystem>();
    Log::ClearCapture();
    input.AddSource(nullptr);
    // A null entry kept in the list of sources would first be used here, when the step polls them.
    engine.Step(1.0f / 60.0f);  // must not crash polling
    EXPECT_TRUE(Log::Contains("null input source"));
}

}  // namespace
