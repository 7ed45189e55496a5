/*
 * Holds posted callbacks until a later frame and their deadline, then runs them from Run() in
 * deadline order.
 */
#include "platform/sdk/sdk_queue.h"

#include <algorithm>

#include "platform/engine/time.h"

namespace brindle {

void SdkQueue::Post(std::function<void()> fn, double seconds) {
    if (!fn) return;
    // Negative delays count as zero; next_ gives each item a unique order that breaks ties between
    // equal deadlines.
    items_.push_back(
        {Time::frameCount(), Time::unscaledTimeAsDouble() + std::max(0.0, seconds), next_++, std::move(fn)});
}

void SdkQueue::Run() {
    const int64_t frame = Time::frameCount();
    const double now = Time::unscaledTimeAsDouble();
    std::vector<Item> due, waiting;
    for (auto& i : items_) {
        // The frame test holds back even zero-delay work until the next frame; the small tolerance
        // absorbs rounding in the time sums.
        bool isDue = i.postedFrame < frame && i.due <= now + 1e-9;
        (isDue ? due : waiting).push_back(std::move(i));
    }
    items_ = std::move(waiting);
    // Earlier deadlines first; equal ones in the order they were posted.
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // items_ was replaced before this loop, so callbacks can post without disturbing it.
    for (auto& i : due) i.fn();
}

}  // namespace brindle
