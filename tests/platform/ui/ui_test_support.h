// Shared set-up of the UI tests: an engine with a canvas at a chosen screen size, helpers
// that build UI nodes, and pointer gestures fed straight to the EventSystem.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/null_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace brindle::uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        Log::ClearCapture();
        events = &engine.EmplaceSystem<EventSystem>();
        canvasNode = Node::Create("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = 0;
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }

    // A node with a RectTransform of `size` centred at `center` (canvas units from the centre).
    RectTransform* MakeRect(Node* parent, const std::string& name, Vec2 size, Vec2 center = {}) {
        Node* n = Node::Create(name, parent ? parent : canvasNode);
        auto* rt = n->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = center;
        return rt;
    }
    Image* MakeImage(Node* parent, const std::string& name, Vec2 size, Vec2 center = {}) {
        return MakeRect(parent, name, size, center)->node().AddComponent<Image>();
    }
    Button* MakeButton(Node* parent, const std::string& id, Vec2 size, Vec2 center = {}) {
        Image* img = MakeImage(parent, id, size, center);
        auto* b = img->node().AddComponent<Button>();
        b->id = id;
        return b;
    }

    // Screen pixels of a canvas point given from the canvas centre (canvas at scale 1 by default).
    Vec2 ToScreen(Vec2 canvasPoint) const {
        float sf = canvas->scaleFactor();
        return {static_cast<float>(Screen::width()) / 2 + canvasPoint.x * sf,
                static_cast<float>(Screen::height()) / 2 + canvasPoint.y * sf};
    }

    void Down(Vec2 screen) {
        events->Process({true, true, false, screen, {}});
        Frame();
    }
    void Move(Vec2 screen) {
        events->Process({false, true, false, screen, {}});
        Frame();
    }
    void Up(Vec2 screen) {
        events->Process({false, false, true, screen, {}});
        Frame();
    }
    void Idle(Vec2 screen) {
        events->Process({false, false, false, screen, {}});
        Frame();
    }
    void Tap(Vec2 screen) {
        Down(screen);
        Up(screen);
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Up(to);
    }

    // Draws the canvas into a recording renderer of the screen's size.
    NullRenderer DrawCanvas(Canvas* c = nullptr) {
        NullRenderer r(Screen::width(), Screen::height());
        r.Begin(r.width(), r.height(), Color::Black());
        (c ? c : canvas)->DrawLayer(r);
        r.End();
        return r;
    }

    Engine engine;
    EventSystem* events = nullptr;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

// A solid texture wrapped in a sprite covering it.
inline SpriteRef SolidSprite(const std::string& name, int w, int h, Color c = Color::White(), float ppu = 100) {
    auto tex = std::make_shared<Texture>(name, w, h);
    tex->Fill(c);
    return Sprite::Whole(name, tex, ppu);
}

inline void ExpectNear(Vec2 actual, Vec2 expected, float eps = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace brindle::uitest
