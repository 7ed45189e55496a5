// Controller of the mowing scene: the town hands it the success callback.
#pragma once

#include <functional>

#include "platform/engine/component.h"

class LevelControler : public brindle::Component {
public:
    void Setup(std::function<void()> successCallback);
    // The lawn is mown: hands control back to the town (once).
    void Finish();
    bool hasCallback() const { return static_cast<bool>(callback_); }

private:
    std::function<void()> callback_;
};
