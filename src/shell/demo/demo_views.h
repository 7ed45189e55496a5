// The view controllers of the shell's demo screens: the menu (play, how to play), the city's
// place (home) and the how-to-play popup (ok, close), each reporting its buttons by id.
#pragma once

#include "platform/engine/object.h"
#include "ui/view_controller_base.h"

namespace brindle {
class Image;
class SkeletonGraphic;
}  // namespace brindle

namespace Code::Demo {

class DemoMenuView : public ZOR::ViewControllerBase {
public:
    static constexpr const char* kLogoEntry = "animation logo3";
    static constexpr const char* kLogoIdle = "idle";
    static constexpr const char* kArtEntry = "Animacja 1/Entry";
    static constexpr const char* kArtIdle = "Animacja 1/Idle";
    DemoMenuView() : ViewControllerBase("menu") {}
    brindle::Ref<brindle::SkeletonGraphic> logo, art;
    // Each showing of the menu plays the logo's and the art's entry again, then their idle loop.
    void OnEnable() override;
};

class DemoCityView : public ZOR::ViewControllerBase {
public:
    DemoCityView() : ViewControllerBase("city") {}
};

// Its dark backdrop fades in as the window grows and out as it shrinks, following the screen's
// in and out events.
class DemoHelpPopup : public ZOR::ViewControllerBase {
public:
    static constexpr float kBackdropAlpha = 0.55f;
    DemoHelpPopup() : ViewControllerBase("help") {}
    brindle::Ref<brindle::Image> backdrop;
    void Awake() override;
};

}  // namespace Code::Demo
