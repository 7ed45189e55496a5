// The packing puzzle's gameplay in the town's upgrade scene: the town hands it a completion
// callback and the packing level to play.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/component.h"

class GameplayState : public brindle::Component {
public:
    void StartGameplay(std::function<void()> callback, int32_t levelIndex);
    // Everything is packed: hands control back to the town (once).
    void Finish();
    int32_t levelIndex() const { return levelIndex_; }
    bool hasCallback() const { return static_cast<bool>(callback_); }

private:
    std::function<void()> callback_;
    int32_t levelIndex_ = 0;
};
