/*
 * Checks the software painter by drawing shapes on a small transparent canvas and reading single
 * pixels back. Coverage at a shape's edge ends up in the pixel's alpha, so most checks compare
 * alpha with the share of the pixel that the shape covers. Tests that draw several shapes wipe the
 * canvas in between, since what is already there is blended with. The last test leaves shapes
 * aside and compares the blend itself, byte for byte, with a plain reference formula.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/painter.h"
#include "platform/render/texture.h"

using namespace brindle;

namespace {

class PainterTest : public ::testing::Test {
protected:
    // The texture must stay declared before the painter, which is built from it: members are
    // initialised in order of declaration.
    Texture tex{"canvas", 32, 32};
    Painter paint{tex};
    float Alpha(int x, int y) const { return tex.GetPixel(x, y).a; }
};

TEST_F(PainterTest, FilledCircleCoversItsCentreNotItsCornersWithSoftEdges) {
    paint.FillCircle({16, 16}, 9.75f, Color(1, 0, 0, 1));
    EXPECT_EQ(tex.GetPixel(16, 16), Color(1, 0, 0, 1));
    EXPECT_EQ(Alpha(0, 0), 0);
    EXPECT_EQ(Alpha(31, 31), 0);
    EXPECT_EQ(Alpha(16, 3), 0) << "beyond the radius";
    // Pixel 25's centre is 9.5 from the circle's centre: 0.25 inside the edge, so 3/4 covered.
    EXPECT_NEAR(Alpha(25, 16), 0.75f, 0.02f);
    EXPECT_EQ(tex.GetPixel(25, 16).r, 1) << "partly covered pixels keep the colour, not a darker one";
    // The anti-aliased rim is partial all around, not only on the axes.
    int partial = 0;
    // The outline is about 2 x pi x 9.75 = 61 pixels long, so more than 40 partial pixels means
    // that most of the rim is soft.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) partial += Alpha(x, y) > 0 && Alpha(x, y) < 1;
    EXPECT_GT(partial, 40);
}

TEST_F(PainterTest, RectanglesAndRoundedCorners) {
    // The rectangle spans x 4.5 to 14.5 and y 4 to 12: columns 4 and 14 are half covered and row
    // 12 is the first one outside.
    paint.FillRect({4.5f, 4, 10, 8}, Color(0, 0, 1, 1));
    EXPECT_EQ(Alpha(8, 8), 1);
    EXPECT_NEAR(Alpha(4, 8), 0.5f, 0.01f) << "a half-covered column";
    EXPECT_NEAR(Alpha(14, 8), 0.5f, 0.01f);
    EXPECT_EQ(Alpha(8, 12), 0);

    tex.Fill(Color::Clear());
    // The corner's arc is centred on (10, 10). The centre of pixel (0, 0) is about 13.4 away from
    // it, beyond the radius of 10.
    paint.FillRoundedRect({0, 0, 32, 32}, 10, Color::White());
    EXPECT_EQ(Alpha(0, 0), 0) << "rounded corner left out";
    EXPECT_EQ(Alpha(0, 16), 1) << "straight edge filled to the border";
    EXPECT_EQ(Alpha(16, 16), 1);
    EXPECT_EQ(Alpha(31, 31), 0);

    tex.Fill(Color::Clear());
    // A width of 2 centred on the line x = 4 covers x 3 to 5, so column 4 is fully covered.
    paint.StrokeRect({4, 4, 24, 24}, 2, Color::White());
    EXPECT_EQ(Alpha(4, 16), 1) << "stroke centred on the outline";
    EXPECT_EQ(Alpha(16, 16), 0) << "the inside is not filled";
}

TEST_F(PainterTest, ConcavePolygonsFollowTheFillRule) {
    // A five-pointed star drawn in one stroke: its middle winds twice.
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        // Starting at -90 degrees puts the first point at (16, 1). Five steps of 144 degrees make
        // 720, two full turns, which is what winds the middle twice.
        float a = (-90 + i * 144) * kDeg2Rad;
        star.push_back({16 + 15 * std::cos(a), 16 + 15 * std::sin(a)});
    }
    // Non-zero fills wherever the winding is not 0, so the middle with its winding of 2 is filled;
    // even-odd below leaves it open because 2 is even.
    paint.FillPolygon(star, Color::White(), FillRule::NonZero);
    EXPECT_EQ(Alpha(16, 16), 1);
    EXPECT_EQ(Alpha(16, 6), 1) << "the top point";
    EXPECT_EQ(Alpha(1, 30), 0);

    tex.Fill(Color::Clear());
    paint.FillPolygon(star, Color::White(), FillRule::EvenOdd);
    EXPECT_EQ(Alpha(16, 16), 0) << "even-odd leaves the middle open";
    // The star's points are wound only once, so both rules fill them.
    EXPECT_EQ(Alpha(16, 6), 1);

    // A U shape: the notch between its arms stays empty with either rule.
    tex.Fill(Color::Clear());
    // The arms span x 2 to 10 and 22 to 30 and the base y 20 to 30, so (16, 10) is in the notch
    // and (16, 25) in the base.
    paint.FillPolygon({{2, 2}, {10, 2}, {10, 20}, {22, 20}, {22, 2}, {30, 2}, {30, 30}, {2, 30}},
                      Color::White());
    EXPECT_EQ(Alpha(16, 10), 0);
    EXPECT_EQ(Alpha(5, 10), 1);
    EXPECT_EQ(Alpha(16, 25), 1);
    // A slanted edge gets partial coverage.
    tex.Fill(Color::Clear());
    paint.FillPolygon({{0, 0}, {32, 0}, {0, 32}}, Color::White());
    // The slanted edge is the line x + y = 32, and the pixel's centre (15.5, 16.5) lies exactly on
    // it.
    EXPECT_NEAR(Alpha(15, 16), 0.5f, 0.05f) << "the diagonal cuts this pixel in half";
    EXPECT_EQ(Alpha(2, 2), 1);
    EXPECT_EQ(Alpha(30, 30), 0);
}

TEST_F(PainterTest, LinesHaveTheirWidthAndDegenerateInputDrawsNothing) {
    // Width 4 around y = 16 covers y 14 to 18, so rows 15 and 17 are full while 12 and 20 stay
    // empty.
    paint.Line({4, 16}, {28, 16}, 4, Color::White());
    EXPECT_EQ(Alpha(16, 15), 1);
    EXPECT_EQ(Alpha(16, 17), 1);
    EXPECT_EQ(Alpha(16, 12), 0);
    EXPECT_EQ(Alpha(16, 20), 0);
    // Round caps reach half the width past the ends.
    EXPECT_GT(Alpha(2, 16), 0.5f);
    // The cap ends at x = 4 - 2 = 2, so column 0 is out of its reach.
    EXPECT_EQ(Alpha(0, 16), 0);

    // The copy keeps the pixels as they are now, with the line on them, so a change to any byte by
    // the calls below would show.
    Texture before = tex;
    paint.Line({0, 0}, {30, 30}, 0, Color::White());
    paint.FillCircle({10, 10}, -3, Color::White());
    // Two points enclose no area, and one vertex that is not a number drops the whole polygon
    // rather than just that corner.
    paint.FillPolygon({{1, 1}, {5, 5}}, Color::White());
    paint.FillPolygon({{1, 1}, {std::nanf(""), 5}, {9, 1}}, Color::White());
    paint.FillRect({-100, -100, 50, 50}, Color::White());  // wholly outside
    EXPECT_EQ(tex.pixels(), before.pixels());
    paint.FillCircle({0, 0}, 1e6f, Color(0, 1, 0, 1));  // larger than the texture: clipped, not a crash
    EXPECT_EQ(tex.GetPixel(31, 31), Color(0, 1, 0, 1));
    // Converting a float this large to int is undefined in C++, so the edges have to be limited
    // before any conversion.
    paint.FillRect({-1e20f, -1e20f, 2e20f, 2e20f}, Color(0, 0, 1, 1));  // beyond the int range
    EXPECT_EQ(tex.GetPixel(0, 0), Color(0, 0, 1, 1));
}

TEST_F(PainterTest, BlendingAndGradients) {
    tex.Fill(Color(0, 0, 1, 1));
    // Half-transparent red over opaque blue gives red 1 x 0.5 and blue 1 x 0.5, while alpha is 0.5
    // + 1 x 0.5 = 1.
    paint.FillRect({0, 0, 32, 32}, Color(1, 0, 0, 0.5f));
    Color c = tex.GetPixel(10, 10);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_EQ(c.a, 1);

    // Over a transparent pixel the colour stays pure and only the alpha is partial.
    tex.Fill(Color::Clear());
    // The colour is divided by the resulting alpha, 1 x 0.5 / 0.5 = 1, so nothing of the empty
    // pixel darkens it.
    paint.FillRect({0, 0, 32, 32}, Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(tex.GetPixel(3, 3).r, 1.0f, 0.01f);
    EXPECT_NEAR(tex.GetPixel(3, 3).a, 0.5f, 0.01f);

    paint.VerticalGradient({0, 0, 32, 32}, Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    // Pixel centres lie half a pixel in, so the first row is 0.5 / 32 of the way down and not
    // quite pure red.
    EXPECT_GT(tex.GetPixel(16, 0).r, 0.95f);
    EXPECT_GT(tex.GetPixel(16, 31).b, 0.95f);
    EXPECT_NEAR(tex.GetPixel(16, 16).r, 0.5f, 0.05f);
    // Green is 1 at both ends, so red alone tells how far the gradient has run from left to right.
    paint.HorizontalGradient({0, 0, 32, 32}, Color(0, 1, 0, 1), Color(1, 1, 1, 1));
    EXPECT_LT(tex.GetPixel(0, 16).r, 0.05f);
    EXPECT_GT(tex.GetPixel(31, 16).r, 0.95f);
}

TEST_F(PainterTest, DropShadowAndRadialGradientFadeOut) {
    // The left edge at x = 8.5 runs through the centres of column 8.
    paint.DropShadow({8.5f, 8, 16, 16}, 2, 4, Color(0, 0, 0, 0.8f));
    EXPECT_NEAR(Alpha(16, 16), 0.8f, 0.01f);
    EXPECT_NEAR(Alpha(8, 16), 0.4f, 0.02f) << "half strength on the outline";
    EXPECT_LT(Alpha(5, 16), Alpha(8, 16));
    // This pixel's centre is 7 pixels outside the left edge, where the shadow must have faded out
    // completely.
    EXPECT_EQ(Alpha(1, 16), 0);

    tex.Fill(Color::Clear());
    paint.RadialGradient({16, 16}, 12, Color::White(), Color::White().WithAlpha(0));
    EXPECT_GT(Alpha(16, 16), 0.9f);
    // The two pixel centres are about 10.5 and 4.5 from the middle, both inside the radius of 12,
    // so the farther one must be fainter.
    EXPECT_LT(Alpha(26, 16), Alpha(20, 16));
    EXPECT_EQ(Alpha(0, 0), 0);
}

TEST_F(PainterTest, EachShapeMovesTheTextureVersionSoBackEndsReupload) {
    const uint32_t v0 = tex.version();
    paint.FillCircle({16, 16}, 5, Color::White());
    const uint32_t v1 = tex.version();
    EXPECT_GT(v1, v0);
    paint.FillPolygon({{0, 0}, {10, 0}, {0, 10}}, Color::White());
    EXPECT_GT(tex.version(), v1);
    // The circle alone covers about 79 pixels, so a bump per pixel would go far past this limit.
    EXPECT_LT(tex.version() - v0, 10u) << "one bump per shape, not one per pixel";
}

}  // namespace

// The blend every shape goes through, written out as the straight-alpha "over" it must stay:
// its shortcuts (an opaque full cover, a transparent destination) must give these very bytes.
TEST(PainterBlend, EveryShortcutGivesTheBytesOfTheFullFormula) {
    // The source weighs its alpha times coverage, the destination what is left of its own alpha.
    // Opaque blue under red at coverage 0.5 gives sa = 0.5, keep = 0.5 and oa = 1, so red and blue
    // both come out at 0.5.
    auto reference = [](const uint8_t in[4], Color c, float coverage, uint8_t out[4]) {
        std::copy(in, in + 4, out);
        const float sa = mathf::Clamp01(c.a * coverage);
        // Comparisons with NaN are false, so this form also returns for a NaN weight, which "sa <=
        // 0" would let through. Past this line oa is above 0, so the divisions are defined.
        if (!(sa > 0)) return;
        const Color d = Texture::FromBytes(in);
        const float keep = d.a * (1 - sa);
        const float oa = sa + keep;
        out[0] = Texture::ToByte((c.r * sa + d.r * keep) / oa);
        out[1] = Texture::ToByte((c.g * sa + d.g * keep) / oa);
        out[2] = Texture::ToByte((c.b * sa + d.b * keep) / oa);
        out[3] = Texture::ToByte(oa);
    };
    // The second destination is transparent but still holds colour bytes, which must not leak into
    // the result. Alphas 1 and 254 sit right next to the cases that a shortcut may take.
    const uint8_t destinations[][4] = {{0, 0, 0, 0},       {200, 10, 90, 0}, {255, 255, 255, 255},
                                       {12, 200, 99, 128}, {3, 7, 250, 1},   {77, 77, 77, 254}};
    // Some colours lie outside 0 to 1 on purpose. Alpha 2 at coverage 0.5 still weighs 1, because
    // the product is clamped and not the alpha.
    const Color colours[] = {Color(1, 0, 0, 1),
                             Color(0.2f, 0.6f, 0.9f, 1),
                             Color(0.3f, 0.3f, 0.1f, 0.5f),
                             Color(0.999f, 0.001f, 0.5f, 0.01f),
                             Color(1.5f, -0.2f, 0.5f, 1),
                             Color(0.4f, 0.5f, 0.6f, 2.0f),
                             Color(std::nanf(""), 0.5f, 0.5f, 1)};
    const float coverages[] = {0, 0.001f, 0.25f, 0.5f, 0.75f, 0.999f, 1, 1.5f, std::nanf("")};
    for (const auto& d : destinations)
        for (Color c : colours)
            for (float cov : coverages) {
                // A new texture for each of the 6 x 7 x 9 = 378 combinations keeps one result from
                // becoming the next one's destination.
                Texture one("one", 1, 1);
                std::copy(d, d + 4, one.MutablePixels().data());
                Painter(one).Blend(0, 0, c, cov);
                uint8_t want[4];
                reference(d, c, cov, want);
                const auto& got = one.pixels();
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(got[k], want[k])
                        << "channel " << k << " of dest " << int(d[0]) << "," << int(d[1]) << "," << int(d[2])
                        << "," << int(d[3]) << " colour " << c.r << "," << c.g << "," << c.b << "," << c.a
                        << " coverage " << cov;
            }
}
