// Components drawn with the world (world-space UI): sorted among sprites, drawn through each
// camera that sees their layer, culled by their bounds, and never leaving a clip behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render_fixture.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// Draws one quad over its bounds (a square of `size` world units around its node) through the
// camera it is given, and notes which cameras asked it to draw.
class Square : public Component, public WorldDrawable {
public:
    explicit Square(const std::string& name) : texture(std::make_shared<Texture>(name, 1, 1)) {}

    bool drawsInWorld() const override { return inWorld; }
    int worldSortingLayer() const override { return layer; }
    int worldSortingOrder() const override { return order; }
    Bounds worldBounds() const override {
        Bounds b;
        if (size <= 0) return b;
        const Vec2 c = transform().position().xy();
        b.Encapsulate(c - Vec2{size, size} * 0.5f);
        b.Encapsulate(c + Vec2{size, size} * 0.5f);
        return b;
    }
    void DrawWorld(Renderer& r, const Camera& camera) override {
        drawnBy.push_back(&camera);
        const Bounds b = worldBounds();
        const Mat3 toWindow =
            Mat3{1, 0, 0, -1, 0, static_cast<float>(r.height())} * camera.worldToScreenMatrix();
        const Vec2 corners[4] = {toWindow.Apply({b.min.x, b.max.y}), toWindow.Apply(b.max),
                                 toWindow.Apply({b.max.x, b.min.y}), toWindow.Apply(b.min)};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        r.DrawQuad(texture.get(), corners, uvs, Color::White());
        if (leaveClip) r.SetClip(ClipRect{0, 0, 10, 10});
    }

    bool inWorld = true;
    int layer = 0, order = 0;
    float size = 1;
    bool leaveClip = false;
    std::vector<const Camera*> drawnBy;
    std::shared_ptr<Texture> texture;
};

std::vector<std::string> Drawn(const NullRenderer& r) {
    std::vector<std::string> out;
    for (const auto& c : r.calls()) out.push_back(c.texture.empty() ? "<colour>" : c.texture);
    return out;
}

class WorldDrawableTest : public RenderFixture {
protected:
    Square* AddSquare(const std::string& name, Vec2 at, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->transform().SetPosition({at.x, at.y, 0});
        return n->AddComponent<Square>(name);
    }
};

TEST_F(WorldDrawableTest, SortsAmongSpritesByLayerOrderThenHierarchy) {
    AddSprite("below", {0, 0});
    Square* w = AddSquare("w", {0, 0});
    SpriteRenderer* above = AddSprite("above", {0, 0});
    above->sortingOrder = 2;
    w->order = 1;
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"below", "w", "above"}));

    w->order = 3;
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"below", "above", "w"}));

    w->layer = -1;
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"w", "below", "above"}))
        << "a lower layer beats any order";

    // Equal keys: hierarchy order, as between sprites.
    w->layer = 0;
    w->order = 0;
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"below", "w", "above"}));
    w->node().SetAsFirstSibling();
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"w", "below", "above"}));

    // Switched to drawing elsewhere (a screen-space canvas): not part of the world any more.
    w->inWorld = false;
    w->drawnBy.clear();
    Render();
    EXPECT_EQ(Drawn(null), (std::vector<std::string>{"below", "above"}));
    EXPECT_TRUE(w->drawnBy.empty());
}

TEST_F(WorldDrawableTest, DrawnThroughEachCameraThatSeesItsLayerAndCulledOffScreen) {
    Node* second = Node::Create("Second Camera");
    auto* cam2 = second->AddComponent<Camera>();
    cam2->depth = 1;
    cam2->clearBackground = false;
    cam2->cullingMask = ~(1u << 3);
    second->transform().SetPosition({3, 0, -10});

    Square* w = AddSquare("w", {0, 0});
    Render();
    ASSERT_EQ(w->drawnBy.size(), 2u);
    EXPECT_EQ(w->drawnBy[0], camera);
    EXPECT_EQ(w->drawnBy[1], cam2);
    ASSERT_EQ(null.calls().size(), 2u);
    EXPECT_NEAR(null.calls()[0].bounds.x, 450, 1e-3f);
    EXPECT_NEAR(null.calls()[1].bounds.x, 150, 1e-3f) << "the second camera looks 3 units to the right";
    EXPECT_EQ(system.lastDrawnCount(), 2);

    w->drawnBy.clear();
    w->node().SetLayer(3);
    Render();
    EXPECT_EQ(w->drawnBy, (std::vector<const Camera*>{camera})) << "the second camera does not see layer 3";

    // Off both views: neither camera asks it to draw, and it counts as culled for each.
    w->drawnBy.clear();
    w->node().SetLayer(0);
    w->transform().SetPosition({-40, 0, 0});
    Render();
    EXPECT_TRUE(w->drawnBy.empty());
    EXPECT_TRUE(null.calls().empty());
    EXPECT_EQ(system.lastCulledCount(), 2);

    // A tenth of a unit inside the left edge of the main view: kept there, culled for the second.
    w->transform().SetPosition({-5.4f, 0, 0});
    Render();
    EXPECT_EQ(w->drawnBy, (std::vector<const Camera*>{camera}));

    // Nothing to draw: neither drawn nor counted as culled.
    w->drawnBy.clear();
    w->size = 0;
    Render();
    EXPECT_TRUE(w->drawnBy.empty());
    EXPECT_EQ(system.lastDrawnCount(), 0);
    EXPECT_EQ(system.lastCulledCount(), 0);
}

TEST_F(WorldDrawableTest, AClipLeftSetDoesNotCutTheSpritesAfterIt) {
    Square* w = AddSquare("w", {0, 0});
    w->leaveClip = true;
    SpriteRenderer* after = AddSprite("after", {0, 0});
    after->sortingOrder = 1;
    Render();
    ASSERT_EQ(Drawn(null), (std::vector<std::string>{"w", "after"}));
    EXPECT_FALSE(null.calls()[1].clip.has_value()) << "the sprite after it is drawn unclipped";
    ASSERT_FALSE(null.clipChanges().empty());
    EXPECT_FALSE(null.clipChanges().back().clip.has_value());
}

}  // namespace
