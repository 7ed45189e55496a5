// World-space canvases: UI placed in the world like a sprite (labels and bars over buildings),
// drawn through the cameras, sorted among sprites, and hit through the camera that shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_dump.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

std::vector<std::string> Drawn(const NullRenderer& r) {
    std::vector<std::string> out;
    for (const auto& c : r.calls()) out.push_back(c.texture.empty() ? "<colour>" : c.texture);
    return out;
}

const NullRenderer::DrawCall* CallOf(const NullRenderer& r, const std::string& texture) {
    auto calls = r.CallsWithTexture(texture);
    return calls.empty() ? nullptr : calls.front();
}

void ExpectRect(const Rect& actual, const Rect& expected, float eps = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.w, expected.w, eps);
    EXPECT_NEAR(actual.h, expected.h, eps);
}

// A 1000 x 1000 screen seen by a main camera at the origin with orthographic size 5: 100
// pixels a world unit, the view spanning -5..5 both ways. The overlay canvas of UiTest stays
// (empty) above it all.
class WorldCanvasTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(1000, 1000);
        cameraNode = Node::Create("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->transform().SetPosition({0, 0, -10});
        camera = cameraNode->AddComponent<Camera>();
        camera->orthographicSize = 5;
        render = &engine.EmplaceSystem<RenderSystem>();
    }

    // A world canvas of `size` canvas units at world point `at`, one canvas unit `scale` world units.
    Canvas* MakeWorldCanvas(const std::string& name, Vec2 at, Vec2 size, float scale = 0.01f) {
        Node* n = Node::Create(name);
        n->transform().SetPosition({at.x, at.y, 0});
        n->transform().SetLocalScale(scale);
        n->AddComponent<RectTransform>()->sizeDelta = size;
        auto* c = n->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        return c;
    }
    Image* MakeNamedImage(Node* parent, const std::string& name, Vec2 size, Vec2 center = {}) {
        Image* img = MakeImage(parent, name, size, center);
        img->sprite = SolidSprite(name, 4, 4);
        return img;
    }
    Button* MakeNamedButton(Node* parent, const std::string& id, Vec2 size, Vec2 center = {}) {
        Button* b = MakeButton(parent, id, size, center);
        b->GetComponent<Image>()->sprite = SolidSprite(id, 4, 4);
        return b;
    }
    void Render() { render->RenderTo(null); }

    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
    RenderSystem* render = nullptr;
    NullRenderer null{1000, 1000};
};

