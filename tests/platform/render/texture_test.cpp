/*
 * Exercises the in-memory pixels, identity and lifetime of Texture, its decoding of image bytes,
 * and the size Sprite derives from a texture. The decoding test makes its own input: an offscreen
 * renderer saves a small PNG, which is read back whole and then damaged in different ways.
 * Captured log text outlives a single call, so tests clear it before provoking a message they look
 * for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "render_fixture.h"

using namespace brindle;

namespace {

TEST(TextureTest, PixelsAreRgbaRowsFromTheTopAndOutsideIsSafe) {
    Texture t("t", 3, 2);
    EXPECT_EQ(t.pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    t.SetPixel(2, 1, Color(1, 0.5f, 0, 1));
    // Rows are packed without padding: (1 * 3 + 2) * 4 = 20, the start of the last pixel in the 24
    // bytes.
    const uint8_t* p = &t.pixels()[(1 * 3 + 2) * 4];
    EXPECT_EQ(p[0], 255);
    // 0.5 * 255 is 127.5, so channels are rounded rather than cut down to 127.
    EXPECT_EQ(p[1], 128);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 255);
    const uint32_t v = t.version();
    // x = 3 and y = 2 equal the width and height, the first positions past each edge.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -5}}) {
        t.SetPixel(x, y, Color::White());
        EXPECT_EQ(t.GetPixel(x, y), Color::Clear());
    }
    EXPECT_EQ(t.version(), v) << "writes outside change nothing";
    t.Fill(Color(2, -1, 0.25f, 1));  // out-of-range channels clamp
    // 0.25 * 255 = 63.75 is stored as 64, so the value read back is 64/255 and not exactly 0.25.
    EXPECT_EQ(t.GetPixel(1, 1), Color(1, 0, 64 / 255.0f, 1));
}

TEST(TextureTest, CopiesAreNewPicturesWithTheirOwnIds) {
    Texture a("a", 2, 2);
    a.Fill(Color(1, 0, 0, 1));
    Texture b = a;
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a.pixels(), b.pixels());
    // The token must outlive both a change to b's pixels and b's use as the source of an
    // assignment.
    auto watch = b.lifeToken();
    b.Fill(Color(0, 1, 0, 1));
    EXPECT_EQ(a.GetPixel(0, 0), Color(1, 0, 0, 1));
    const uint64_t id = a.id();
    const uint32_t version = a.version();
    a = b;
    EXPECT_EQ(a.id(), id) << "assignment keeps identity and moves the version";
    EXPECT_GT(a.version(), version);
    EXPECT_EQ(a.GetPixel(0, 0), Color(0, 1, 0, 1));
    EXPECT_FALSE(watch.expired());
}

TEST(TextureTest, ImpossibleSizesAreClampedWithAnError) {
    Log::ClearCapture();
    Texture neg("neg", -4, 3);
    EXPECT_EQ(neg.width(), 0);
    EXPECT_TRUE(neg.pixels().empty());
    EXPECT_TRUE(Log::Contains("Texture 'neg'"));
    std::weak_ptr<const void> token;
    {
        Texture temp("temp", 1, 1);
        // A weak pointer watches the texture without keeping it alive, so it expires when temp
        // leaves the block.
        token = temp.lifeToken();
        EXPECT_FALSE(token.expired());
    }
    EXPECT_TRUE(token.expired());
}

TEST(TextureTest, DecodesImageBytesAndRejectsGarbage) {
    auto out = SdlRenderer::Offscreen(6, 4);
    ASSERT_TRUE(out);
    out->Begin(6, 4, Color(0, 0, 1, 1));
    out->End();
    const auto file = brindle::test::TestFolder() / "blue.png";
    ASSERT_TRUE(out->SavePng(file.string()));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    TextureRef t = Texture::FromImageBytes("downloaded", bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    EXPECT_EQ(t->GetPixel(5, 3), Color(0, 0, 1, 1));
    EXPECT_EQ(t->name(), "downloaded");

    Log::ClearCapture();
    EXPECT_EQ(Texture::FromImageBytes("junk", {1, 2, 3, 4, 5}), nullptr);
    EXPECT_EQ(Texture::FromImageBytes("none", {}), nullptr);
    EXPECT_TRUE(Log::Contains("Texture 'junk': cannot decode image"));
    EXPECT_TRUE(Log::Contains("Texture 'none': no image bytes"));
    // A header announcing a huge picture is refused before anything is decoded.
    std::vector<uint8_t> huge = bytes;
    // In a PNG the width is a big-endian number at bytes 16 to 19, so 00 00 00 06 becomes 7f 00 00
    // 06, which is 2130706438.
    huge[16] = 0x7f;  // width ~2 billion
    Log::ClearCapture();
    EXPECT_EQ(Texture::FromImageBytes("huge", huge), nullptr);
    EXPECT_TRUE(Log::Contains("Texture 'huge': image 2130706438x4 is larger than 8192"));
    // A truncated file is refused, not half-read.
    bytes.resize(bytes.size() / 2);
    EXPECT_EQ(Texture::FromImageBytes("cut", bytes), nullptr);
}

TEST(SpriteTest, WholeCoversTheTextureAndGuardsItsScale) {
    auto tex = std::make_shared<Texture>("tex", 50, 20);
    SpriteRef s = Sprite::Whole("s", tex, 10, {0, 1});
    EXPECT_EQ(s->rect, (Rect{0, 0, 50, 20}));
    EXPECT_EQ(s->worldSize(), Vec2(5, 2));
    EXPECT_EQ(s->pivot, Vec2(0, 1));
    EXPECT_EQ(s->texture, tex);

    Log::ClearCapture();
    SpriteRef bad = Sprite::Whole("bad", tex, 0);
    // A scale of zero cannot divide the pixel size, so 100 takes its place and the log says so.
    EXPECT_FLOAT_EQ(bad->pixelsPerUnit, 100);
    EXPECT_TRUE(Log::Contains("pixels per unit"));
    SpriteRef none = Sprite::Whole("none", nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->worldSize(), Vec2(0, 0));
}

}  // namespace
