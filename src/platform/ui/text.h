// A UI text label drawn with SDL_ttf. Supports the small rich-text subset the game uses:
// <color=#rrggbb> or <color=name>...</color>, <b>, <size=N>, <sprite=N> (an inline icon from
// the sprite sheet given to the text) and <font=NAME>, and picks a font that has the glyphs
// of the current language (DejaVu for Latin and Cyrillic, WenQuanYi Micro Hei for CJK).
#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace brindle {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;          // canvas units
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    bool wrap = true;
    bool bestFit = false;         // shrink down to minFontSize to fit the rectangle
    float minFontSize = 10;
    bool bold = false;
    std::string font;             // empty: chosen by content/language
    std::vector<SpriteRef> inlineSprites;  // what <sprite=N> shows

    void SetText(std::string t) { text = std::move(t); }
    // Text without rich-text tags (what a reader sees), for dumps and tests.
    std::string plainText() const;
};

}  // namespace brindle