TEST_F(WorldCanvasTest, ImagesLandAtTheScreenPixelsTheCameraGivesThem) {
    // 200 x 80 canvas units at scale 0.01: 2 x 0.8 world units centred on (2, 1).
    Canvas* world = MakeWorldCanvas("Plot", {2, 1}, {200, 80});
    Node* plot = &world->node();
    MakeNamedImage(plot, "fill", {})->rectTransform()->Stretch();
    RectTransform* badge = MakeNamedImage(plot, "badge", {50, 20})->rectTransform();
    badge->SetAnchors({1, 1}, {1, 1});
    badge->pivot = {1, 1};

    struct Case {
        const char* what;
        Vec2 cameraAt;
        float orthographicSize;
        float canvasRotation;
        Rect fill, badge;  // window pixels, y down
    };
    const Case cases[] = {
        {"camera at the origin", {0, 0}, 5, 0, {600, 360, 200, 80}, {750, 360, 50, 20}},
        {"camera one unit right", {1, 0}, 5, 0, {500, 360, 200, 80}, {650, 360, 50, 20}},
        {"zoomed in twice on the canvas", {2, 1}, 2.5f, 0, {300, 420, 400, 160}, {600, 420, 100, 40}},
        // Turned a quarter left: the top-right corner goes to the top-left.
        {"canvas turned 90 degrees", {0, 0}, 5, 90, {660, 300, 80, 200}, {660, 300, 20, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cameraNode->transform().SetPosition({c.cameraAt.x, c.cameraAt.y, -10});
        camera->orthographicSize = c.orthographicSize;
        plot->transform().SetLocalRotation(c.canvasRotation);
        Render();
        const auto* fill = CallOf(null, "fill");
        const auto* b = CallOf(null, "badge");
        ASSERT_TRUE(fill && b);
        ExpectRect(fill->bounds, c.fill);
        ExpectRect(b->bounds, c.badge);
        // Screen queries (what the driver's tap-node uses) agree with the drawing, y up.
        Rect corners = UiFrameScreenBounds(RectTransform::FrameOf(badge->node()));
        ExpectRect(corners, {c.badge.x, 1000 - c.badge.yMax(), c.badge.w, c.badge.h});
    }

    // It draws with the world only, never as a screen layer.
    NullRenderer asLayer(1000, 1000);
    world->DrawLayer(asLayer);
    EXPECT_TRUE(asLayer.calls().empty());
}

TEST_F(WorldCanvasTest, OffScreenCanvasesAreCulledUnlessAChildReachesIn) {
    Canvas* far = MakeWorldCanvas("Far", {100, 0}, {200, 80});
    MakeNamedImage(&far->node(), "far", {})->rectTransform()->Stretch();
    Render();
    EXPECT_EQ(CallOf(null, "far"), nullptr);
    EXPECT_EQ(render->lastCulledCount(), 1);

    cameraNode->transform().SetPosition({100, 0, -10});
    Render();
    EXPECT_NE(CallOf(null, "far"), nullptr) << "in view once the camera gets there";
    cameraNode->transform().SetPosition({0, 0, -10});

    // The canvas spans x -7.05..-5.05, just left of the view; its badge hangs over its right
    // edge to -4.55, into the view.
    Canvas* edge = MakeWorldCanvas("Edge", {-6.05f, 0}, {200, 80});
    RectTransform* badge = MakeNamedImage(&edge->node(), "edgeBadge", {50, 20})->rectTransform();
    badge->SetAnchors({1, 0.5f}, {1, 0.5f});
    badge->pivot = {0, 0.5f};
    Render();
    const auto* drawn = CallOf(null, "edgeBadge");
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->bounds.x, -5, 0.01f);
    EXPECT_NEAR(drawn->bounds.w, 50, 0.01f);

    // A camera that does not see the canvas's layer does not draw it.
    edge->node().SetLayer(5);
    camera->cullingMask = ~(1u << 5);
    Render();
    EXPECT_EQ(CallOf(null, "edgeBadge"), nullptr);
}

TEST_F(WorldCanvasTest, SortsBetweenSpritesByItsSortingLayerAndOrder) {
    auto sprite = [&](const std::string& name, int order) {
        Node* n = Node::Create(name);
        auto* sr = n->AddComponent<SpriteRenderer>();
        sr->sprite = SolidSprite(name, 100, 100);
        sr->sortingOrder = order;
        return sr;
    };
    SpriteRenderer* ground = sprite("ground", 0);
    Canvas* world = MakeWorldCanvas("Timer", {0, 0}, {200, 80});
    MakeNamedImage(&world->node(), "bar", {})->rectTransform()->Stretch();
    sprite("roof", 2);
    MakeNamedImage(canvasNode, "hud", {100, 100});  // the overlay draws over the whole world
    Frame();  // the overlay canvas joins the render system added after it

    world->sortingOrder = 1;
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"ground", "bar", "roof", "hud"}));

    world->sortingOrder = 3;
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"ground", "roof", "bar", "hud"}));

    world->sortingLayer = -1;
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"bar", "ground", "roof", "hud"}));

    // Equal keys: hierarchy order, as between sprites.
    world->sortingLayer = 0;
    world->sortingOrder = 0;
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"ground", "bar", "roof", "hud"}));
    world->node().SetAsFirstSibling();
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"bar", "ground", "roof", "hud"}));
    world->node().SetParent(&ground->node());
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"ground", "bar", "roof", "hud"}))
        << "a child draws after its parent";
}

