#include "ui/animations/fade_in_out_canvas.h"

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"

namespace ZOR {

using namespace brindle;

CanvasGroup* FadeInOutCanvas::Group() {
    if (!_canvasGroup) _canvasGroup = GetComponent<CanvasGroup>();
    return _canvasGroup.get();
}

void FadeInOutCanvas::Awake() {
    if (CanvasGroup* g = Group()) g->alpha = 1;
}

Routine FadeInOutCanvas::FadeIn() {
    return Fade(true);
}

Routine FadeInOutCanvas::Fade(bool in) {
    // The fade may be awaited by a routine of another component (the screen's show sequence),
    // so it checks that it still exists after every frame instead of relying on its owner.
    Ref<FadeInOutCanvas> self(this);
    State = in ? States::FadingIn : States::FadingOut;
    float t = 0;
    while (t < Duration) {
        if (CanvasGroup* g = Group()) g->alpha = in ? t / Duration : 1 - t / Duration;
        t += Time::deltaTime();
        co_await NextFrame();
        if (!self.alive()) co_return;
    }
    if (CanvasGroup* g = Group()) g->alpha = in ? 1.0f : 0.0f;
    State = States::Idle;
}

Routine FadeInOutCanvas::FadeOut() {
    return Fade(false);
}

}  // namespace ZOR
