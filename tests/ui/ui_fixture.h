// Set-up shared by the UI framework's tests: an engine, a controller with a screens layer (0)
// and a popups layer (1), screens whose elements slide and scale, and frame helpers on exact
// binary fractions of a second.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"
#include "ui/ui_builder.h"
#include "ui/ui_canvas.h"
#include "ui/ui_controller.h"
#include "ui/ui_element.h"
#include "ui/ui_hooks.h"
#include "ui/ui_master_canvas.h"
#include "ui/view_controller_base.h"

namespace zortest {

// A power of two, so frame times add up without rounding: the 0.25 s slide spans 16 steps, and the
// scale, delayed by 0.125 s, ends at 8 + 16 = 24.
constexpr float kDt = 1.0f / 64.0f;

// The four view classes differ in type because ShowAndSettle passes Show only a layer and a view
// type, so each screen needs a type of its own.
class ViewA : public ZOR::ViewControllerBase {
public:
    ViewA() : ViewControllerBase("a") {}
};
class ViewB : public ZOR::ViewControllerBase {
public:
    ViewB() : ViewControllerBase("b") {}
};
class ViewC : public ZOR::ViewControllerBase {
public:
    ViewC() : ViewControllerBase("c") {}
};
class PopupView : public ZOR::ViewControllerBase {
public:
    PopupView() : ViewControllerBase("popup") {}
};

// Counts a screen's four events and notes the frame of each.
struct ScreenEvents {
    int inStart = 0, inEnd = 0, outStart = 0, outEnd = 0;
    // Holds the event labels in the order they fired, with no frame numbers.
    std::vector<std::string> order;
    // The handlers capture this, so the object must stay at the same address, and not be copied or
    // moved, for as long as the screen can fire. Watching two screens with one object adds their
    // counts together.
    void Watch(ZOR::UICanvas& screen) {
        screen.OnInAnimationStart.Connect(screen, [this] { ++inStart, order.push_back("in start"); });
        screen.OnInAnimationEnd.Connect(screen, [this] { ++inEnd, order.push_back("in end"); });
        screen.OnOutAnimationStart.Connect(screen, [this] { ++outStart, order.push_back("out start"); });
        screen.OnOutAnimationEnd.Connect(screen, [this] { ++outEnd, order.push_back("out end"); });
    }
};

class UiFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        brindle::Screen::SetSize(1080, 1920);
        brindle::Log::ClearCapture();
        engine.EmplaceSystem<brindle::EventSystem>();
        // Appends each call, so repeated values stay visible: block, block, release reads true,
        // true, false.
        ZOR::UIHooks::Current().setPopupBlock = [this](bool blocked) { gate.push_back(blocked); };
        // Lives until SetUp returns, so the controller, both layers and all four screens are built
        // within its scope.
        brindle::ActivationBatch batch;
        ui = ZOR::UIBuilder::CreateController();
        screens = ZOR::UIBuilder::AddLayer(*ui, 0, 0);
        popups = ZOR::UIBuilder::AddLayer(*ui, 1, 10);
        a = MakeScreen<ViewA>(*screens, "A");
        b = MakeScreen<ViewB>(*screens, "B");
        c = MakeScreen<ViewC>(*screens, "C");
        popup = MakeScreen<PopupView>(*popups, "Popup");
    }
    void TearDown() override { brindle::Log::ClearCapture(); }

    // A screen with a sliding element (0.25 s), a scaling one (0.25 s after 0.125 s) and a still one.
    template <class View>
    ZOR::UICanvas* MakeScreen(ZOR::UIMasterCanvas& master, const std::string& name) {
        ZOR::UICanvas* s = ZOR::UIBuilder::AddScreen(master, name);
        s->node().AddComponent<View>();
        auto* slide = ZOR::UIBuilder::AddElement<ZOR::UIElement>(
            &s->node(), name + "/slide", brindle::UiPlace::Centered({0, 100}, {200, 100}));
        slide->EnableAnimationsIn = slide->EnableAnimationsOut = true;
        // Both directions get the same settings, so hiding takes as long as showing. The slide is
        // timed to end 8 frames before the scale, which leaves a stretch where only part of the
        // screen is still moving.
        for (auto* set : {&slide->AnimationsIn, &slide->AnimationsOut}) {
            set->BaseAnimationSlide.Enabled = true;
            set->BaseAnimationSlide.Duration = 0.25f;
            set->BaseAnimationSlide.HiddenElementOffset = {0, -800};
        }
        auto* scale = ZOR::UIBuilder::AddElement<ZOR::UIElement>(
            &s->node(), name + "/scale", brindle::UiPlace::Centered({0, -100}, {200, 100}));
        scale->EnableAnimationsIn = scale->EnableAnimationsOut = true;
        for (auto* set : {&scale->AnimationsIn, &scale->AnimationsOut}) {
            set->BaseAnimationScale.Enabled = true;
            set->BaseAnimationScale.Duration = 0.25f;
            set->BaseAnimationScale.Delay = 0.125f;
        }
        ZOR::UIBuilder::AddElement<ZOR::UIElement>(&s->node(), name + "/still",
                                                   brindle::UiPlace::Centered({0, 0}, {100, 100}));
        return s;
    }

    // Returns a snapshot of non-owning pointers with null entries skipped. Take a new one after
    // elements are added or destroyed.
    static std::vector<ZOR::UIElement*> ElementsOf(ZOR::UICanvas* s) {
        std::vector<ZOR::UIElement*> out;
        for (auto& e : s->Elements())
            if (e) out.push_back(e.get());
        return out;
    }
    // One matching element is enough, and a screen without elements gives false.
    static bool Any(ZOR::UICanvas* s, ZOR::UIElement::State state) {
        for (auto* e : ElementsOf(s))
            if (e->ElementState == state) return true;
        return false;
    }
    static bool Visible(ZOR::UICanvas* s) { return s->node().activeSelf(); }

    void Frame() { engine.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until `done` holds (at most `limit` frames); false when it never did.
    template <class Pred>
    bool RunUntil(Pred done, int limit = 600) {
        // The test comes before the step, so a condition that already holds uses no frames. The
        // default limit of 600 frames is 9.375 s of engine time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        // Looks once more because the last Frame() may have made the condition true. With a limit
        // of 0 this is the only check.
        return done();
    }
    // Shows the screen and lets it finish.
    template <class View>
    void ShowAndSettle(int layer, ZOR::UICanvas* s) {
        // A failed ASSERT returns from this helper only, and the calling test carries on unless it
        // checks for fatal failures. The screen passed as s must be the one that carries View on
        // this layer, since the wait below looks at s alone.
        ASSERT_NE(ui->Show<View>(layer, ZOR::UIController::ShowMode::HideAllInThatLayer), nullptr);
        ASSERT_TRUE(
            RunUntil([&] { return s->CheckAllElementsReachedDesiredState(ZOR::UIElement::State::Idle); }));
        Frames(2);
    }

    // GoogleTest builds a new fixture for each test, so the engine and the gate list start fresh.
    // The raw pointers below are filled by SetUp and never deleted here.
    brindle::Engine engine;
    ZOR::UIController* ui = nullptr;
    ZOR::UIMasterCanvas* screens = nullptr;
    ZOR::UIMasterCanvas* popups = nullptr;
    ZOR::UICanvas *a = nullptr, *b = nullptr, *c = nullptr, *popup = nullptr;
    std::vector<bool> gate;  // every call of the popup gate hook
};

}  // namespace zortest
