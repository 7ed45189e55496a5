// Puts the interface back in the language the player chose, once the town record is loaded:
// the localisation tables start in English at every launch, and the record keeps the choice.
#pragma once

#include "platform/engine/component.h"

class SavedLanguage : public brindle::Component {
public:
    void Update() override;
    bool applied() const { return applied_; }

private:
    bool applied_ = false;
};
