// Picks items at random in proportion to their floating-point Weight, with the engine's
// single-precision random range.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/random.h"

namespace plover::Utils {

template <class T>
class RandomWeightedPicker {
public:
    explicit RandomWeightedPicker(std::vector<T> items) : _items(std::move(items)) {
        for (const T& i : _items) _totalWeight += i.Weight;
    }

    // Nothing when no item takes the draw below zero (every weight zero, or a draw equal to
    // the whole total).
    std::optional<T> Next() const {
        double r = static_cast<double>(brindle::Random::Range(0.0f, static_cast<float>(_totalWeight)));
        for (const T& i : _items) {
            r -= i.Weight;
            if (r < 0) return i;
        }
        return std::nullopt;
    }

    double totalWeight() const { return _totalWeight; }

private:
    std::vector<T> _items;
    double _totalWeight = 0;
};

}  // namespace plover::Utils
