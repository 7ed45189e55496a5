// What the UI framework needs from the shell above it, which it must not know: the shell's
// input gate for popups and the sound command a button plays once its click animation is
// over. The shell installs them when it starts and clears them when it stops; with nothing
// installed both do nothing. They belong to the running engine, so a new engine starts clean.
#pragma once

#include <functional>

namespace ZOR {

struct UIHooks {
    // Closes (true) or opens (false) the shell's input gate for popups.
    std::function<void(bool blocked)> setPopupBlock;
    // Runs after a button's click animation, before its listeners hear of the click.
    std::function<void()> buttonClickSound;

    // The hooks of the current engine (made on first use).
    static UIHooks& Current();
    static void SetPopupBlock(bool blocked);
    static void PlayButtonClickSound();
};

}  // namespace ZOR
