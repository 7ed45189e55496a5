/*
 * Walks each active canvas once and copies what shows into plain values, so a result holds no
 * pointers into the node tree.
 */
#include "platform/ui/ui_dump.h"

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/text.h"

namespace brindle {

UiDumpResult UiDump::Collect() {
    UiDumpResult out;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        out.canvases.push_back({canvas->node().path(), canvas->sortingOrder, canvas->isWorldSpace()});
        const Node* root = &canvas->node();
        WalkCanvas(*canvas, [&](const Node& n, const UiWalkState& s) {
            // Skipping here drops the panel, button and text entries of a faded node together.
            if (s.alpha <= 0) return;
            if (n.parent() == root) out.panels.push_back({n.path(), root->path()});
            for (auto* b : n.GetComponents<Button>()) {
                if (!b->isActiveAndEnabled()) continue;
                UiDumpButton d;
                d.id = b->id;
                d.path = n.path();
                d.interactable = b->interactable;
                d.usable = b->IsUsable();
                // A button with no Text on or below it keeps an empty label.
                if (auto* label = n.GetComponentInChildren<Text>()) d.label = label->plainText();
                out.buttons.push_back(std::move(d));
            }
            for (auto* t : n.GetComponents<Text>()) {
                // The text's own alpha and the walk's alpha multiply: 1 * 0.5 keeps the text,
                // while a zero in either drops it.
                if (!t->enabled() || t->color.a * s.alpha <= 0) continue;
                std::string plain = t->plainText();
                if (!plain.empty()) out.texts.push_back({n.path(), std::move(plain)});
            }
        });
    }
    return out;
}

}  // namespace brindle
