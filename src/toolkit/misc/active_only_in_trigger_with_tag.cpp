/*
 * Keeps a list of the tagged colliders inside the trigger and switches a node's active state by
 * it: an enter lists the collider and shows the node, and a tagged collider's exit hides it once
 * no listed one is left.
 */
#include "toolkit/misc/active_only_in_trigger_with_tag.h"

#include <algorithm>

#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"

namespace VAdiva::Modules::Misc {

void ActiveOnlyInTriggerWithTag::Show(bool shown) {
    if (brindle::Node* target = _objectToManipulate.get()) target->SetActive(shown);
}

void ActiveOnlyInTriggerWithTag::OnEnable() {
    // Entries from before a disable could be out of date, so tracking starts over.
    inside_.clear();
    Show(false);
}

void ActiveOnlyInTriggerWithTag::OnTriggerEnter2D(brindle::Collider2D& other) {
    if (!other.node().CompareTag(_tag)) return;
    // Keeps taggedInside() from counting one collider twice.
    if (std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.emplace_back(&other);
    Show(true);
}

void ActiveOnlyInTriggerWithTag::OnTriggerExit2D(brindle::Collider2D& other) {
    std::erase_if(inside_, [&](const brindle::Ref<brindle::Collider2D>& r) { return r.get() == &other; });
    DropGone();
    if (inside_.empty() && other.node().CompareTag(_tag)) Show(false);
}

void ActiveOnlyInTriggerWithTag::DropGone() {
    std::erase_if(inside_, [](const brindle::Ref<brindle::Collider2D>& r) { return !r.alive(); });
}

void ActiveOnlyInTriggerWithTag::Update() {
    if (inside_.empty()) return;
    DropGone();
    if (inside_.empty()) Show(false);
}

}  // namespace VAdiva::Modules::Misc
