#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

class ImageTest : public UiTest {
protected:
    // An image of 400x200 canvas units centred on a 1080x1920 screen: window x 340..740, y 860..1060.
    Image* MakeSubject() { return MakeImage(nullptr, "img", {400, 200}); }

    const NullRenderer::DrawCall& OnlyCall(const NullRenderer& r) {
        EXPECT_EQ(r.calls().size(), 1u);
        return r.calls().front();
    }
};

void ExpectBounds(const Rect& actual, Rect expected, float eps = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.w, expected.w, eps);
    EXPECT_NEAR(actual.h, expected.h, eps);
}

TEST_F(ImageTest, WithoutSpriteDrawsAPlainColourQuadOverItsRect) {
    Image* img = MakeSubject();
    img->color = Color(0.2f, 0.4f, 0.6f, 1);
    NullRenderer r = DrawCanvas();
    const auto& call = OnlyCall(r);
    EXPECT_EQ(call.textureId, 0u);
    EXPECT_EQ(call.vertexCount, 4);
    EXPECT_EQ(call.indexCount, 6);
    ExpectBounds(call.bounds, {340, 860, 400, 200});
    EXPECT_EQ(call.color, Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(ImageTest, SimpleSpriteMapsItsTextureRegion) {
    Image* img = MakeSubject();
    auto tex = std::make_shared<Texture>("sheet", 100, 100);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    sprite->rect = {10, 20, 30, 40};
    img->sprite = sprite;
    NullRenderer r = DrawCanvas();
    const auto& call = OnlyCall(r);
    EXPECT_EQ(call.textureId, tex->id());
    // The top-left window corner shows the region's top-left texel, the bottom-right its bottom-right.
    for (const auto& v : call.vertices) {
        bool left = v.pos.x < 540, top = v.pos.y < 960;
        EXPECT_NEAR(v.uv.x, left ? 0.1f : 0.4f, 1e-5f);
        EXPECT_NEAR(v.uv.y, top ? 0.2f : 0.6f, 1e-5f);
    }
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    Image* img = MakeImage(nullptr, "img", {400, 400});
    img->sprite = SolidSprite("wide", 200, 100);
    img->preserveAspect = true;
    NullRenderer r = DrawCanvas();
    ExpectBounds(OnlyCall(r).bounds, {340, 860, 400, 200});  // full width, half height, centred
}

TEST_F(ImageTest, ColourIsTheEffectiveColour) {
    Image* img = MakeSubject();
    img->color = Color(1, 0.5f, 1, 1);
    img->tint = Color(0.5f, 1, 1, 1);
    img->node().AddComponent<CanvasGroup>()->alpha = 0.25f;
    NullRenderer r = DrawCanvas();
    EXPECT_EQ(OnlyCall(r).color, img->effectiveColor());
    EXPECT_EQ(img->effectiveColor(), Color(0.5f, 0.5f, 1, 0.25f));
}

struct LinearFillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Rect bounds;  // window pixels; w == 0 for nothing drawn
};

class LinearFillTest : public ImageTest, public ::testing::WithParamInterface<LinearFillCase> {};

TEST_P(LinearFillTest, FillAmountCutsTheQuad) {
    const auto& c = GetParam();
    Image* img = MakeSubject();
    img->sprite = SolidSprite("bar", 40, 20);
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    NullRenderer r = DrawCanvas();
    if (c.bounds.w == 0) {
        EXPECT_TRUE(r.calls().empty());
        return;
    }
    const auto& call = OnlyCall(r);
    ExpectBounds(call.bounds, c.bounds);
    // The texture is cut with the geometry, not squeezed into it.
    float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
    for (const auto& v : call.vertices) {
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
        vMin = std::min(vMin, v.uv.y);
        vMax = std::max(vMax, v.uv.y);
    }
    EXPECT_NEAR(uMax - uMin, c.bounds.w / 400, 1e-4f);
    EXPECT_NEAR(vMax - vMin, c.bounds.h / 200, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, LinearFillTest,
    ::testing::Values(LinearFillCase{"empty", FillMethod::Horizontal, 0, 0, {0, 0, 0, 0}},
                      LinearFillCase{"negative", FillMethod::Horizontal, 0, -0.5f, {0, 0, 0, 0}},
                      LinearFillCase{"quarterFromLeft", FillMethod::Horizontal, 0, 0.25f, {340, 860, 100, 200}},
                      LinearFillCase{"quarterFromRight", FillMethod::Horizontal, 1, 0.25f, {640, 860, 100, 200}},
                      LinearFillCase{"halfFromBottom", FillMethod::Vertical, 0, 0.5f, {340, 960, 400, 100}},
                      LinearFillCase{"halfFromTop", FillMethod::Vertical, 1, 0.5f, {340, 860, 400, 100}},
                      LinearFillCase{"overFull", FillMethod::Horizontal, 0, 1.5f, {340, 860, 400, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// Area of the triangles of a fan call: the recording keeps the vertices, and a radial fill
// draws its fan as centre first, then the outline in order.
float FanArea(const NullRenderer::DrawCall& call) {
    float sum = 0;
    const auto& v = call.vertices;
    for (size_t i = 2; i < v.size(); ++i) {
        Vec2 a = v[i - 1].pos - v[0].pos, b = v[i].pos - v[0].pos;
        sum += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    return sum;
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheRect) {
    Image* img = MakeSubject();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    const float whole = 400 * 200;
    // Multiples of an eighth reach the rectangle's corners or edge middles, where the share of
    // the area equals the fill amount exactly.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f}) {
        img->fillAmount = amount;
        NullRenderer r = DrawCanvas();
        ASSERT_EQ(r.calls().size(), 1u) << amount;
        EXPECT_NEAR(FanArea(r.calls()[0]), amount * whole, whole * 1e-4f) << amount;
    }
    img->fillAmount = 0.05f;
    NullRenderer small = DrawCanvas();
    ASSERT_EQ(small.calls().size(), 1u);
    float a = FanArea(small.calls()[0]);
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 0.125f * whole);
}

TEST_F(ImageTest, RadialFillStartsAtItsOriginAndTurnsItsWay) {
    Image* img = MakeSubject();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = 0.25f;
    img->fillOrigin = 0;  // bottom
    img->fillClockwise = true;
    // Clockwise from the bottom, a quarter covers the bottom-left quadrant (window y grows down).
    ExpectBounds(OnlyCall(DrawCanvas()).bounds, {340, 960, 200, 100});
    img->fillClockwise = false;
    ExpectBounds(OnlyCall(DrawCanvas()).bounds, {540, 960, 200, 100});
    img->fillOrigin = 2;  // top, counter-clockwise: the top-left quadrant
    ExpectBounds(OnlyCall(DrawCanvas()).bounds, {340, 860, 200, 100});
    img->fillAmount = 1;
    ExpectBounds(OnlyCall(DrawCanvas()).bounds, {340, 860, 400, 200});
}

TEST_F(ImageTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    Image* img = MakeSubject();
    auto tex = std::make_shared<Texture>("frame", 30, 30);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    sprite->rect = {0, 0, 30, 30};
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 10;
    img->sprite = sprite;
    img->type = ImageType::Sliced;

    NullRenderer r = DrawCanvas();
    const auto& call = OnlyCall(r);
    EXPECT_EQ(call.indexCount, 9 * 6);
    ExpectBounds(call.bounds, {340, 860, 400, 200});
    // Corner quads stay 10 units (= 10 pixels at 100 pixels per unit) with a third of the texture.
    int corners = 0;
    for (size_t q = 0; q + 3 < call.vertices.size(); q += 4) {
        const auto& tl = call.vertices[q];
        const auto& br = call.vertices[q + 2];
        float w = br.pos.x - tl.pos.x, h = br.pos.y - tl.pos.y;
        if (std::fabs(w - 10) < 1e-3f && std::fabs(h - 10) < 1e-3f) {
            ++corners;
            EXPECT_NEAR(br.uv.x - tl.uv.x, 1.0f / 3, 1e-5f);
            EXPECT_NEAR(br.uv.y - tl.uv.y, 1.0f / 3, 1e-5f);
        }
    }
    EXPECT_EQ(corners, 4);

    // Borders are sprite pixels scaled by 100 / pixelsPerUnit: at 50 pixels a unit they double.
    auto big = std::make_shared<Sprite>(*sprite);
    big->pixelsPerUnit = 50;
    img->sprite = big;
    NullRenderer r2 = DrawCanvas();
    const auto& call2 = OnlyCall(r2);
    EXPECT_NEAR(call2.vertices[2].pos.x - call2.vertices[0].pos.x, 20, 1e-3f);
}

TEST_F(ImageTest, SlicedSmallerThanItsBordersShrinksThem) {
    Image* img = MakeImage(nullptr, "img", {15, 200});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>("frame", 30, 30);
    sprite->rect = {0, 0, 30, 30};
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 10;
    img->sprite = sprite;
    img->type = ImageType::Sliced;
    NullRenderer r = DrawCanvas();
    const auto& call = OnlyCall(r);
    // Two columns of 7.5 and no middle column: six quads, never overlapping or inverted. The
    // pieces meet on whole pixels, so each edge lies within half a pixel of its exact place.
    EXPECT_EQ(call.indexCount, 6 * 6);
    ExpectBounds(call.bounds, {532.5f, 860, 15, 200}, 0.5f);
    for (size_t q = 0; q + 3 < call.vertices.size(); q += 4) {
        float w = call.vertices[q + 1].pos.x - call.vertices[q].pos.x;
        EXPECT_GT(w, 0) << "never inverted";
        EXPECT_NEAR(w, 7.5f, 0.5f + 1e-3f);
        EXPECT_EQ(w, std::round(w)) << "whole pixels";
    }
}

}  // namespace
