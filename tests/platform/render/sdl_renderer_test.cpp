/*
 * Draws small scenes with SdlRenderer and checks the pixels, cached texture counts and log
 * messages that result. Most tests follow one path: the fixture makes a new 64 by 64 off-screen
 * target, Begin clears it to a colour, quads or triangles are drawn, End finishes the frame, and
 * only then are pixels read back as bytes. Captured log messages outlive a single test, so the
 * fixture clears them before each of its tests. The last test sets a hidden window beside an
 * off-screen target to compare what each leaves in a texture's memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>


#include "platform/engine/log.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/texture.h"
#include "render_fixture.h"

using namespace brindle;

namespace {

// Clockwise from the texture's top-left. DrawQuad pairs these with the corners by index, so the
// tests mirror a picture by reordering its corners and leave this table alone.
const Vec2 kUnitUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Lists the corners in the same order as kUnitUvs, so the texture lands upright. A null texture
// gives a square of the plain colour.
void Square(Renderer& r, const Texture* tex, float x, float y, float size, Color c) {
    const Vec2 corners[4] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    r.DrawQuad(tex, corners, kUnitUvs, c);
}

// Channels in 0..255 for readable failures.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Rgba for
// failures to print channels.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}
// Rounding to whole bytes means a channel of 0.5, or 127.5 of 255, can land on either side. Checks
// on blended or tinted colours therefore allow a small tolerance.
Rgba Bytes(Color c) {
    return {Texture::ToByte(c.r), Texture::ToByte(c.g), Texture::ToByte(c.b), Texture::ToByte(c.a)};
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        out = SdlRenderer::Offscreen(64, 64);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use out
        // without checking it.
        ASSERT_TRUE(out);
    }
    Rgba At(int x, int y) { return Bytes(out->ReadPixel(x, y)); }
    std::unique_ptr<SdlRenderer> out;
};

TEST_F(SdlRendererTest, DrawsAPlainRedSquareWhereAsked) {
    EXPECT_EQ(out->width(), 64);
    EXPECT_EQ(out->height(), 64);
    out->Begin(64, 64, Color::Black());
    // Covers columns 16 to 31 and rows 8 to 23. Column 32 and row 24 are the first ones outside,
    // which is where the black checks below sit.
    Square(*out, nullptr, 16, 8, 16, Color(1, 0, 0, 1));
    out->End();
    const Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(At(20, 12), red);
    EXPECT_EQ(At(16, 8), red) << "top-left pixel of the square";
    EXPECT_EQ(At(31, 23), red) << "bottom-right pixel of the square";
    EXPECT_EQ(At(32, 12), black);
    EXPECT_EQ(At(20, 24), black) << "window y grows downwards";
    EXPECT_EQ(At(20, 4), black);
    EXPECT_EQ(At(-1, 0), (Rgba{0, 0, 0, 0})) << "outside the target reads transparent";
}

TEST_F(SdlRendererTest, TexturedQuadKeepsTheTextureOrientation) {
    Texture tex("quadrants", 2, 2);
    tex.SetPixel(0, 0, Color(1, 0, 0, 1));
    tex.SetPixel(1, 0, Color(0, 1, 0, 1));
    tex.SetPixel(0, 1, Color(0, 0, 1, 1));
    tex.SetPixel(1, 1, Color(1, 1, 1, 1));
    // Keeps the four texels as flat blocks of 32 by 32 pixels, so each sample below reads one pure
    // colour.
    tex.smooth = false;
    out->Begin(64, 64, Color::Black());
    Square(*out, &tex, 0, 0, 64, Color::White());
    out->End();
    EXPECT_EQ(At(8, 8), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(56, 8), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(8, 56), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(56, 56), (Rgba{255, 255, 255, 255}));

    // The vertex colour tints the texture.
    out->Begin(64, 64, Color::Black());
    Square(*out, &tex, 0, 0, 64, Color(0.5f, 1, 1, 1));
    out->End();
    // White's red channel is halved to 127.5, hence the tolerance of one.
    EXPECT_NEAR(At(56, 56).r, 128, 1);
}

TEST_F(SdlRendererTest, AlphaBlendsOverWhatIsThere) {
    out->Begin(64, 64, Color(0, 0, 1, 1));
    // Half-transparent red over opaque blue leaves about half of each: 0.5 * 255 = 127.5 in both
    // red and blue.
    Square(*out, nullptr, 0, 0, 32, Color(1, 0, 0, 0.5f));
    Texture half("half", 1, 1);
    half.Fill(Color(0, 1, 0, 0.5f));
    // Here the vertex colour is opaque and the transparency comes from the texture alone, the
    // other source of alpha.
    Square(*out, &half, 32, 32, 32, Color::White());
    out->End();
    Rgba a = At(10, 10), b = At(50, 50);
    EXPECT_NEAR(a.r, 128, 2);
    EXPECT_NEAR(a.b, 127, 2);
    EXPECT_NEAR(b.g, 128, 2) << "texture alpha blends as well";
    EXPECT_NEAR(b.b, 127, 2);
}

TEST_F(SdlRendererTest, ReuploadsATextureWhenItsPixelsChangeAndDropsDeadOnes) {
    auto tex = std::make_shared<Texture>("changing", 4, 4);
    tex->Fill(Color(1, 0, 0, 1));
    for (int frame = 0; frame < 2; ++frame) {
        out->Begin(64, 64, Color::Black());
        Square(*out, tex.get(), 0, 0, 64, Color::White());
        out->End();
        EXPECT_EQ(At(30, 30), (Rgba{255, 0, 0, 255}));
    }
    EXPECT_EQ(out->cachedTextureCount(), 1u) << "uploaded once, drawn twice";

    tex->Fill(Color(0, 0, 1, 1));
    out->Begin(64, 64, Color::Black());
    Square(*out, tex.get(), 0, 0, 64, Color::White());
    // Changed again between two draws of the same frame: each draw shows the pixels of its time.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color(0, 1, 0, 1));
    // Covers only the bottom-right quarter, so pixel (10, 10) still shows the first draw of this
    // frame and (50, 50) shows the second.
    Square(*out, tex.get(), 32, 32, 32, Color::White());
    out->End();
    EXPECT_EQ(At(10, 10), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(50, 50), (Rgba{0, 255, 0, 255}));
    // New pixels replace the cached entry; they do not add a second one for the same texture.
    EXPECT_EQ(out->cachedTextureCount(), 1u);

    // DrawQuad was given only a raw pointer, so this drops the one reference the test holds. A
    // frame that draws nothing is enough for the cache to let the entry go.
    tex.reset();
    out->Begin(64, 64, Color::Black());
    out->End();
    EXPECT_EQ(out->cachedTextureCount(), 0u);
}

TEST_F(SdlRendererTest, ClipRectsLimitDrawingAndAnEmptyClipHidesAll) {
    out->Begin(64, 64, Color::Black());
    out->SetClip(ClipRect{0, 0, 16, 64});
    Square(*out, nullptr, 0, 0, 64, Color(0, 1, 0, 1));
    // A clip of zero width must hide everything and not be taken for no clip, which is what
    // nullopt stands for below. If the red square got through, it would cover the green at (8, 30)
    // too.
    out->SetClip(ClipRect{40, 40, 0, 10});
    Square(*out, nullptr, 0, 0, 64, Color(1, 0, 0, 1));
    out->SetClip(std::nullopt);
    Square(*out, nullptr, 48, 0, 16, Color(0, 0, 1, 1));
    out->End();
    EXPECT_EQ(At(8, 30), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(30, 30), (Rgba{0, 0, 0, 255})) << "outside the clip, and the empty clip drew nothing";
    EXPECT_EQ(At(56, 8), (Rgba{0, 0, 255, 255})) << "clearing the clip draws everywhere again";
}

TEST_F(SdlRendererTest, TrianglesWithVertexColoursAndBadGeometry) {
    out->Begin(64, 64, Color::Black());
    // A list without indices: two triangles making the left half.
    std::vector<Vertex> v = {{{0, 0}, Color(1, 0, 0, 1), {}},   {{32, 0}, Color(1, 0, 0, 1), {}},
                             {{32, 64}, Color(1, 0, 0, 1), {}}, {{0, 0}, Color(1, 0, 0, 1), {}},
                             {{32, 64}, Color(1, 0, 0, 1), {}}, {{0, 64}, Color(1, 0, 0, 1), {}}};
    // With an empty index list the vertices are taken three at a time, so six make two triangles.
    // The sample at (10, 40) lies in the second: at that height the shared diagonal is at x = 20.
    out->DrawTriangles(nullptr, v, {});
    std::vector<Vertex> bad = {
        {{32, 0}, Color::White(), {}}, {{64, 0}, Color::White(), {}}, {{64, 64}, Color::White(), {}}};
    // Three kinds of bad input follow: an index past the three vertices, a count that is not a
    // multiple of three, and a position that is not a number. Drawn properly, this triangle would
    // cover (60, 10).
    out->DrawTriangles(nullptr, bad, {0, 1, 7});
    out->DrawTriangles(nullptr, bad, {0, 1});
    bad[1].pos.x = std::nanf("");
    out->DrawTriangles(nullptr, bad, {0, 1, 2});
    out->End();
    EXPECT_EQ(At(10, 40), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(60, 10), (Rgba{0, 0, 0, 255})) << "invalid geometry is not drawn";
    EXPECT_EQ(Log::Count("SdlRenderer: invalid triangles"), 1) << "logged once, not per call";
}

TEST_F(SdlRendererTest, SavesAPngThatLoadsBackWithTheSameSizeAndPixels) {
    // Width and height differ, so a picture saved with its sides swapped would fail the size
    // checks.
    auto wide = SdlRenderer::Offscreen(40, 24);
    ASSERT_TRUE(wide);
    wide->Begin(40, 24, Color(0, 0, 0, 1));
    Square(*wide, nullptr, 0, 0, 8, Color(1, 0, 0, 1));
    wide->End();
    const auto file = brindle::test::TestFolder() / "frame.png";
    ASSERT_TRUE(wide->SavePng(file.string()));
    std::string why;
    SDL_Surface* rgba = brindle::test::LoadRgba(file, why);
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(rgba, nullptr) << why;
    EXPECT_EQ(rgba->w, 40);
    EXPECT_EQ(rgba->h, 24);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ((Rgba{px[0], px[1], px[2], px[3]}), (Rgba{255, 0, 0, 255}));
    // Pixel (30, 20), well outside the red square. Rows are stepped by pitch, which may be larger
    // than width times four bytes.
    const uint8_t* far = px + 20 * rgba->pitch + 30 * 4;
    EXPECT_EQ((Rgba{far[0], far[1], far[2], far[3]}), (Rgba{0, 0, 0, 255}));
    SDL_FreeSurface(rgba);

    // The test never creates this subfolder, so the write has to fail, return false and leave a
    // message in the log.
    EXPECT_FALSE(wide->SavePng((brindle::test::TestFolder() / "missing" / "x.png").string()));
    EXPECT_TRUE(Log::Contains("SdlRenderer: cannot write"));
}

TEST_F(SdlRendererTest, RefusesImpossibleSizes) {
    // A zero width, a negative height and one past the largest side. The first entry names the
    // pair type, which lets the others be written as bare braces.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {Texture::kMaxSide + 1, 4}}) {
        // Cleared for each size, so a message from an earlier one cannot satisfy the check.
        Log::ClearCapture();
        EXPECT_EQ(SdlRenderer::Offscreen(w, h), nullptr) << w << "x" << h;
        EXPECT_TRUE(Log::Contains("off-screen size")) << w << "x" << h;
    }
    EXPECT_EQ(SdlRenderer::ForWindow(nullptr), nullptr);
}

}  // namespace

namespace {

// A picture mirrored left to right: its corners run right to left over the texture.
void MirroredRect(Renderer& r, const Texture* tex, float x0, float y0, float x1, float y1) {
    // The texture's left edge (u = 0) goes to x1 and its right edge to x0; top and bottom stay as
    // they are.
    const Vec2 corners[4] = {{x1, y0}, {x0, y0}, {x0, y1}, {x1, y1}};
    r.DrawQuad(tex, corners, kUnitUvs, Color::White());
}

}  // namespace

TEST_F(SdlRendererTest, MirroredPicturesPastTheEdgesAreDrawnInsideTheTarget) {
    // Left half red, right half green; mirrored, green comes first.
    Texture tex("halves", 2, 1);
    tex.SetPixel(0, 0, Color(1, 0, 0, 1));
    tex.SetPixel(1, 0, Color(0, 1, 0, 1));
    tex.smooth = false;
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        int greenX, redX, y;  // a pixel of each half, inside the target
    };
    // The samples fall on either side of the picture's middle. For "past the left edge" that is
    // (-20 + 60) / 2 = 20, so column 8 is green and column 40 red.
    const Case cases[] = {
        {"inside", 8, 8, 56, 56, 12, 52, 30},
        {"past every edge", -64, -32, 128, 96, 8, 56, 30},
        {"past the left edge", -20, 10, 60, 50, 8, 40, 30},
        {"past the bottom edge", 0, 40, 64, 200, 4, 60, 50},
        {"a tall road past the top and bottom", 16, -500, 48, 600, 20, 44, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out->Begin(64, 64, Color::Black());
        MirroredRect(*out, &tex, c.x0, c.y0, c.x1, c.y1);
        out->End();
        EXPECT_EQ(At(c.greenX, c.y), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(At(c.redX, c.y), (Rgba{255, 0, 0, 255}));
    }

    // A large picture far past the left and right edges made SDL read outside the texture.
    Texture big("big halves", 200, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x) big.SetPixel(x, y, x < 100 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    out->Begin(64, 64, Color::Black());
    // The middle is again (-300 + 364) / 2 = 32. Each texel is 664 / 200 = 3.32 pixels wide, so
    // the samples, 24 pixels from the middle, are about seven texels clear of the seam and
    // smoothing cannot mix the halves there.
    MirroredRect(*out, &big, -300, -900, 364, 1000);
    out->End();
    EXPECT_EQ(At(8, 30), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(56, 30), (Rgba{255, 0, 0, 255}));
}

// A picture mirrored both ways (the ground's copy below and beside the town) turns half a turn:
// drawn right side up of each quarter, inside the target and far past its edges alike.
TEST_F(SdlRendererTest, PicturesMirroredBothWaysAreDrawnTurnedInsideTheTarget) {
    // Quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
    Texture tex("quarters", 200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            tex.SetPixel(x, y,
                         y < 100 ? (x < 100 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1))
                                 : (x < 100 ? Color(0, 0, 1, 1) : Color(1, 1, 1, 1)));
    tex.smooth = false;
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"inside", 4, 4, 60, 60},
        {"past every edge", -40, -40, 104, 104},
        {"far past the left and bottom", -2000, -10, 120, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out->Begin(64, 64, Color::Black());
        // Starts at the bottom-right, so the texture's top-left lands there. On screen white is
        // then top-left, blue top-right, green bottom-left and red bottom-right.
        const Vec2 corners[4] = {{c.x1, c.y1}, {c.x0, c.y1}, {c.x0, c.y0}, {c.x1, c.y0}};
        out->DrawQuad(&tex, corners, kUnitUvs, Color::White());
        out->End();
        const float mx = (c.x0 + c.x1) / 2, my = (c.y0 + c.y1) / 2;
        // A pixel of each quarter of the drawn picture that lies inside the target.
        auto inside = [](float a, float b) { return static_cast<int>(std::clamp((a + b) / 2, 1.0f, 62.0f)); };
        // Takes the middle of the visible part of each half, clamped to 1..62. For "inside", mx is
        // 32, so left is (4 + 32) / 2 = 18 and right is 46.
        const int left = inside(std::max(c.x0, 0.0f), mx), right = inside(mx, std::min(c.x1, 63.0f));
        const int top = inside(std::max(c.y0, 0.0f), my), bottom = inside(my, std::min(c.y1, 63.0f));
        // A quarter is checked only if it reaches into the target. For "far past the left and
        // bottom", mx is -940 and my is 1495, so only the top-right quarter shows and blue is read
        // at (1, 62).
        if (mx > 1 && my > 1) {
            EXPECT_EQ(At(left, top), (Rgba{255, 255, 255, 255}));
        }
        if (mx < 62 && my > 1) {
            EXPECT_EQ(At(right, top), (Rgba{0, 0, 255, 255}));
        }
        if (mx > 1 && my < 62) {
            EXPECT_EQ(At(left, bottom), (Rgba{0, 255, 0, 255}));
        }
        if (mx < 62 && my < 62) {
            EXPECT_EQ(At(right, bottom), (Rgba{255, 0, 0, 255}));
        }
    }
}

namespace {

// A painted picture drawn by a window keeps no copy in memory once the window has it, and is
// not painted again while it stays unchanged; an off-screen target, read back for screenshots,
// keeps its pixels. A picture changed by hand always keeps them.
TEST(SdlRendererMemoryTest, AWindowDropsThePaintedCopyOnceUploaded) {
    // SDL's dummy video driver and software renderer: no GL, whose own leaks would hide ours.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Copied because SDL may free the hint's string once the hint is changed below.
    const std::string before = driver ? driver : "";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The dummy driver offers itself only when named, over the environment's choice too.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const int init = SDL_VideoInit("dummy");
    // Put back before the result is asserted, so a failed start does not leave the dummy driver
    // forced on later tests.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, before.empty() ? nullptr : before.c_str(),
                            SDL_HINT_OVERRIDE);
    ASSERT_EQ(init, 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The renderers and textures live in this inner block so that they are gone before the
        // window is destroyed and video is shut down.
        auto win = SdlRenderer::ForWindow(window, false);
        auto offscreen = SdlRenderer::Offscreen(64, 64);
        ASSERT_TRUE(win);
        ASSERT_TRUE(offscreen);
        // The painter holds a reference to this counter, so it is declared before the texture that
        // keeps the painter and outlives it.
        int strokes = 0;
        auto painted = std::make_shared<Texture>("painted", 8, 8);
        painted->SetPainter([&strokes](Texture& t) {
            ++strokes;
            t.Fill(Color(1, 0, 0, 1));
        });
        auto byHand = std::make_shared<Texture>("by hand", 8, 8);
        byHand->Fill(Color(0, 1, 0, 1));

        struct Case {
            const char* name;
            Renderer* target;
            std::shared_ptr<Texture> texture;
            bool keepsPixels;
        };
        // The order matters for the stroke count: the window leaves the painted picture without
        // pixels, so the off-screen target has to have it painted again.
        const Case cases[] = {
            {"window, painted", win.get(), painted, false},
            {"window, by hand", win.get(), byHand, true},
            {"off-screen, painted", offscreen.get(), painted, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The second frame draws an unchanged picture, for the window one whose pixels are
            // already gone.
            for (int frame = 0; frame < 2; ++frame) {
                c.target->Begin(64, 64, Color::Black());
                Square(*c.target, c.texture.get(), 0, 0, 64, Color::White());
                c.target->End();
                EXPECT_EQ(c.texture->hasPixels(), c.keepsPixels) << "frame " << frame;
            }
        }
        // The painted picture is drawn four times, two frames on each target, yet the painter runs
        // once per target.
        EXPECT_EQ(strokes, 2) << "once for the window, once more for the off-screen target";
        EXPECT_EQ(Bytes(offscreen->ReadPixel(30, 30)), (Rgba{255, 0, 0, 255}));
    }
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

}  // namespace
