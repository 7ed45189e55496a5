// A small deterministic generator for the scatter of procedural art (tufts, pebbles, sparkles).
// Art never draws from the engine's Random, so painting a picture cannot shift the game's dice.
#pragma once

#include <cstdint>
#include <string_view>

#include "town/art/art_types.h"

namespace town::art {

class ArtRandom {
public:
    explicit ArtRandom(uint64_t seed) : state_(seed ^ 0x9e3779b97f4a7c15ull) {}
    // Seeded by a picture name, so each picture scatters its own way and the same way every run.
    explicit ArtRandom(std::string_view name) : ArtRandom(Hash(name)) {}

    uint32_t Next() {
        // splitmix64: tiny, fast and good enough for placing grass.
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // Uniform in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() / 4294967295.0f); }
    // Uniform in [0, n); 0 when n <= 0.
    int Index(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }
    bool Chance(float p) { return Range(0, 1) < p; }

    static uint64_t Hash(std::string_view s) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h;
    }

private:
    uint64_t state_;
};

}  // namespace town::art