TEST_F(WorldCanvasTest, ATapAtTheButtonsScreenPositionClicksIt) {
    Canvas* world = MakeWorldCanvas("Plot", {2, 1}, {200, 80});
    Button* speedUp = MakeNamedButton(&world->node(), "plot.speedup", {100, 40});
    int clicks = 0;
    speedUp->onClick.Connect([&] { ++clicks; });
    const Vec2 onIt{700, 600}, besideIt{760, 600};  // the button spans x 650..750, y 580..620

    Idle(onIt);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Idle(besideIt);
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "over the world, not the button";

    Tap(besideIt);
    EXPECT_EQ(clicks, 0);
    Tap(onIt);
    EXPECT_EQ(clicks, 1);

    // The button follows the camera: centred on the screen once the camera looks at the plot.
    cameraNode->transform().SetPosition({2, 1, -10});
    Tap(onIt);
    EXPECT_EQ(clicks, 1);
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);

    // Pressed by id like any button (the driver's "press").
    Button* found = Button::FindById("plot.speedup");
    ASSERT_EQ(found, speedUp);
    EXPECT_TRUE(found->Press());
    EXPECT_EQ(clicks, 3);
}

TEST_F(WorldCanvasTest, AnOverlayOverTheSamePointTakesTheTapFirst) {
    Canvas* world = MakeWorldCanvas("Plot", {0, 0}, {200, 80});
    Button* speedUp = MakeNamedButton(&world->node(), "plot.speedup", {100, 40});
    Button* popup = MakeNamedButton(canvasNode, "popup.ok", {300, 300});
    int worldClicks = 0, popupClicks = 0;
    speedUp->onClick.Connect([&] { ++worldClicks; });
    popup->onClick.Connect([&] { ++popupClicks; });
    const Vec2 centre{500, 500};
    ASSERT_TRUE(UiFrameContains(RectTransform::FrameOf(popup->node()), centre));

    Tap(centre);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(worldClicks, 0);
    EXPECT_EQ(EventSystem::RaycastTop(centre), popup->GetComponent<Image>());

    // A popup that lets the pointer through, then one that is closed: the world button gets it.
    popup->node().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(worldClicks, 1);
    popup->node().SetActive(false);
    Tap(centre);
    EXPECT_EQ(worldClicks, 2);
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(WorldCanvasTest, OverlappingWorldCanvasesHitInReverseDrawOrder) {
    Canvas* a = MakeWorldCanvas("A", {0, 0}, {200, 80});
    Canvas* b = MakeWorldCanvas("B", {0, 0}, {200, 80});
    Button* ba = MakeNamedButton(&a->node(), "a", {100, 40});
    Button* bb = MakeNamedButton(&b->node(), "b", {100, 40});

    struct Case {
        const char* what;
        int aLayer, aOrder, bLayer, bOrder;
        bool bFirstInHierarchy;
        const char* top;
    };
    const Case cases[] = {
        {"higher order on top", 0, 0, 0, 1, false, "b"},
        {"order swapped", 0, 2, 0, 1, false, "a"},
        {"layer beats order", 1, 0, 0, 9, false, "a"},
        {"equal keys: later in the hierarchy", 0, 0, 0, 0, false, "b"},
        {"equal keys, b moved first", 0, 0, 0, 0, true, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->sortingLayer = c.aLayer;
        a->sortingOrder = c.aOrder;
        b->sortingLayer = c.bLayer;
        b->sortingOrder = c.bOrder;
        if (c.bFirstInHierarchy) b->node().SetAsFirstSibling();
        Graphic* hit = EventSystem::RaycastTop({500, 500});
        ASSERT_NE(hit, nullptr);
        Button* expected = std::string(c.top) == "a" ? ba : bb;
        EXPECT_EQ(hit, expected->GetComponent<Image>());
        // The one that takes the tap is the one seen on top.
        Render();
        ASSERT_FALSE(null.calls().empty());
        EXPECT_EQ(null.calls().back().texture, c.top);
    }
}

TEST_F(WorldCanvasTest, TextIsRasterisedAtItsOnScreenSizeAsTheCameraZooms) {
    Canvas* world = MakeWorldCanvas("Timer", {0, 0}, {400, 100});
    auto* label = MakeRect(&world->node(), "time", {})->node().AddComponent<Text>();
    label->rectTransform()->Stretch();
    label->text = "1:05";
    label->fontSize = 40;
    label->color = Color::White();

    struct Zoom {
        float orthographicSize;
        float screenScale;  // screen pixels per canvas unit: the camera's pixels per unit times 0.01
        float rasterScale;  // rounded up to eighths of an octave
    };
    const Zoom zooms[] = {{5, 1, 1}, {2.5f, 2, 2}, {5 / 1.3f, 1.3f, std::exp2(0.5f)}};
    int baseHeight = 0;
    for (const Zoom& z : zooms) {
        SCOPED_TRACE(z.orthographicSize);
        camera->orthographicSize = z.orthographicSize;
        Render();
        const auto text = null.CallsWithTexture("text");
        ASSERT_EQ(text.size(), 1u);
        TextureRef tex = label->texture();
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->id(), text[0]->textureId) << "the drawn raster is the one the label reports";
        EXPECT_TRUE(
            std::any_of(tex->pixels().begin(), tex->pixels().end(), [](uint8_t b) { return b != 0; }));
        if (baseHeight == 0) baseHeight = tex->height();
        EXPECT_NEAR(tex->height(), baseHeight * z.rasterScale, baseHeight * z.rasterScale * 0.1f)
            << "the glyphs are rendered at the zoomed size, not stretched";
        // Drawn one texel a pixel at exact steps, and shrunk a little (never enlarged) between them.
        EXPECT_NEAR(text[0]->bounds.h, tex->height() * z.screenScale / z.rasterScale, 0.5f);
        EXPECT_LE(text[0]->bounds.h, tex->height() + 0.5f);
    }
    ASSERT_GT(baseHeight, 30);
    EXPECT_LT(baseHeight, 60) << "a 40-unit font at one pixel a unit";
}

TEST_F(WorldCanvasTest, WithoutACameraItIsNowhereOnScreenButStillPressable) {
    Canvas* world = MakeWorldCanvas("Plot", {0, 0}, {200, 80});
    Button* speedUp = MakeNamedButton(&world->node(), "plot.speedup", {100, 40});
    int clicks = 0;
    speedUp->onClick.Connect([&] { ++clicks; });
    EXPECT_NEAR(world->scaleFactor(), 1.0f, 1e-5f);
    ExpectNear(world->size(), {200, 80});

    camera->SetEnabled(false);
    EXPECT_EQ(world->eventCamera(), nullptr);
    EXPECT_EQ(world->scaleFactor(), 0.0f);
    EXPECT_EQ(EventSystem::RaycastTop({500, 500}), nullptr);
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(speedUp->Press()) << "the driver can still press it";
    EXPECT_EQ(clicks, 1);

    // A camera given to the canvas places it even when it is not the main one.
    Node* other = Node::Create("Other Camera");
    other->transform().SetPosition({1, 0, -10});
    world->worldCamera = other->AddComponent<Camera>();
    EXPECT_EQ(world->eventCamera(), world->worldCamera.get());
    Tap({400, 500});
    EXPECT_EQ(clicks, 2);

    // The dump lists it as a world canvas with its button.
    UiDumpResult dump = UiDump::Collect();
    auto it = std::find_if(dump.canvases.begin(), dump.canvases.end(),
                           [](const UiDumpCanvas& c) { return c.path == "Plot"; });
    ASSERT_NE(it, dump.canvases.end());
    EXPECT_TRUE(it->worldSpace);
    EXPECT_EQ(it, dump.canvases.begin()) << "world canvases draw below the overlays";
    EXPECT_TRUE(std::any_of(dump.buttons.begin(), dump.buttons.end(),
                            [](const UiDumpButton& b) { return b.id == "plot.speedup" && b.usable; }));
}

TEST_F(WorldCanvasTest, ACanvasWithoutARectTransformHasNoSizeAndSaysSo) {
    Node* n = Node::Create("Bare");
    n->transform().SetLocalScale(0.01f);
    auto* c = n->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    MakeNamedImage(n, "bare", {100, 100});
    ExpectNear(c->size(), {0, 0});
    ExpectNear(c->size(), {0, 0});
    EXPECT_EQ(Log::Count("'Bare' has no RectTransform"), 1) << "reported once, not every frame";
    // Its children still lay out around the node, as in any canvas.
    Render();
    const auto* drawn = CallOf(null, "bare");
    ASSERT_NE(drawn, nullptr);
    ExpectRect(drawn->bounds, {450, 450, 100, 100});
}

}  // namespace
