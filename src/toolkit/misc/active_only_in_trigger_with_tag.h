// Shows an object only while a 2D collider with a given tag is inside this node's trigger,
// e.g. a hint that appears while the player's piece hovers over a slot.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace brindle {
class Collider2D;
class Node;
}  // namespace brindle

namespace VAdiva::Modules::Misc {

class ActiveOnlyInTriggerWithTag : public brindle::Component {
public:
    std::string _tag;
    brindle::Ref<brindle::Node> _objectToManipulate;

    // Hidden whenever this behaviour is enabled; shown while at least one tagged collider is
    // inside, so one of two overlapping colliders leaving does not hide it.
    void OnEnable() override;
    void OnTriggerEnter2D(brindle::Collider2D& other) override;
    void OnTriggerExit2D(brindle::Collider2D& other) override;
    // A tagged collider destroyed while inside leaves without an exit; it is dropped here.
    void Update() override;

    int taggedInside() const { return static_cast<int>(inside_.size()); }

private:
    void Show(bool shown);
    void DropGone();
    std::vector<brindle::Ref<brindle::Collider2D>> inside_;
};

}  // namespace VAdiva::Modules::Misc
