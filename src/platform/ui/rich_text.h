// The rich-text subset of UI labels: <color=#rrggbb[aa]> or <color=name>, <b>, <size=N>,
// <font=NAME> (each closed by its </tag>) and <sprite=N>. Text is split into runs of one style.
// A tag that is not one of these, or is malformed, stays in the text as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace brindle {

struct RichTextRun {
    std::string text;     // UTF-8; empty for a sprite
    bool hasColor = false;
    Color color{};
    bool bold = false;
    float size = 0;       // canvas units from <size=N>; 0 for the label's own size
    std::string font;     // family from <font=NAME>; empty for the label's choice
    int sprite = -1;      // index into the label's inline sprites, or -1

    bool SameStyle(const RichTextRun& o) const {
        return hasColor == o.hasColor && (!hasColor || color == o.color) && bold == o.bold && size == o.size &&
               font == o.font;
    }
};

// Splits `text` into runs. With `rich` false the whole text is one run, tags included.
std::vector<RichTextRun> ParseRichText(std::string_view text, bool rich = true);
// The text a reader sees: tags removed, sprites left out.
std::string StripRichText(std::string_view text);
// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name (red, white, yellow, ...).
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace brindle
