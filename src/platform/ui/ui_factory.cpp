/*
 * Builds UI nodes in layers: CreateNode makes the placed node, CreateImage and CreateText each add
 * a widget to one, and CreateButton combines both.
 */
#include "platform/ui/ui_factory.h"

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace brindle {

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder, Vec2 referenceResolution, float match,
                                Node* parent) {
    Node* n = Node::Create(name, parent);
    auto* c = n->AddComponent<Canvas>();
    c->referenceResolution = referenceResolution;
    c->matchWidthOrHeight = match;
    c->sortingOrder = sortingOrder;
    return c;
}

Node* UiFactory::CreateNode(const std::string& name, Node* parent, const UiPlace& place) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<RectTransform>();
    // Position and size are relative to the anchors. Fill(12, 8, 12, 8) gives position (0, 0) and
    // size (-24, -16) on anchors 0 to 1, so the node ends up 24 narrower and 16 shorter than its
    // parent.
    rt->anchorMin = place.anchorMin;
    rt->anchorMax = place.anchorMax;
    rt->pivot = place.pivot;
    rt->anchoredPosition = place.position;
    rt->sizeDelta = place.size;
    return n;
}

Image* UiFactory::CreateImage(const std::string& name, Node* parent, const UiPlace& place, SpriteRef sprite,
                              Color color) {
    Node* n = CreateNode(name, parent, place);
    auto* img = n->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    // The sprite may be null, so it is tested before its border is read. Without a border the
    // image keeps its default type.
    if (img->sprite && img->sprite->hasBorder()) img->type = ImageType::Sliced;
    return img;
}

Text* UiFactory::CreateText(const std::string& name, Node* parent, const UiPlace& place, const std::string& text,
                            float fontSize, Color color, TextAlign align) {
    Node* n = CreateNode(name, parent, place);
    auto* t = n->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

Button* UiFactory::CreateButton(const std::string& id, Node* parent, const UiPlace& place, SpriteRef background,
                                const std::string& label, float fontSize, Color labelColor) {
    // The id names the node as well as the button, and the background is drawn in the default
    // white. The image's node carries the Button and is the label's parent.
    Image* img = CreateImage(id, parent, place, std::move(background));
    auto* b = img->node().AddComponent<Button>();
    b->id = id;
    if (!label.empty()) {
        Text* t = CreateText("Label", &img->node(), UiPlace::Fill(12, 8, 12, 8), label, fontSize, labelColor);
        t->bestFit = true;
        // The label lies over the background, so it is kept out of hit testing and presses reach
        // the button's image.
        t->raycastTarget = false;
    }
    return b;
}

}  // namespace brindle
