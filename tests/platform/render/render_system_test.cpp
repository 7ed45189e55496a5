/*
 * Checks the whole way from scene to picture: which sprites are drawn, in what order, where they
 * land, and how effects, cameras, screen layers and screenshots behave. Most tests place sprites
 * through the shared fixture, render into a renderer that only records its draw calls, and then
 * read the calls back; textures carry the sprite's name, so a call shows where it came from. Tests
 * about real pixels use an offscreen software renderer or a saved image instead. At 100 pixels a
 * unit with the origin at window (500, 500), expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>


#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/render/art_book.h"
#include "platform/render/sdl_renderer.h"
#include "render_fixture.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// Lists the calls in drawing order. A call without a texture has an empty name and is written as a
// colour, so that it stands out in a failed comparison.
std::vector<std::string> DrawnTextures(const NullRenderer& r) {
    std::vector<std::string> out;
    for (const auto& c : r.calls()) out.push_back(c.texture.empty() ? "<colour>" : c.texture);
    return out;
}

using RenderSystemTest = RenderFixture;

TEST_F(RenderSystemTest, SpritesDrawBySortingLayerThenOrderThenHierarchy) {
    // Roots in order a, b, c; d is a child of a, created last but earlier in the hierarchy than b.
    SpriteRenderer* a = AddSprite("a", {0, 0});
    SpriteRenderer* b = AddSprite("b", {0, 0});
    SpriteRenderer* c = AddSprite("c", {0, 0});
    SpriteRenderer* d = AddSprite("d", {0, 0}, 100, 100, &a->node());
    a->sortingLayer = 1;
    b->sortingOrder = 5;
    c->sortingOrder = -1;
    d->sortingOrder = 5;
    // Layer 0 comes first: c with order -1, then d and b, which tie at 5 and fall back to the
    // hierarchy, where d as a child of a precedes b. Then a follows, on layer 1.
    Render();
    EXPECT_EQ(DrawnTextures(null), (std::vector<std::string>{"c", "d", "b", "a"}));

    // Changing the keys re-sorts on the next frame; a higher layer beats any order.
    c->sortingLayer = 2;
    // Even at order -100, a stays behind d and b, because its layer 1 is compared before any
    // order.
    a->sortingOrder = -100;
    Render();
    EXPECT_EQ(DrawnTextures(null), (std::vector<std::string>{"d", "b", "a", "c"}));
}

TEST_F(RenderSystemTest, OnlyActiveEnabledSpritesWithASpriteAreDrawn) {
    SpriteRenderer* shown = AddSprite("shown", {0, 0});
    SpriteRenderer* disabled = AddSprite("disabled", {0, 0});
    SpriteRenderer* inactive = AddSprite("inactive", {0, 0});
    // This node is active itself, but an inactive parent must hide it too.
    SpriteRenderer* parentOff = AddSprite("child", {0, 0}, 100, 100, &inactive->node());
    SpriteRenderer* empty = AddSprite("empty", {0, 0});
    SpriteRenderer* invisible = AddSprite("invisible", {0, 0});
    disabled->SetEnabled(false);
    inactive->node().SetActive(false);
    empty->sprite = nullptr;
    // An alpha of 0 leaves nothing to see, so no draw call may be spent on it.
    invisible->color = Color::White().WithAlpha(0);
    (void)parentOff;
    (void)shown;
    Render();
    EXPECT_EQ(DrawnTextures(null), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderSystemTest, SpriteQuadLandsInWindowPixelsWithYDown) {
    // 1 x 1 unit sprite at (2, 3): 100 px square centred at window (700, 200).
    SpriteRenderer* sr = AddSprite("s", {2, 3});
    sr->color = Color(1, 0.5f, 0, 0.75f);
    Render();
    ASSERT_EQ(null.calls().size(), 1u);
    const auto& call = null.calls()[0];
    // The sprite's centre is at x = 500 + 2 x 100 = 700 and y = 500 - 3 x 100 = 200, as window y
    // grows downwards; half of its 100 pixels goes to each side.
    EXPECT_NEAR(call.bounds.x, 650, 1e-3f);
    EXPECT_NEAR(call.bounds.y, 150, 1e-3f);
    EXPECT_NEAR(call.bounds.w, 100, 1e-3f);
    EXPECT_NEAR(call.bounds.h, 100, 1e-3f);
    EXPECT_EQ(call.color, sr->color);
    EXPECT_EQ(call.vertexCount, 4);
    EXPECT_EQ(call.indexCount, 6);
    // The picture's top row (v = 0) is at the top of the window quad.
    for (const Vertex& v : call.vertices) EXPECT_NEAR(v.uv.y, v.pos.y < 200 ? 0.0f : 1.0f, 1e-5f);

    // Rotation, scale and the pivot come from the node and the sprite.
    sr->transform().SetLocalScale(Vec3{2, 1, 1});
    // The pivot is changed on a copy, which then replaces the sprite as a whole.
    auto pivoted = std::make_shared<Sprite>(*sr->sprite);
    pivoted->pivot = {0, 0};
    sr->sprite = pivoted;
    Render();
    // Each render records its calls afresh, so the call has to be fetched again rather than read
    // through the earlier reference.
    const auto& moved = null.calls()[0];
    // With the pivot at the bottom left and a doubled width, the quad spans x 700 to 900 and y 100
    // to 200.
    EXPECT_NEAR(moved.bounds.x, 700, 1e-3f) << "bottom-left pivot sits at the node";
    EXPECT_NEAR(moved.bounds.yMax(), 200, 1e-3f);
    EXPECT_NEAR(moved.bounds.w, 200, 1e-3f);
    EXPECT_NEAR(moved.bounds.h, 100, 1e-3f);
}

TEST_F(RenderSystemTest, OffScreenSpritesAreCulledAndEdgeSpritesKept) {
    AddSprite("far", {100, 0});
    AddSprite("below", {0, -5.6f});  // its top edge at -5.1, under the view's bottom at -5
    AddSprite("edge", {5.4f, 0});    // half a unit wide on each side: 0.1 of it is inside
    AddSprite("centre", {0, 0});
    Render();
    // Both kept sprites share layer and order, so the order in which their nodes were created
    // decides.
    EXPECT_EQ(DrawnTextures(null), (std::vector<std::string>{"edge", "centre"}));
    EXPECT_EQ(system.lastDrawnCount(), 2);
    EXPECT_EQ(system.lastCulledCount(), 2);

    // Moving the camera brings the far sprite into view.
    cameraNode->transform().SetPosition({100, 0, -10});
    Render();
    EXPECT_EQ(DrawnTextures(null), (std::vector<std::string>{"far"}));
}

TEST_F(RenderSystemTest, RevealBottomDrawsThatFractionFromTheBottomUp) {
    SpriteRenderer* sr = AddSprite("tower", {0, 0}, 100, 200);
    Render();
    // The rectangle is copied because the next render replaces the recorded calls.
    const Rect full = null.calls().at(0).bounds;
    ASSERT_NEAR(full.h, 200, 1e-3f);

    sr->effect = MaterialEffect::RevealBottom;
    sr->materialParam = 0.5f;
    Render();
    ASSERT_EQ(null.calls().size(), 1u);
    // The full quad spans y 400 to 600. Showing half of it from the bottom leaves 500 to 600, so
    // only the top edge moves.
    const auto& half = null.calls()[0];
    EXPECT_NEAR(half.bounds.h, 100, 1e-3f);
    EXPECT_NEAR(half.bounds.yMax(), full.yMax(), 1e-3f) << "the bottom stays where it was";
    EXPECT_NEAR(half.bounds.w, 100, 1e-3f);
    // Texture rows are cut the same way: the lower half of the picture, not a squashed whole.
    float minV = 1, maxV = 0;
    // The comma joins both updates into the loop's single statement, so the smallest and largest v
    // are gathered in one pass.
    for (const Vertex& v : half.vertices) minV = std::min(minV, v.uv.y), maxV = std::max(maxV, v.uv.y);
    EXPECT_NEAR(minV, 0.5f, 1e-5f);
    EXPECT_NEAR(maxV, 1.0f, 1e-5f);
    EXPECT_NEAR(sr->bounds().size().y, 2.0f, 1e-5f) << "bounds keep the whole picture";

    // Nothing revealed means no call at all, not a quad of zero height.
    sr->materialParam = 0;
    Render();
    EXPECT_TRUE(null.calls().empty());
    sr->materialParam = 7;  // out of range reads as fully shown
    Render();
    EXPECT_NEAR(null.calls().at(0).bounds.h, 200, 1e-3f);
}

TEST_F(RenderSystemTest, SlicedSpriteKeepsItsBordersAtAnySize) {
    SpriteRenderer* sr = AddSprite("panel", {0, 0}, 64, 64);
    auto sliced = std::make_shared<Sprite>(*sr->sprite);
    // Borders are in texture pixels: 16 on each side of a 64 pixel picture leave a middle of 32.
    sliced->borderLeft = sliced->borderRight = sliced->borderTop = sliced->borderBottom = 16;
    sr->sprite = sliced;
    sr->drawMode = SpriteDrawMode::Sliced;
    // The size is in world units and replaces the picture's own size: 4 x 2 units are 400 x 200
    // pixels.
    sr->size = {4, 2};
    Render();
    // The borders cut the picture into 3 x 3 pieces, each drawn as a call of its own.
    ASSERT_EQ(null.calls().size(), 9u);
    // Joining two opposite corners of each piece gives the outline of the whole panel.
    Bounds all;
    for (const auto& c : null.calls()) {
        all.Encapsulate(Vec2{c.bounds.x, c.bounds.y});
        all.Encapsulate(Vec2{c.bounds.xMax(), c.bounds.yMax()});
    }
    EXPECT_NEAR(all.size().x, 400, 1e-3f);
    EXPECT_NEAR(all.size().y, 200, 1e-3f);
    // Corners stay 16 texture pixels = 16 screen pixels at 100 pixels per unit both ways.
    EXPECT_NEAR(null.calls()[0].bounds.w, 16, 1e-3f);
    EXPECT_NEAR(null.calls()[0].bounds.h, 16, 1e-3f);
    // Piece 4 is the middle one of the nine. It takes what the two 16 pixel borders leave: 400 -
    // 32 = 368.
    EXPECT_NEAR(null.calls()[4].bounds.w, 400 - 32, 1e-3f) << "the centre stretches";

    // Smaller than its borders: they shrink together instead of overlapping.
    sr->size = {0.16f, 2};
    Render();
    for (const auto& c : null.calls()) EXPECT_LE(c.bounds.w, 8 + 1e-3f);
    // The bounds follow the size that was set, not the borders or the picture.
    Bounds b = sr->bounds();
    EXPECT_NEAR(b.size().x, 0.16f, 1e-5f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-5f);
}

TEST_F(RenderSystemTest, FlipMirrorsAboutThePivot) {
    SpriteRenderer* sr = AddSprite("s", {0, 0}, 200, 100);
    auto pivoted = std::make_shared<Sprite>(*sr->sprite);
    // The pivot is halfway up the left edge, so the unflipped quad starts at the node and runs
    // right, x 500 to 700.
    pivoted->pivot = {0, 0.5f};
    sr->sprite = pivoted;
    Render();
    EXPECT_NEAR(null.calls().at(0).bounds.x, 500, 1e-3f);
    sr->flipX = true;
    Render();
    const auto& flipped = null.calls().at(0);
    // Mirrored about the pivot, 500 to 700 becomes 300 to 500. The limit of 450 used below only
    // has to lie between these two edges.
    EXPECT_NEAR(flipped.bounds.xMax(), 500, 1e-3f);
    EXPECT_NEAR(flipped.bounds.w, 200, 1e-3f);
    // The picture's left edge (u = 0) is now on the right.
    for (const Vertex& v : flipped.vertices) EXPECT_NEAR(v.uv.x, v.pos.x > 450 ? 0.0f : 1.0f, 1e-5f);
}

TEST_F(RenderSystemTest, MaterialEffectsDrawDerivedCopiesOrColours) {
    SpriteRenderer* textured = AddSprite("pic", {0, 0});
    // Holds the textures expected in drawing order. The overlay alpha is compared only where two
    // calls are expected.
    struct Case {
        MaterialEffect effect;
        float param;
        std::vector<std::string> drawn;
        float overlayAlpha;
    } cases[] = {
        {MaterialEffect::Grayscale, 0, {"pic"}, 0},
        {MaterialEffect::Grayscale, 0.25f, {"pic", "pic#grey"}, 0.25f},
        {MaterialEffect::Grayscale, 1, {"pic#grey"}, 1},
        {MaterialEffect::Flash, 0.5f, {"pic", "pic#white"}, 0.5f},
        {MaterialEffect::Flash, 1, {"pic#white"}, 1},
    };
    // At strength 0 only the picture is drawn and at 1 only the derived copy. In between, the copy
    // goes over the picture with the strength as its alpha, so 0.25 gives two calls, the second at
    // alpha 0.25.
    for (const Case& c : cases) {
        textured->effect = c.effect;
        textured->materialParam = c.param;
        Render();
        EXPECT_EQ(DrawnTextures(null), c.drawn) << static_cast<int>(c.effect) << " " << c.param;
        if (c.drawn.size() == 2) {
            EXPECT_NEAR(null.calls()[1].color.a, c.overlayAlpha, 1e-5f);
        }
    }

    // The grey copy follows the source's pixels.
    textured->effect = MaterialEffect::Grayscale;
    textured->materialParam = 1;
    // Filling the source after its grey copy was made changes its pixels, so the next render has a
    // stale copy to deal with.
    textured->sprite->texture->Fill(Color(1, 0, 0, 1));
    Render();
    // The id tells a reused copy from a rebuilt one, which the name alone could not.
    const uint64_t firstId = null.calls().at(0).textureId;
    Render();
    EXPECT_EQ(null.calls().at(0).textureId, firstId) << "the copy is cached, not rebuilt each frame";

    // A sprite without a texture blends its colour instead.
    auto plain = std::make_shared<Sprite>();
    // Without a texture, the rectangle is what gives the sprite its size: 100 x 100 pixels.
    plain->rect = {0, 0, 100, 100};
    textured->sprite = plain;
    textured->color = Color(1, 0, 0, 1);
    textured->effect = MaterialEffect::Flash;
    textured->materialParam = 0.5f;
    Render();
    ASSERT_EQ(null.calls().size(), 1u);
    EXPECT_EQ(null.calls()[0].texture, "");
    // Half a flash moves the colour halfway to white, so green and blue rise from 0 to 0.5 while
    // red is already at 1.
    EXPECT_EQ(null.calls()[0].color, Color(1, 0.5f, 0.5f, 1));
    textured->effect = MaterialEffect::Grayscale;
    textured->materialParam = 1;
    Render();
    // Grey is the weighted sum of the channels. Pure red counts with the usual weight of 0.299,
    // and every channel gets that same value.
    EXPECT_NEAR(null.calls()[0].color.g, 0.299f, 1e-5f);
    EXPECT_NEAR(null.calls()[0].color.r, 0.299f, 1e-5f);
}

TEST_F(RenderSystemTest, EffectsOnTheSoftwareRendererGiveTheExpectedPixels) {
    SpriteRenderer* sr = AddSprite("red", {0, 0}, 100, 100, nullptr);
    sr->sprite->texture->Fill(Color(1, 0, 0, 1));
    auto out = SdlRenderer::Offscreen(kSize, kSize);
    ASSERT_TRUE(out);
    // Expected values are bytes. Red turns into the grey 0.299 x 255 = 76; at half strength red is
    // (255 + 76) / 2 = 166 and the other channels are 76 / 2 = 38.
    struct Case {
        MaterialEffect effect;
        float param;
        int r, g, b;
    } cases[] = {
        {MaterialEffect::None, 0, 255, 0, 0},           {MaterialEffect::Grayscale, 1, 76, 76, 76},
        {MaterialEffect::Grayscale, 0.5f, 166, 38, 38}, {MaterialEffect::Flash, 0.5f, 255, 128, 128},
        {MaterialEffect::Flash, 1, 255, 255, 255},
    };
    for (const Case& c : cases) {
        sr->effect = c.effect;
        sr->materialParam = c.param;
        system.RenderTo(*out);
        // The sprite covers pixels 450 to 550 both ways, so this reads its middle, away from any
        // edge.
        Color px = out->ReadPixel(500, 500);
        // The tolerance of 3 steps in 255 leaves room for rounding when the overlay is blended in
        // bytes.
        EXPECT_NEAR(px.r * 255, c.r, 3) << static_cast<int>(c.effect) << " " << c.param;
        EXPECT_NEAR(px.g * 255, c.g, 3) << static_cast<int>(c.effect) << " " << c.param;
        EXPECT_NEAR(px.b * 255, c.b, 3) << static_cast<int>(c.effect) << " " << c.param;
    }
}

TEST_F(RenderSystemTest, ClearColourComesFromTheFirstCameraThatClears) {
    system.clearColor = Color(0.1f, 0.2f, 0.3f, 1);
    camera->backgroundColor = Color(0, 1, 0, 1);
    Render();
    EXPECT_EQ(null.clearColor(), camera->backgroundColor);
    // A camera that does not clear has no say in the colour, so the system's own is used.
    camera->clearBackground = false;
    Render();
    EXPECT_EQ(null.clearColor(), system.clearColor);
    camera->SetEnabled(false);
    // Clearing is switched back on to show that a disabled camera is passed over even if it would
    // clear.
    camera->clearBackground = true;
    Render();
    EXPECT_EQ(null.clearColor(), system.clearColor) << "no camera: the system's clear colour";
    // Frames are begun and ended in pairs, the one without a camera included.
    EXPECT_EQ(null.framesBegun(), 3);
    EXPECT_EQ(null.framesEnded(), 3);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderThroughTheirCullingMasks) {
    SpriteRenderer* world = AddSprite("world", {0, 0});
    SpriteRenderer* overlay = AddSprite("overlay", {0, 0});
    overlay->node().SetLayer(5);
    overlay->sortingOrder = -10;  // would come first if one camera drew both
    // The mask has one bit for each node layer. All bits but 5 are set, so the main camera sees
    // everything except the overlay.
    camera->cullingMask = ~(1u << 5);
    Node* n = Node::Create("overlay camera");
    auto* second = n->AddComponent<Camera>();
    // The higher depth makes this camera draw after the main one, whatever the sorting orders of
    // their sprites are.
    second->depth = 1;
    second->cullingMask = 1u << 5;
    second->clearBackground = false;
    second->orthographicSize = 5;
    (void)world;
    Render();
    EXPECT_EQ(DrawnTextures(null), (std::vector<std::string>{"world", "overlay"}));

    // A later camera that clears covers the earlier cameras' work with its background.
    second->clearBackground = true;
    second->backgroundColor = Color(0, 0, 1, 1);
    Render();
    // The clear shows up as an untextured quad of the full screen size between the two cameras'
    // sprites, as the frame itself was already cleared for the first camera.
    EXPECT_EQ(DrawnTextures(null), (std::vector<std::string>{"world", "<colour>", "overlay"}));
    EXPECT_NEAR(null.calls()[1].bounds.w, kSize, 1e-3f);
    EXPECT_EQ(null.calls()[1].color, second->backgroundColor);
}

// A screen layer that writes its name to a shared log and draws one small quad whenever it is
// asked to draw. The log is held by reference, so it must outlive the layer. The optional clip and
// callback let a test leave state behind or change the layer list in the middle of a frame.
class RecordingLayer : public ScreenLayer {
public:
    RecordingLayer(int order, std::string texture, std::vector<std::string>& log) : order_(order), log_(log) {
        tex_ = std::make_shared<Texture>(std::move(texture), 1, 1);
    }
    int layerOrder() const override { return order_; }
    void DrawLayer(Renderer& r) override {
        log_.push_back(tex_->name());
        // The clip stays set when the layer returns, so only a reset by the system can keep it
        // from the next one.
        if (clip) r.SetClip(*clip);
        const Vec2 c[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        r.DrawQuad(tex_.get(), c, c, Color::White());
        // The callback runs while the system is still going through its layers.
        if (onDraw) onDraw();
    }
    std::optional<ClipRect> clip;
    std::function<void()> onDraw;

private:
    int order_;
    TextureRef tex_;
    std::vector<std::string>& log_;
};

TEST_F(RenderSystemTest, ScreenLayersDrawOverTheWorldInOrderEachStartingUnclipped) {
    std::vector<std::string> log;
    RecordingLayer top(10, "top", log), bottom(-3, "bottom", log), middle(0, "middle", log);
    AddSprite("world", {0, 0});
    // The layers are added in an order other than their drawing order, so the result must come
    // from their order values -3, 0 and 10.
    system.AddLayer(&top);
    system.AddLayer(&bottom);
    system.AddLayer(&middle);
    system.AddLayer(&middle);  // twice is once
    bottom.clip = ClipRect{0, 0, 5, 5};
    Render();
    EXPECT_EQ(DrawnTextures(null), (std::vector<std::string>{"world", "bottom", "middle", "top"}));
    // Call 0 is the world sprite, so the screen layers start at 1.
    EXPECT_TRUE(null.calls()[1].clip.has_value());
    EXPECT_FALSE(null.calls()[2].clip.has_value()) << "a clip left by one layer does not leak into the next";

    // A layer that removes another while drawing: the removed one is skipped this very frame.
    log.clear();
    // The bottom layer draws first, so the top one disappears before its turn; a list gathered at
    // the start of the frame must not bring it back.
    bottom.onDraw = [&] { system.RemoveLayer(&top); };
    Render();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom", "middle"}));
}

TEST_F(RenderSystemTest, RendersEachFrameOnlyWithAPerFrameRenderer) {
    AddSprite("s", {0, 0});
    // No renderer has been set yet, so the step runs the engine without drawing.
    engine.Step(1.0f / 60);
    EXPECT_EQ(system.framesDrawn(), 0) << "headless: nothing drawn per frame";
    auto owned = std::make_unique<NullRenderer>(kSize, kSize);
    // Ownership moves to the system below. The plain pointer is kept only to read the records, and
    // is valid as long as the system holds the renderer.
    NullRenderer* frameRenderer = owned.get();
    system.SetRenderer(std::move(owned));
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    // Only the two steps after the renderer was set count.
    EXPECT_EQ(system.framesDrawn(), 2);
    EXPECT_EQ(frameRenderer->framesEnded(), 2);
    EXPECT_EQ(DrawnTextures(*frameRenderer), (std::vector<std::string>{"s"}));
}

TEST_F(RenderSystemTest, TargetOfAnotherSizeScalesTheScreen) {
    AddSprite("s", {2.5f, 0});
    // Screen coordinates still refer to 1000 x 1000, so everything is scaled by 500 / 1000. The
    // sprite at x 700 to 800 lands at 350 to 400.
    NullRenderer half(kSize / 2, kSize / 2);
    system.RenderTo(half);
    const auto& call = half.calls().at(0);
    EXPECT_NEAR(call.bounds.x, 350, 1e-3f);
    EXPECT_NEAR(call.bounds.w, 50, 1e-3f);
}

TEST_F(RenderSystemTest, ScreenshotWritesAPngOfTheScreenSize) {
    // Ten units of view height over 80 pixels make 8 pixels a unit, so the sprite is an 8 pixel
    // square around (60, 40).
    Screen::SetSize(120, 80);
    camera->backgroundColor = Color(0, 0, 1, 1);
    SpriteRenderer* sr = AddSprite("red", {0, 0});
    sr->sprite->texture->Fill(Color(1, 0, 0, 1));
    const auto dir = TestFolder();
    // Neither of the two folders exists yet, so saving has to create them.
    const auto file = dir / "nested" / "deeper" / "shot.png";
    ASSERT_TRUE(system.SaveScreenshot(file.string()));
    // The picture is written under a temporary name first, and that file must be gone once saving
    // has succeeded.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
    std::string why;
    SDL_Surface* rgba = LoadRgba(file, why);
    ASSERT_NE(rgba, nullptr) << why;
    EXPECT_EQ(rgba->w, 120);
    EXPECT_EQ(rgba->h, 80);
    // Rows are stepped by the pitch, as a surface may pad them beyond width x 4. Each pixel is
    // four bytes in the order red, green, blue, alpha, hence the indices 0 and 2 below.
    auto at = [&](int x, int y) {
        return static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    };
    EXPECT_EQ(at(60, 40)[0], 255) << "the sprite in the centre";
    EXPECT_EQ(at(2, 2)[2], 255) << "the camera's background at the corner";
    // The loaded surface belongs to the caller and has to be freed here.
    SDL_FreeSurface(rgba);
}

TEST_F(RenderSystemTest, ScreenshotIntoAFolderThatCannotBeCreatedFails) {
    const auto dir = TestFolder();
    // A file where a folder is needed fails even for a user who may write anywhere.
    std::ofstream(dir / "blocker") << "not a folder";
    EXPECT_FALSE(system.SaveScreenshot((dir / "blocker" / "sub" / "shot.png").string()));
    EXPECT_TRUE(Log::Contains("Screenshot: cannot create folder"));
    EXPECT_FALSE(system.SaveScreenshot(""));
    EXPECT_FALSE(system.SaveScreenshot(dir.string())) << "a folder is not a file name";
    // The failed save must not have removed or replaced the folder whose path it was given.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST_F(RenderSystemTest, ScreenshotKeepsTheOldFileWhenWritingFails) {
    const auto dir = TestFolder();
    const auto file = dir / "shot.png";
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the screenshot is tried.
    std::ofstream(file) << "old";
    // The temporary file's name is taken by a folder, so the write fails before the rename.
    std::filesystem::create_directories(file.string() + ".partial");
    EXPECT_FALSE(system.SaveScreenshot(file.string()));
    std::ifstream in(file);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
    EXPECT_TRUE(std::filesystem::is_directory(file.string() + ".partial"))
        << "someone else's folder is left alone";
}

TEST_F(RenderSystemTest, NewPicturesOfAFrameArePaintedOnceEachAndOnlyWhenTheFrameShowsThem) {
    // Nine pictures, each counting its paintings: six on screen (two sprites share one),
    // one off screen, one on a transparent sprite, one on a sprite out of the camera's mask.
    struct Picture {
        SpriteRenderer* sprite;
        // The counter is shared with the paint callback, so it lives as long as either needs it.
        // Being atomic, it also counts correctly if a picture is painted on another thread.
        std::shared_ptr<std::atomic<int>> paintings;
        bool shown;
    };
    std::vector<Picture> pictures;
    auto add = [&](const std::string& name, Vec2 at, bool shown) {
        auto count = std::make_shared<std::atomic<int>>(0);
        // Colour and width depend on the index, so no two pictures are alike and a mix-up would
        // change the image. The largest index, 8, gives 0xC8D8E8, with no channel running over
        // into the next.
        const Color colour = Color::Rgb(0x203040 + 0x151515 * static_cast<uint32_t>(pictures.size()));
        SpriteRenderer* sr = AddSprite(name, at);
        // Replaces the plain sprite with one whose pixels come from the callback, which must not
        // run before a frame needs it.
        sr->sprite = ArtBook::Paint(name, 90 + 10 * static_cast<int>(pictures.size()), 80,
                                    [count, colour](Painter& p) {
                                        ++*count;
                                        p.FillCircle({40, 40}, 30, colour);
                                        p.StrokeRoundedRect({5, 5, 70, 60}, 12, 4, colour.WithAlpha(0.5f));
                                    });
        pictures.push_back({sr, count, shown});
        return sr;
    };
    // The positions run from x = -4 to 3.5 and y = 0 to 2, all within the view of -5 to 5.
    for (int i = 0; i < 6; ++i) add("shown/" + std::to_string(i), {-4.0f + 1.5f * i, 1.0f * (i % 3)}, true);
    // Two renderers share this sprite, yet its picture may be painted only once.
    AddSprite("twin", {2, -3})->sprite = pictures[0].sprite->sprite;
    add("far", {40, 0}, false);
    add("clear", {0, -2}, false)->color = Color::White().WithAlpha(0);
    add("masked", {1, -1}, false)->node().SetLayer(5);
    camera->cullingMask = ~(1u << 5);

    system.RenderTo(null);
    for (const Picture& p : pictures)
        EXPECT_EQ(*p.paintings, 0) << "a renderer that keeps no pictures paints none";

    auto first = SdlRenderer::Offscreen(kSize, kSize);
    ASSERT_TRUE(first);
    system.RenderTo(*first);
    for (const Picture& p : pictures) {
        // The count separates the three ways to stay unpainted, being off screen, transparent or
        // masked, from the pictures that are really shown.
        EXPECT_EQ(*p.paintings, p.shown ? 1 : 0) << p.sprite->sprite->name;
        EXPECT_EQ(p.sprite->sprite->texture->hasPixels(), p.shown) << p.sprite->sprite->name;
    }
    // The same frame drawn once every picture is in memory (nothing left to paint ahead).
    auto second = SdlRenderer::Offscreen(kSize, kSize);
    system.RenderTo(*second);
    // Comparing the whole image proves that painting pictures for the frame gives the same result
    // as having them ready beforehand.
    EXPECT_EQ(first->ReadPixels(), second->ReadPixels());
    for (const Picture& p : pictures) EXPECT_EQ(*p.paintings, p.shown ? 1 : 0) << p.sprite->sprite->name;
}

}  // namespace
