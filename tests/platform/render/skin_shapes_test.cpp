// The shared interface shapes, as the skins that nine-slice them rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/painter.h"
#include "platform/render/palette.h"
#include "platform/render/skin_shapes.h"
#include "platform/render/texture.h"

using namespace brindle;

namespace {

float Brightness(Color c) {
    return c.r + c.g + c.b;
}

struct SlicedShape {
    std::string name;
    int w, h;
    int left, right;  // the nine-slice borders the skins give it
    std::function<void(Painter&, float, float)> paint;
};

// Stretching a skin across repeats its middle columns, so within them every row must be one
// colour: a corner or a rim that reached into the middle would be smeared along the panel.
TEST(SkinShapesTest, MiddleColumnsAreOneColourInEveryRow) {
    const SlicedShape cases[] = {
        {"button", 128, 128, 40, 40,
         [](Painter& p, float W, float H) {
             SkinShapes::GlossyButton(p, W, H, Palette::UiGreen, 0.55f, 0.28f);
         }},
        {"popup", 180, 180, 64, 64, SkinShapes::Popup},
        {"top bar", 256, 200, 60, 60, SkinShapes::TopBar},
    };
    for (const SlicedShape& c : cases) {
        SCOPED_TRACE(c.name);
        Texture tex(c.name, c.w, c.h);
        Painter p(tex);
        c.paint(p, static_cast<float>(c.w), static_cast<float>(c.h));
        int drawnRows = 0;
        for (int y = 0; y < c.h; ++y) {
            const Color first = tex.GetPixel(c.left, y);
            drawnRows += first.a > 0;
            for (int x = c.left + 1; x < c.w - c.right; ++x) {
                const Color here = tex.GetPixel(x, y);
                ASSERT_NEAR(here.r, first.r, 1.5f / 255) << "row " << y << " column " << x;
                ASSERT_NEAR(here.g, first.g, 1.5f / 255) << "row " << y << " column " << x;
                ASSERT_NEAR(here.b, first.b, 1.5f / 255) << "row " << y << " column " << x;
                ASSERT_NEAR(here.a, first.a, 1.5f / 255) << "row " << y << " column " << x;
            }
        }
        EXPECT_GT(drawnRows, c.h / 2) << "the shape is drawn";
    }
}

// The town and the shell give their buttons different shades: each must reach only its part.
TEST(SkinShapesTest, ButtonShadesDarkenTheRimAndTheLipOnly) {
    auto paint = [](float rim, float lip) {
        Texture tex("button", 128, 128);
        Painter p(tex);
        SkinShapes::GlossyButton(p, 128, 128, Palette::UiBlue, rim, lip);
        return tex;
    };
    const Texture plain = paint(0.3f, 0.2f), deepRim = paint(0.6f, 0.2f), deepLip = paint(0.3f, 0.5f);
    const int rimX = 3, rimY = 64;     // left edge, between the outline and the face
    const int lipX = 64, lipY = 116;   // bottom, below the face
    const int faceX = 64, faceY = 60;  // the middle of the face
    EXPECT_LT(Brightness(deepRim.GetPixel(rimX, rimY)), Brightness(plain.GetPixel(rimX, rimY)) - 0.1f);
    EXPECT_EQ(deepRim.GetPixel(lipX, lipY), plain.GetPixel(lipX, lipY));
    EXPECT_LT(Brightness(deepLip.GetPixel(lipX, lipY)), Brightness(plain.GetPixel(lipX, lipY)) - 0.1f);
    EXPECT_EQ(deepLip.GetPixel(rimX, rimY), plain.GetPixel(rimX, rimY));
    EXPECT_EQ(deepRim.GetPixel(faceX, faceY), plain.GetPixel(faceX, faceY));
    EXPECT_EQ(deepLip.GetPixel(faceX, faceY), plain.GetPixel(faceX, faceY));
}

// The bar is drawn against the top of the screen: its rounded top lies above the texture, so
// the top row is solid from side to side, and its foot ends above the texture's bottom.
TEST(SkinShapesTest, TopBarIsSolidAlongTheTopEdgeAndEndsAboveTheBottom) {
    Texture tex("top bar", 256, 200);
    Painter p(tex);
    SkinShapes::TopBar(p, 256, 200);
    for (int x = 4; x < 252; ++x) ASSERT_EQ(tex.GetPixel(x, 0).a, 1) << "column " << x;
    EXPECT_EQ(tex.GetPixel(128, 150).a, 1);
    EXPECT_LT(tex.GetPixel(128, 199).a, 0.5f) << "only the shadow below the bar";
}

// The popup's page is cream inside a darker wooden frame, with see-through corners.
TEST(SkinShapesTest, PopupIsACreamPageInAWoodenFrame) {
    Texture tex("popup", 180, 180);
    Painter p(tex);
    SkinShapes::Popup(p, 180, 180);
    const Color page = tex.GetPixel(90, 90), frame = tex.GetPixel(16, 90);
    EXPECT_EQ(page.a, 1);
    EXPECT_EQ(frame.a, 1);
    EXPECT_GT(Brightness(page), Brightness(frame) + 0.8f);
    EXPECT_LT(tex.GetPixel(0, 0).a, 0.1f);
    EXPECT_LT(tex.GetPixel(179, 0).a, 0.1f);
}

}  // namespace
