// The UI through the real SDL software renderer: what reaches the pixels, the right way up.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "platform/render/art_book.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_renderer.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

// Draws into an offscreen SDL target and keeps the last read-back in pixels. At looks only at that
// copy, so a test must draw and read back before it samples.
class UiRenderTest : public UiTest {
protected:
    // The base set-up comes first because it builds the canvas and sets a 1080x1920 screen, which
    // the smaller size then replaces.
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
        // Rows in the buffer run from the top, so y is flipped: screen y 0 is row 959 and y 480 is
        // row 479.
        int x = static_cast<int>(screen.x), y = 960 - 1 - static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= 540 || y >= 960 || pixels.empty()) return Color::Clear();
        // Four bytes a pixel and 540 pixels a row: column 270 of row 479 starts at byte (479 * 540
        // + 270) * 4 = 1035720.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(UiRenderTest, TheCanvasPicturesAFrameShowsArePaintedBeforeAnyLayerDraws) {
    cpu_set_t cores;
    // Counts the cores this thread may run on, not those the machine has; if the query fails the
    // test runs anyway.
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) < 2)
        GTEST_SKIP() << "with one core the pictures are painted as they are drawn";
    auto& system = engine.EmplaceSystem<RenderSystem>();
    Frame();  // the canvas joins the render system
    // Each picture gets its own counter, shared with its paint function so it lives as long as
    // either needs it. It is atomic because painting may happen on another thread.
    auto counted = [](const std::string& name, std::shared_ptr<std::atomic<int>>& count) {
        count = std::make_shared<std::atomic<int>>(0);
        return ArtBook::Paint(name, 40, 30, [count](Painter& p) {
            ++*count;
            p.FillCircle({20, 15}, 12, Color(1, 0, 0, 1));
        });
    };
    // Two new pictures: a frame paints ahead only when there is work to share.
    std::shared_ptr<std::atomic<int>> shown, other, faded, empty, grouped;
    Image* visible = MakeImage(nullptr, "shown", {200, 200});
    visible->sprite = counted("ui-test/shown", shown);
    MakeImage(nullptr, "other", {100, 100}, {0, -300})->sprite = counted("ui-test/other", other);
    Image* clear = MakeImage(nullptr, "faded", {200, 200}, {300, 0});
    clear->sprite = counted("ui-test/faded", faded);
    clear->color = Color(1, 1, 1, 0);
    MakeImage(nullptr, "empty", {0, 200}, {-300, 0})->sprite = counted("ui-test/empty", empty);
    Image* hidden = MakeImage(nullptr, "grouped", {200, 200}, {0, 300});
    hidden->sprite = counted("ui-test/grouped", grouped);
    hidden->node().AddComponent<CanvasGroup>()->alpha = 0;

    // A layer drawn before the canvas sees whether the canvas's picture is painted already.
    struct Probe : ScreenLayer {
        const Texture* watched = nullptr;
        bool paintedBefore = false;
        int layerOrder() const override { return -1; }
        void DrawLayer(Renderer&) override { paintedBefore = watched->hasPixels(); }
    } probe;
    probe.watched = visible->sprite->texture.get();
    system.AddLayer(&probe);
    system.RenderTo(*renderer);
    // The probe is a local and the system outlives it, so it must be taken out before the test
    // ends.
    system.RemoveLayer(&probe);

    EXPECT_TRUE(probe.paintedBefore) << "painted ahead with the frame's other new pictures";
    // Exactly one: the canvas reuses the picture painted ahead instead of painting it again.
    EXPECT_EQ(*shown, 1);
    EXPECT_EQ(*other, 1);
    EXPECT_EQ(*faded, 0) << "a transparent image draws nothing";
    EXPECT_EQ(*empty, 0) << "an image with no area draws nothing";
    EXPECT_EQ(*grouped, 0) << "a faded group draws nothing";
    pixels = renderer->ReadPixels();
    EXPECT_GT(At(ToScreen({0, 0})).r, 0.9f) << "and the canvas shows it";
}

TEST_F(UiRenderTest, SpritesShowTheRightWayUp) {
    auto tex = std::make_shared<Texture>("updown", 8, 8);
    // Rows 0 to 3 are green and 4 to 7 blue, so an upside-down picture would swap the two colours.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, y < 4 ? Color(0, 1, 0, 1) : Color(0, 0, 1, 1));
    tex->smooth = false;
    Image* img = MakeImage(nullptr, "img", {400, 400});
    img->sprite = Sprite::Whole("updown", tex);
    Draw();
    Vec2 c = ToScreen({0, 0});
    // 400 units are 200 pixels, reaching 100 either side of the centre, so 50 up and 50 down fall
    // well within each half.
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
    // Every second pixel is sampled, out to 20 pixels past the sides and 10 past the top and
    // bottom, so spilled glyphs would be counted.
    for (int y = -60; y <= 60; y += 2)
        for (int x = -220; x <= 220; x += 2) {
            Color p = At(c + Vec2{static_cast<float>(x), static_cast<float>(y)});
            // A full #ff4040 pixel sums to about 1.502 and just passes, while faint glyph edges do
            // not.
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
    // At half scale the mask reaches 50 pixels from the centre and the image 150, so the samples
    // at 60 and 80 would be yellow without clipping.
    Image* big = MakeImage(&view->node(), "big", {600, 600});
    big->color = Color(1, 1, 0, 1);
    Draw();
    Vec2 c = ToScreen({0, 0});
    EXPECT_GT(At(c + Vec2{40, 40}).g, 0.9f);
    EXPECT_LT(At(c + Vec2{60, 0}).g, 0.1f) << "beyond the 100-pixel viewport";
    EXPECT_LT(At(c - Vec2{0, 80}).g, 0.1f);
}

}  // namespace
