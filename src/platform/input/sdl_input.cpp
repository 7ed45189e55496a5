/*
 * Turns one SDL event at a time into at most one InputEvent; events with no use here give nullopt.
 * Mouse and touch both end in PointerEvent, and the copies SDL makes of one as the other are
 * dropped, so a press is reported once. The only state kept between calls is the finger that
 * currently acts as the pointer, so finger events must arrive in their original order. Both free
 * functions feed one shared translator, which therefore sees the whole stream.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <string>

namespace brindle {

namespace {

// Letters and digits work by offset because SDL gives them consecutive ASCII keycodes: SDLK_c is 2
// past SDLK_a, which yields "c". A key without a name here gives nullopt, and Translate then drops
// both its press and its release.
std::optional<std::string> KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the device back button acts as escape, as the game expects
            return "escape";
        case SDLK_SPACE: return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "return";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_TAB: return "tab";
        default: return std::nullopt;
    }
}

// SDL rows count down from the top; the engine's screen space counts up from the bottom, so
// row 0 becomes height - 1 and the bottom row becomes 0.
Vec2 FromWindow(int x, int y, int windowHeight) {
    return {static_cast<float>(x), static_cast<float>(windowHeight - 1 - y)};
}

InputEvent PointerEvent(InputEvent::Type type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}

}  // namespace

std::optional<InputEvent> SdlEventTranslator::Translate(const SDL_Event& event, int windowWidth,
                                                        int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events; the finger events below carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            auto type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                          : InputEvent::Type::PointerUp;
            return PointerEvent(type, FromWindow(event.button.x, event.button.y, windowHeight));
        }
        // Motion is reported whether or not a button is held, so a PointerMove may come without a
        // PointerDown before it.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return PointerEvent(InputEvent::Type::PointerMove,
                                FromWindow(event.motion.x, event.motion.y, windowHeight));
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // SDL reports a flipped wheel with its values negated, so the sign turns them back: a
            // flipped preciseY of -1 becomes 1.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent e;
            e.type = InputEvent::Type::Scroll;
            e.scroll = Vec2{event.wheel.preciseX, event.wheel.preciseY} * sign;
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches that SDL makes up from the mouse would repeat the mouse events above.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            const int64_t finger = static_cast<int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // While one finger is held, another finger's down is ignored, and its later motion
                // and up fail the id comparison below.
                if (primaryFinger_) return std::nullopt;  // only the first finger drives the pointer
                primaryFinger_ = finger;
            } else if (primaryFinger_ != finger) {
                // An empty primaryFinger_ compares unequal to every id, so motion or an up with no
                // tracked finger, for instance after Reset(), is dropped here too.
                return std::nullopt;
            }
            InputEvent::Type type = event.type == SDL_FINGERDOWN   ? InputEvent::Type::PointerDown
                                    : event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                                 : InputEvent::Type::PointerMove;
            // Cleared only on lift, after the id check has passed. A second finger still resting
            // on the screen does not take over: if 1 and 2 are down and 1 lifts, 2 stays ignored
            // until it is lifted and pressed again.
            if (event.type == SDL_FINGERUP) primaryFinger_.reset();
            // Touch positions run from 0 to 1 with y counting down, so they are scaled by the
            // window and flipped. In an 800 by 600 window, (0.25, 0.25) becomes (200, 450).
            Vec2 p{event.tfinger.x * static_cast<float>(windowWidth),
                   (1.0f - event.tfinger.y) * static_cast<float>(windowHeight)};
            return PointerEvent(type, p);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not a new press.
            if (event.type == SDL_KEYDOWN && event.key.repeat) return std::nullopt;
            auto name = KeyName(event.key.keysym.sym);
            if (!name) return std::nullopt;
            InputEvent e;
            e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = std::move(*name);
            return e;
        }
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.type = InputEvent::Type::Text;
            // SDL delivers text as UTF-8, and one event may hold several bytes or characters. It
            // comes apart from the key events, so typing a letter can produce both a KeyDown and a
            // Text event.
            e.text = event.text.text;
            return e;
        }
        default:
            return std::nullopt;
    }
}

namespace {
// Built on first use and kept until the process ends. Because both overloads use it, a finger
// pressed through one is still recognised when it moves or lifts through the other.
SdlEventTranslator& SharedTranslator() {
    static SdlEventTranslator translator;
    return translator;
}
}  // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, int windowHeight) {
    return SharedTranslator().Translate(event, Screen::width(), windowHeight);
}

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
    return SharedTranslator().Translate(event, windowWidth, windowHeight);
}

}  // namespace brindle
