// The UI through the real SDL software renderer: what reaches the pixels, the right way up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/sdl_renderer.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

class UiRenderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(540, 960);  // canvas scale 0.5, so canvas units are two to a pixel
        renderer = SdlRenderer::Offscreen(540, 960);
        ASSERT_TRUE(renderer);
    }
    void Draw() {
        renderer->Begin(540, 960, Color::Black());
        canvas->DrawLayer(*renderer);
        renderer->End();
        pixels = renderer->ReadPixels();  // once: reading back the whole target is slow
    }
    // A pixel at screen coordinates (origin bottom-left) of the 540x960 window.
    Color At(Vec2 screen) {
        int x = static_cast<int>(screen.x), y = 960 - 1 - static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= 540 || y >= 960 || pixels.empty()) return Color::Clear();
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(UiRenderTest, SpritesShowTheRightWayUp) {
    auto tex = std::make_shared<Texture>("updown", 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, y < 4 ? Color(0, 1, 0, 1) : Color(0, 0, 1, 1));
    tex->smooth = false;
    Image* img = MakeImage(nullptr, "img", {400, 400});
    img->sprite = Sprite::Whole("updown", tex);
    Draw();
    Vec2 c = ToScreen({0, 0});
    Color top = At(c + Vec2{0, 50}), bottom = At(c - Vec2{0, 50});
    EXPECT_GT(top.g, 0.9f) << "the texture's first rows are the picture's top";
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(At(c + Vec2{0, 150}).g + At(c + Vec2{0, 150}).b, 0.1f) << "outside the 200-pixel image";
}

TEST_F(UiRenderTest, TextReachesThePixelsInsideItsRect) {
    auto* rt = MakeRect(nullptr, "label", {800, 200});
    auto* t = rt->node().AddComponent<Text>();
    t->text = "<color=#ff4040>Brindle</color> 町";
    t->fontSize = 80;
    Draw();
    // The label spans 400x100 pixels around the centre; count lit pixels inside and outside.
    Vec2 c = ToScreen({0, 0});
    int inside = 0, red = 0, outside = 0;
    for (int y = -60; y <= 60; y += 2)
        for (int x = -220; x <= 220; x += 2) {
            Color p = At(c + Vec2{static_cast<float>(x), static_cast<float>(y)});
            bool lit = p.r + p.g + p.b > 1.5f;
            bool in = std::abs(x) < 200 && std::abs(y) < 50;
            (in ? inside : outside) += lit;
            red += in && p.r > 0.8f && p.g < 0.4f;
        }
    EXPECT_GT(inside, 100);
    EXPECT_GT(red, 30) << "the coloured run";
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRenderTest, MaskClipsWhatLiesOutside) {
    auto* view = MakeRect(nullptr, "view", {200, 200});
    view->node().AddComponent<RectMask2D>();
    Image* big = MakeImage(&view->node(), "big", {600, 600});
    big->color = Color(1, 1, 0, 1);
    Draw();
    Vec2 c = ToScreen({0, 0});
    EXPECT_GT(At(c + Vec2{40, 40}).g, 0.9f);
    EXPECT_LT(At(c + Vec2{60, 0}).g, 0.1f) << "beyond the 100-pixel viewport";
    EXPECT_LT(At(c - Vec2{0, 80}).g, 0.1f);
}

}  // namespace
