// A UI text label drawn with SDL_ttf. Supports the small rich-text subset the game uses:
// <color=#rrggbb> or <color=name>...</color>, <b>, <size=N>, <sprite=N> (an inline icon from
// the sprite sheet given to the text) and <font=NAME>, and picks a font that has the glyphs
// of the current language (DejaVu for Latin and Cyrillic, WenQuanYi Micro Hei for CJK).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace brindle {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    Text();
    ~Text() override;
    std::string text;
    float fontSize = 36;          // canvas units
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    bool wrap = true;
    // Fit the rectangle: shrink on the label's own lines down to minFontSize; then a one-line
    // label (wrap off) takes more lines at word breaks; only then smaller than minFontSize.
    // Words are never cut in two to fit.
    bool bestFit = false;
    float minFontSize = 10;
    bool bold = false;
    std::string font;             // empty: chosen by content/language
    std::vector<SpriteRef> inlineSprites;  // what <sprite=N> shows

    void SetText(std::string t) { text = std::move(t); }
    // Text without rich-text tags (what a reader sees), for dumps and tests.
    std::string plainText() const;

    // The layout at the label's current size on screen (laid out again only when the text,
    // its settings, its rectangle or its scale changed). Zero when a font is missing.
    int lineCount();
    // The font size after best fit, in canvas units.
    float appliedFontSize();
    // Width and height of the laid-out block in canvas units.
    Vec2 preferredSize();
    // The rasterised label (null when there is nothing to draw or a font is missing).
    TextureRef texture();

    void Draw(Renderer& renderer, const UiDrawContext& ctx) override;

private:
    struct Cache;
    // Lays out `rect` (and with `raster` renders) for `pixelScale` pixels a canvas unit, reusing the
    // previous result when nothing that shapes it changed.
    Cache& Refresh(const Rect& rect, float pixelScale, bool raster);
    // The same at the label's present place on screen.
    Cache& RefreshOnScreen(bool raster);
    std::unique_ptr<Cache> cache_;
};

}  // namespace brindle
