// Picks items at random with probabilities proportional to their integer weights, using the
// engine's seedable generator (so a fixed seed gives a fixed sequence of picks).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <type_traits>
#include <vector>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "toolkit/utils/i_weighted.h"

namespace VAdiva::Modules::Utils {

// T is an IWeighted value, or a pointer (raw or smart) to one; a null pointer weighs 0.
template <class T>
class RandomWeightedPicker {
public:
    RandomWeightedPicker() = default;
    template <class Range>
    requires(!std::is_same_v<std::decay_t<Range>, RandomWeightedPicker>) explicit RandomWeightedPicker(
        const Range& items)
        : _items(std::begin(items), std::end(items)) {
        for (const T& item : _items) _totalWeight += WeightOf(item);
    }
    RandomWeightedPicker(std::initializer_list<T> items) : RandomWeightedPicker(std::vector<T>(items)) {}

    // r uniform in [0, total); the first item after whose weight r drops below 0. Empty (and
    // an error log) when the total weight is not positive, since no item can qualify then.
    std::optional<T> Next() const {
        if (_totalWeight <= 0) {
            brindle::Log::Error(brindle::Format(
                "RandomWeightedPicker: nothing to pick, the total weight is {0}", _totalWeight));
            return std::nullopt;
        }
        int64_t r = Draw();
        for (const T& item : _items) {
            r -= WeightOf(item);
            if (r < 0) return item;
        }
        return std::nullopt;  // unreachable: r < total, so the last subtraction goes negative
    }

    const std::vector<T>& Items() const { return _items; }
    // Summed in 64 bits, so many large weights cannot overflow.
    int64_t TotalWeight() const { return _totalWeight; }

private:
    static int64_t WeightOf(const T& item) {
        if constexpr (std::is_base_of_v<IWeighted, T>) {
            return item.Weight();
        } else {
            return item ? static_cast<int64_t>(item->Weight()) : 0;
        }
    }
    int64_t Draw() const {
        if (_totalWeight <= std::numeric_limits<int>::max())
            return brindle::Random::Range(0, static_cast<int>(_totalWeight));
        std::uniform_int_distribution<int64_t> d(0, _totalWeight - 1);
        return d(brindle::Random::Generator());
    }

    std::vector<T> _items;
    int64_t _totalWeight = 0;
};

}  // namespace VAdiva::Modules::Utils
