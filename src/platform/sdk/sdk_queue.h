// Deferred main-thread work of the SDK stand-ins. Real SDKs answer on a later frame (after a
// network round-trip or a screen); posting here keeps that: a callback never runs inside the
// call that asked for it, and always on the main thread during the frame's update phase.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace brindle {

class SdkQueue {
public:
    // Runs `fn` in a later frame, once `seconds` of unscaled frame time have passed (0: the
    // next frame). Unscaled, because adverts and dialogs answer while the game's clock stands still.
    void Post(std::function<void()> fn, double seconds = 0);
    // Runs what is due by the engine's frame count and unscaled time; work posted while
    // running waits for a later frame.
    void Run();
    void Clear() { items_.clear(); }
    size_t pending() const { return items_.size(); }

private:
    struct Item {
        int64_t postedFrame;
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Item> items_;
    uint64_t next_ = 0;
};

}  // namespace brindle
