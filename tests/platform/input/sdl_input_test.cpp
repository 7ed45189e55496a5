/*
 * Feeds hand-built SDL events to SdlEventTranslator and checks the InputEvent that comes back, or
 * that nothing does. The helpers zero an SDL_Event and fill in just the fields a case needs;
 * Translate also gets the window width and height, since positions are turned from SDL's top-left
 * origin to one with y growing upward. The translator keeps state between calls: it remembers
 * which finger drives the pointer, so the order of events matters in the touch tests. Mouse,
 * wheel, key and text cases pass through the same Translate call.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/input/sdl_input.h"

using namespace brindle;

namespace {

// SDL_Event is a union, so the whole of it is zeroed before the button fields are set. The default
// `which` of 0 stands for an ordinary mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// A nonzero repeat marks a key press the system generated because the key is held down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// touch id of 1 differs from SDL_MOUSE_TOUCHID, so it counts as a real touch device.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInputTest, LeftMouseButtonBecomesPointerWithYFlipped) {
    SdlEventTranslator t;
    // Mouse rows are whole pixels, so the flip is height - 1 - y: row 0 of 100 becomes 99, and row
    // 99 below becomes 0.
    auto down = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 0), 200, 100);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEvent::Type::PointerDown);
    EXPECT_EQ(down->position, (Vec2{30, 99})) << "top row of the window is the highest screen row";
    auto up = t.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 99), 200, 100);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::PointerUp);
    EXPECT_EQ(up->position, (Vec2{30, 0}));
}

TEST(SdlInputTest, OtherButtonsAndTouchMadeMouseEventsAreIgnored) {
    SdlEventTranslator t;
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), 10, 10));
    // SDL can raise a mouse event for a touch as well; accepting both would press the pointer
    // twice.
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), 10, 10))
        << "the finger event already carries this touch";
}

TEST(SdlInputTest, MotionAndWheel) {
    SdlEventTranslator t;
    SDL_Event m;
    std::memset(&m, 0, sizeof m);
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 4;
    m.motion.y = 10;
    // 50 - 1 - 10 gives the expected y of 39.
    auto move = t.Translate(m, 50, 50);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, InputEvent::Type::PointerMove);
    EXPECT_EQ(move->position, (Vec2{4, 39}));

    SDL_Event w;
    std::memset(&w, 0, sizeof w);
    w.type = SDL_MOUSEWHEEL;
    // The whole-number wheel.y stays 0, so a result of 1.5 can come from preciseY alone.
    w.wheel.preciseY = 1.5f;
    w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    auto scroll = t.Translate(w, 50, 50);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->type, InputEvent::Type::Scroll);
    EXPECT_EQ(scroll->scroll, (Vec2{0, 1.5f}));
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(t.Translate(w, 50, 50)->scroll, (Vec2{0, -1.5f})) << "natural scrolling is undone";
}

TEST(SdlInputTest, KeysGetLowerCaseNames) {
    struct Case {
        SDL_Keycode sym;
        const char* name;
    };
    // Escape and the back key share one name, so game code can handle both with a single check.
    const Case cases[] = {{SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"}, {SDLK_SPACE, "space"},
                          {SDLK_RETURN, "return"}, {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},
                          {SDLK_UP, "up"},         {SDLK_DOWN, "down"},     {SDLK_a, "a"},
                          {SDLK_z, "z"},           {SDLK_0, "0"},           {SDLK_9, "9"}};
    SdlEventTranslator t;
    for (const Case& c : cases) {
        auto e = t.Translate(KeyEvent(SDL_KEYDOWN, c.sym), 10, 10);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->type, InputEvent::Type::KeyDown);
        EXPECT_EQ(e->key, c.name);
    }
    auto up = t.Translate(KeyEvent(SDL_KEYUP, SDLK_e), 10, 10);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::KeyUp);
    EXPECT_EQ(up->key, "e");
}

TEST(SdlInputTest, TypedTextIsPassedOnWhole) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    // Five bytes of UTF-8 for three characters: they must arrive as one event with its bytes
    // unchanged, not one event per character.
    std::strcpy(e.text.text, "\xC3\xA9t\xC3\xA9");
    SdlEventTranslator t;
    auto text = t.Translate(e, 10, 10);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->type, InputEvent::Type::Text);
    EXPECT_EQ(text->text, "\xC3\xA9t\xC3\xA9");
}

TEST(SdlInputTest, KeyRepeatAndUnnamedKeysAreDropped) {
    SdlEventTranslator t;
    EXPECT_FALSE(t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a, 1), 10, 10));
    EXPECT_FALSE(t.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F5), 10, 10));
}

TEST(SdlInputTest, TypedCharactersBecomeText) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "Жук");
    SdlEventTranslator t;
    auto typed = t.Translate(e, 10, 10);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->type, InputEvent::Type::Text);
    EXPECT_EQ(typed->text, "Жук");
}

TEST(SdlInputTest, OnlyTheFirstFingerDrivesThePointer) {
    SdlEventTranslator t;
    // Fractions scale by the full size with no minus one, unlike mouse pixels: 0.25 * 400 = 100
    // and 800 - 0.25 * 800 = 600.
    auto first = t.Translate(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), 400, 800);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, InputEvent::Type::PointerDown);
    EXPECT_EQ(first->position, (Vec2{100, 600}));
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), 400, 800)) << "second finger";
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERMOTION, 8, 0.6f, 0.5f), 400, 800));
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERUP, 8, 0.6f, 0.5f), 400, 800));
    auto move = t.Translate(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), 400, 800);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, InputEvent::Type::PointerMove);
    auto up = t.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 1.0f), 400, 800);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::PointerUp);
    // A finger at y 1.0 is on the bottom edge, so 800 - 800 = 0.
    EXPECT_EQ(up->position, (Vec2{200, 0}));
    // Finger 8 was refused while 7 was down; the same id is accepted now because the release of 7
    // freed the pointer.
    auto next = t.Translate(Finger(SDL_FINGERDOWN, 8, 0, 0), 400, 800);
    ASSERT_TRUE(next) << "once the first finger lifts, a new one takes over";
}

TEST(SdlInputTest, TouchesMadeUpFromTheMouseAreIgnored) {
    SdlEventTranslator t;
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERDOWN, 9, 0, 0, SDL_MOUSE_TOUCHID), 400, 800));
    // The same finger id on a real device must still be taken as the first finger, which shows
    // that the ignored event left no state behind.
    EXPECT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 9, 0, 0), 400, 800)) << "and they claimed no finger";
}

}  // namespace
