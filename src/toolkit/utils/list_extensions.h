// Random helpers over lists, drawing from the engine's seedable generator.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/random.h"

namespace VAdiva::Modules::Utils {

class ListExtensions {
public:
    // A uniformly chosen element, or T's empty value for an absent or empty list.
    template <class T>
    static T RandomItem(const std::vector<T>* list) {
        if (!list || list->empty()) return T{};
        return (*list)[static_cast<size_t>(brindle::Random::Range(0, static_cast<int>(list->size())))];
    }
    template <class T>
    static T RandomItem(const std::vector<T>& list) {
        return RandomItem(&list);
    }

    // Lists of two elements or fewer stay as they are. Otherwise, for index from the last
    // down to 0, the element at index swaps with one at a uniform position in [0, index).
    // The index itself is never drawn (so, for one, the last element always leaves its place);
    // callers rely on this exact sequence of draws for seeded replays. Returns the same list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        if (list.size() <= 2) return list;
        for (int index = static_cast<int>(list.size()) - 1; index >= 0; --index) {
            int other = brindle::Random::Range(0, index);  // 0 when index is 0
            using std::swap;
            swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(other)]);
        }
        return list;
    }
    template <class T>
    static std::vector<T>* Shuffle(std::vector<T>* list) {
        if (list) Shuffle(*list);
        return list;
    }
};

}  // namespace VAdiva::Modules::Utils
