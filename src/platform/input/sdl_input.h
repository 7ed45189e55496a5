// Turns SDL window events into the engine's input events: the left mouse button and one
// finger become the pointer (y flipped to a bottom-left origin), the wheel scrolls, keys get names,
// typed characters become text.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/input/input.h"

union SDL_Event;

namespace brindle {

// Keeps the little state translation needs: which finger is the pointer while several touch.
class SdlEventTranslator {
public:
    // Sizes are the window's in pixels; touch events carry normalised coordinates.
    std::optional<InputEvent> Translate(const SDL_Event& event, int windowWidth, int windowHeight);
    void Reset() { primaryFinger_.reset(); }

private:
    std::optional<int64_t> primaryFinger_;
};

// Translates with one translator shared by the process (SDL has one event queue); touch x uses
// the screen width.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, int windowHeight);
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace brindle
