/*
 * Keeps a per-engine list of enabled buttons, answers whether a button can be seen or pressed, and
 * colours its graphic to match its state. OnEnable appends to the list and OnDisable removes from
 * it, so the list stays in enabling order, which FindById relies on to break ties. Press checks
 * the ancestors afresh, while the per-frame tint goes through a cached list of canvas groups.
 */
#include "platform/ui/button.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/ui/canvas.h"

namespace brindle {

namespace {

struct ButtonEntry {
    Ref<Button> button;
    uint64_t sequence;
};

// The current engine's enabled buttons, so lookups by id need not walk every scene. Ids are
// read at lookup time: a button is usually given its id after it was added (and enabled).
struct ButtonRegistry {
    std::vector<ButtonEntry> entries;
    uint64_t nextSequence = 1;
};
ButtonRegistry& Buttons() {
    return Engine::Current().Owned<ButtonRegistry>();
}
std::vector<ButtonEntry>& Registry() {
    return Buttons().entries;
}

void Unregister(const Button* b) {
    std::erase_if(Registry(), [b](const ButtonEntry& e) { return !e.button || e.button.get() == b; });
}

// Multiplies the alphas of the enabled groups on the node itself and its ancestors: two groups at
// 0.5 give 0.25, and a single 0 hides everything beneath it.
float GroupAlphaAbove(const Node& n) {
    float a = 1;
    for (const Node* p = &n; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

bool GroupsInteractable(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        for (auto* g : p->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace

bool Button::IsVisible() const {
    if (!isActiveAndEnabled() || IsDestroyPending()) return false;
    Canvas* canvas = node().GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    return GroupAlphaAbove(node()) > 0;
}

bool Button::IsUsable() const { return interactable && IsVisible() && GroupsInteractable(node()); }

bool Button::Press() {
    if (!IsUsable()) return false;
    onClick.Emit();
    return true;
}

Button* Button::FindById(const std::string& wanted) {
    Button* best = nullptr;
    // Starts below the lowest rank, so a button that is active but not visible (rank 0) can still
    // be found. With ranks 2, 1, 2 in enabling order, the third button is returned.
    int bestRank = -1;
    for (auto& e : Registry()) {
        Button* b = e.button.get();
        if (!b || b->IsDestroyPending() || !b->isActiveAndEnabled() || b->id != wanted) continue;
        int rank = b->IsUsable() ? 2 : b->IsVisible() ? 1 : 0;
        if (rank >= bestRank) {  // entries are in enabling order: later ones win ties
            best = b;
            bestRank = rank;
        }
    }
    if (!best) Log::Warning(Format("No active button has the id '{0}'", wanted));
    return best;
}

std::vector<Button*> Button::ActiveButtons() {
    std::vector<Button*> out;
    for (auto& e : Registry())
        if (e.button.alive() && e.button->isActiveAndEnabled()) out.push_back(e.button.get());
    return out;
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

bool Button::GroupsAllowInteraction() {
    const uint64_t version = Node::HierarchyVersion();
    // Only the list of groups is cached. Their enabled and interactable values are read below on
    // each call, so changing them takes effect without a rebuild.
    if (version != groupsVersion_) {
        groupsVersion_ = version;
        groups_.clear();
        for (const Node* p = &node(); p; p = p->parent())
            for (auto* g : p->GetComponents<CanvasGroup>()) groups_.emplace_back(g);
    }
    for (const auto& ref : groups_) {
        const CanvasGroup* g = ref.get();
        if (g && !g->IsDestroyPending() && g->enabled() && !g->interactable) return false;
    }
    return true;
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    // Disabled wins over pressed, so a held button that stops being interactable shows
    // disabledColor at the next tint.
    if (!interactable || !GroupsAllowInteraction()) g->tint = disabledColor;
    else if (pressed_) g->tint = pressedColor;
    else g->tint = normalColor;
}

void Button::SetPressedState(bool pressed) {
    pressed_ = pressed;
    ApplyTint();
}

void Button::OnEnable() {
    // Removing any earlier entry first keeps one entry per button and puts a re-enabled button
    // last.
    Unregister(this);
    Registry().push_back({Ref<Button>(this), Buttons().nextSequence++});
    ApplyTint();
}

void Button::OnDisable() {
    Unregister(this);
    // Without this, a button disabled while held would show pressedColor when enabled again.
    pressed_ = false;
    // A disabled button leaves its graphic as it found it.
    if (Graphic* g = Target()) g->tint = Color::White();
}

// The state may change through plain fields (interactable, a CanvasGroup), so it is shown anew each frame.
void Button::Update() { ApplyTint(); }

}  // namespace brindle
