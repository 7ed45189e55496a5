// Shorthands for building UI from code: a node with a RectTransform placed by anchors,
// position and size, and the common widgets on it.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"

namespace brindle {

class Node;
class Canvas;
class Image;
class Button;
class RectTransform;

struct UiPlace {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    static UiPlace Centered(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
    // Anchored to a point of the parent (0..1 each way), offset by `position`.
    static UiPlace At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        return {anchor, anchor, position, size, pivot};
    }
    // Fills the parent minus insets.
    static UiPlace Fill(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        return {{0, 0}, {1, 1}, {(left - right) / 2, (bottom - top) / 2}, {-(left + right), -(bottom + top)}};
    }
};

class UiFactory {
public:
    // A screen-space canvas on a new root node (or under `parent`).
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder, Vec2 referenceResolution = {1080, 1920},
                                float match = 0.5f, Node* parent = nullptr);
    static Node* CreateNode(const std::string& name, Node* parent, const UiPlace& place);
    static Image* CreateImage(const std::string& name, Node* parent, const UiPlace& place, SpriteRef sprite,
                              Color color = Color::White());
    static Text* CreateText(const std::string& name, Node* parent, const UiPlace& place, const std::string& text,
                            float fontSize, Color color = Color::Black(), TextAlign align = TextAlign::Center);
    // A button with a background image and a centred label (empty label: none).
    static Button* CreateButton(const std::string& id, Node* parent, const UiPlace& place, SpriteRef background,
                                const std::string& label = "", float fontSize = 40,
                                Color labelColor = Color::White());
};

}  // namespace brindle
