#include "packing/gameplay_state.h"

void GameplayState::StartGameplay(std::function<void()> callback, int32_t levelIndex) {
    callback_ = std::move(callback);
    levelIndex_ = levelIndex;
}

void GameplayState::Finish() {
    if (auto cb = std::move(callback_)) {
        callback_ = nullptr;
        cb();
    }
}
