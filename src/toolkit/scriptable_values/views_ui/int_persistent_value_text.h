// A UI label that shows a persistent integer (with an optional prefix and postfix) and
// follows it while enabled.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/signal.h"

namespace brindle {
class Text;
}

namespace VAdiva::Modules::ScriptableValues {
class IntPersistentValue;
}

namespace VAdiva::Modules::ScriptableValues::ViewsUI {

class IntPersistentValueText : public brindle::Component {
public:
    // Set by the scene before the node wakes.
    std::shared_ptr<IntPersistentValue> _value;
    brindle::Ref<brindle::Text> _text;
    std::string _prefix;
    std::string _postfix;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int value);
    brindle::ScopedConnection subscription_;
};

}  // namespace VAdiva::Modules::ScriptableValues::ViewsUI
