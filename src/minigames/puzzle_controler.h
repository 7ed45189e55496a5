// Controller of the build-puzzle scene. The town hands it a completion callback, the house's
// biome and the house type; the puzzle calls back when the house is assembled.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/component.h"

class BiomeType;

class PuzzleControler : public brindle::Component {
public:
    void Setup(std::function<void()> callback, const BiomeType* biome, int32_t spriteIndex);
    // The puzzle is solved: hands control back to the town (once).
    void Finish();
    const BiomeType* biome() const { return biome_; }
    int32_t spriteIndex() const { return spriteIndex_; }
    bool hasCallback() const { return static_cast<bool>(callback_); }

private:
    std::function<void()> callback_;
    const BiomeType* biome_ = nullptr;
    int32_t spriteIndex_ = 0;
};
