/*
 * Starts the visual effects that belong to a screen being shown or hidden: the popup's backdrop
 * fades with the screen canvas's animation events, and the menu restarts its two rigs whenever it
 * is enabled.
 */
#include "shell/demo/demo_views.h"

#include "platform/anim/skeleton_graphic.h"

#include "platform/engine/node.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "ui/ui_canvas.h"

namespace Code::Demo {

using namespace brindle;

void DemoHelpPopup::Awake() {
    auto* screen = GetComponent<ZOR::UICanvas>();
    if (!screen) return;
    screen->OnInAnimationStart.Connect(*this, [this] {
        if (Image* b = backdrop.get()) {
            b->color.a = 0;
            Tween::Fade(b, kBackdropAlpha, 0.25f).SetEase(Ease::OutQuad);
        }
    });
    screen->OnOutAnimationStart.Connect(*this, [this] {
        if (Image* b = backdrop.get()) {
            // Closing early can catch the fade-in still running; it is stopped first so that two
            // tweens don't both write the alpha.
            Tween::KillAll(*b);
            Tween::Fade(b, 0, 0.2f).SetEase(Ease::InQuad);
        }
    });
}

void DemoMenuView::OnEnable() {
    auto replay = [](brindle::SkeletonGraphic* rig, const char* entry, const char* idle) {
        if (!rig) return;
        rig->state().SetAnimation(entry, false);
        rig->state().AddAnimation(idle, true);
    };
    replay(logo.get(), kLogoEntry, kLogoIdle);
    replay(art.get(), kArtEntry, kArtIdle);
}

}  // namespace Code::Demo
