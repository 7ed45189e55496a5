// The consent dialog shown on first start where consent rules apply.
#pragma once

#include "platform/engine/component.h"

class GDPR : public brindle::Component {
public:
    void ShowGDPR();
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};
