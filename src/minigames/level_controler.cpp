#include "minigames/level_controler.h"

void LevelControler::Setup(std::function<void()> successCallback) { callback_ = std::move(successCallback); }

void LevelControler::Finish() {
    if (auto cb = std::move(callback_)) {
        callback_ = nullptr;
        cb();
    }
}
