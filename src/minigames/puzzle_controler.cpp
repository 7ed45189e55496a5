#include "minigames/puzzle_controler.h"

void PuzzleControler::Setup(std::function<void()> callback, const BiomeType* biome, int32_t spriteIndex) {
    callback_ = std::move(callback);
    biome_ = biome;
    spriteIndex_ = spriteIndex;
}

void PuzzleControler::Finish() {
    if (auto cb = std::move(callback_)) {
        callback_ = nullptr;
        cb();
    }
}
