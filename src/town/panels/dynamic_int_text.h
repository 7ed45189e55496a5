// A number label: shows a value floored to a whole number, wrapped in an optional prefix and
// postfix (the diamonds of the top bar).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/tween/sequence.h"

namespace brindle {
class Text;
}

class DynamicIntText : public brindle::Component {
public:
    std::string prefix, postfix;
    // Set at start from whether the strings are empty.
    bool usePrefix = false, usePostifx = false;
    brindle::Ref<brindle::Text> text;  // the Text on the same node when not set
    float value = 0;
    brindle::Sequence valueChangeSq;

    void Start() override;
    // Shows floor(value) at once.
    void SetValue(float newValue);
    // What SetValue shows for `v` with the current prefix and postfix.
    std::string Shown(float v) const;
};
