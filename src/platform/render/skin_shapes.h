// The interface shapes that the town's and the shell's skins are both painted from: a glossy
// button, a popup window and a bar hanging from the top of the screen, in the palette's
// colours. Sizes are texture pixels; the nine-slice borders are the caller's.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/painter.h"

namespace brindle {

class SkinShapes {
public:
    // A rounded button: a rim `rimShade` darker than `face`, a lip `lipShade` darker along the
    // bottom, a lighter face above it and a shine over its top half.
    static void GlossyButton(Painter& p, float W, float H, Color face, float rimShade, float lipShade);
    // A popup window: a drop shadow, a wooden frame and a cream page.
    static void Popup(Painter& p, float W, float H);
    // A blue bar whose rounded top lies above the texture, so it hangs from the screen's edge.
    static void TopBar(Painter& p, float W, float H);
};

}  // namespace brindle
