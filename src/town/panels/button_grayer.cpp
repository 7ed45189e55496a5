/*
 * Copies the button's interactable flag into the alpha of its label and icon, leaving their other
 * colour channels alone.
 */
#include "town/panels/button_grayer.h"

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void ButtonGrayer::Start() {
    if (!button) button = GetComponent<brindle::Button>();
    if (!text) text = node().GetComponentInChildren<brindle::Text>(true);
    // References set beforehand are kept; the count check covers a button without a second child,
    // which simply has no icon to fade.
    if (!picture && node().childCount() > 1) picture = node().GetChild(1)->GetComponent<brindle::Image>();
}

void ButtonGrayer::Update() {
    brindle::Button* b = button.get();
    if (!b) return;
    const float alpha = b->interactable ? 1.0f : kDisabledAlpha;
    for (brindle::Graphic* g : {text.get(), picture.get()})
        if (g) g->color = g->color.WithAlpha(alpha);
}
