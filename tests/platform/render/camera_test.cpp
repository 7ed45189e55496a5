/*
 * Checks how an orthographic camera maps between world, screen and viewport coordinates, and how
 * the static lookups choose and order the cameras that exist. The fixture owns an engine, and a
 * helper puts a camera on a new node, so a test only sets the screen size, moves or toggles
 * cameras and compares results. The screen size is global state shared by the tests, which is why
 * it is put back after each of them.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"

using namespace brindle;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1080, 1920); }
    Camera* MakeCamera(const std::string& name, Vec3 at, float size, const std::string& tag = "Untagged") {
        Node* n = Node::Create(name);
        n->SetTag(tag);
        n->transform().SetPosition(at);
        auto* c = n->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
    Engine engine;
};

TEST_F(CameraTest, KnownPointsAtKnownSizeAndScreen) {
    // 1000 x 500 screen, half height 5 units: 50 pixels a unit, view 20 x 10 units around (2, 3).
    Screen::SetSize(1000, 500);
    Camera* cam = MakeCamera("cam", {2, 3, -10}, 5);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 50.0f);

    struct Case {
        Vec2 world, screen;
    } cases[] = {
        {{2, 3}, {500, 250}},  // the camera's position is the centre of the screen
        {{4, 4}, {600, 300}},
        {{-8, -2}, {0, 0}},      // bottom-left corner: screen y grows upwards
        {{12, 8}, {1000, 500}},  // top-right corner
    };
    for (const Case& c : cases) {
        // The point (4, 4) is 2 units right of the camera and 1 above it: 500 + 2 x 50 = 600 and
        // 250 + 1 x 50 = 300.
        Vec3 s = cam->WorldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.world.x << "," << c.world.y;
        // A distance of 10 from a camera at z = -10 lands on the plane z = 0.
        Vec3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, 0, 1e-5f) << "screen z is the distance in front of the camera";
    }
    Rect r = cam->worldRect();
    EXPECT_FLOAT_EQ(r.x, -8);
    EXPECT_FLOAT_EQ(r.y, -2);
    EXPECT_FLOAT_EQ(r.w, 20);
    EXPECT_FLOAT_EQ(r.h, 10);
    // Viewport 0.75 is a quarter of the 20 unit width right of the centre: 2 + 5 = 7.
    Vec2 v = cam->ViewportToWorldPoint({0.75f, 0.5f});
    EXPECT_NEAR(v.x, 7, 1e-4f);
    EXPECT_NEAR(v.y, 3, 1e-4f);
}

TEST_F(CameraTest, ScreenWorldRoundTripFollowsCameraMovesAndZoom) {
    Screen::SetSize(1080, 1920);
    Camera* cam = MakeCamera("cam", {-3.5f, 7.25f, -10}, 9.6f);
    // The last point is far outside the view, so the mapping must not clamp to the screen.
    const Vec3 points[] = {{0, 0, 0}, {12.5f, -40, 0}, {-3.5f, 7.25f, 0}, {1e3f, 1e3f, 0}};
    // The second pass runs with the moved and zoomed camera, so a mapping kept from the first pass
    // would fail.
    for (int pass = 0; pass < 2; ++pass) {
        for (Vec3 p : points) {
            Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
            // The tolerance grows with the coordinate because float precision drops with size:
            // 1000 may be off by 1.
            EXPECT_NEAR(back.x, p.x, 1e-3f * std::max(1.0f, std::fabs(p.x)));
            EXPECT_NEAR(back.y, p.y, 1e-3f * std::max(1.0f, std::fabs(p.y)));
            EXPECT_NEAR(back.z, p.z, 1e-4f);
        }
        cam->transform().SetPosition({40, -2, -10});
        cam->orthographicSize = 2.5f;
    }
    // After the move and zoom the screen centre shows the new position.
    Vec3 centre = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(centre.x, 40, 1e-4f);
    EXPECT_NEAR(centre.y, -2, 1e-4f);
}

TEST_F(CameraTest, ZeroOrthographicSizeGivesFiniteResults) {
    // A half height of zero leaves no scale to divide by; the results need only be finite, no
    // exact value is expected.
    Camera* cam = MakeCamera("cam", {0, 0, -10}, 0);
    Vec3 s = cam->WorldToScreenPoint({1, 1, 0});
    Vec3 w = cam->ScreenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

TEST_F(CameraTest, MainPrefersTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", {}, 5);
    EXPECT_EQ(Camera::main(), first) << "without a tag, the first enabled camera";
    Camera* tagged = MakeCamera("tagged", {}, 5, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);

    tagged->node().SetActive(false);
    EXPECT_EQ(Camera::main(), first) << "an inactive node takes its camera out";
    // The step gives the destruction a frame to take effect. With this camera gone and the tagged
    // one inactive, none is left.
    Node::Destroy(&first->node());
    engine.Step(1.0f / 60);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->node().SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);
}

TEST_F(CameraTest, AllCamerasAreOrderedByDepthThenEnableOrder) {
    Camera* a = MakeCamera("a", {}, 5);
    Camera* b = MakeCamera("b", {}, 5);
    Camera* c = MakeCamera("c", {}, 5);
    // Depth -1 puts b first, and the tie at 2 between a and c falls to the order of enabling.
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
    a->SetEnabled(false);
    a->SetEnabled(true);  // re-enabled: now after c among equal depths
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c, a}));
}

}  // namespace
