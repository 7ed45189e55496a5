// Starts the product-analytics SDK with the town scene: asks it to check (and on a device
// repair) what it depends on, then switches collection on whatever the answer.
#pragma once

#include "platform/engine/component.h"

class AnalyticsStartup : public brindle::Component {
public:
    void Start() override;
    bool collectionStarted() const { return started_; }

private:
    bool started_ = false;
};
