/*
 * Collects the screens and attached canvases on first enable, then shows and hides the screens
 * through routines run on this component. Because these sequences belong to it, StopAllRoutines in
 * Show or HideAll cancels whichever was under way. A show sequence can suspend between steps, so
 * it holds its screens as Refs and checks them again before use.
 */
#include "ui/ui_master_canvas.h"

#include "platform/audio/audio_player.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "ui/ui_canvas.h"

namespace ZOR {

using namespace brindle;

void UIMasterCanvas::OnEnable() {
    // A second pass would add the canvases to the lists again and deactivate whatever is showing.
    if (_started) return;
    _started = true;
    for (auto* canvas : node().GetComponentsInChildren<UICanvas>(true)) {
        // Kept apart so that Canvases(), and with it lookup by name and hiding, leaves attached
        // canvases out.
        if (auto* attached = dynamic_cast<UIAttachedCanvas*>(canvas))
            _attachedCanvases.emplace_back(attached);
        else
            _canvases.emplace_back(canvas);
    }
    for (auto& c : _canvases) {
        c->SetMasterCanvas(this);
        c->node().SetActive(false);
    }
    for (auto& a : _attachedCanvases) {
        a->SetMasterCanvas(this);
        a->node().SetActive(false);
    }
}

std::vector<UICanvas*> UIMasterCanvas::Canvases() const {
    std::vector<UICanvas*> out;
    for (auto& c : _canvases)
        if (c.alive()) out.push_back(c.get());
    return out;
}

std::vector<UICanvas*> UIMasterCanvas::VisibleCanvases() const {
    std::vector<UICanvas*> out;
    for (UICanvas* c : Canvases())
        if (c->node().activeSelf()) out.push_back(c);
    return out;
}

bool UIMasterCanvas::AnyCanvasVisible() const {
    return !VisibleCanvases().empty();
}

UICanvas* UIMasterCanvas::Show(const std::string& canvasName) {
    return Show(canvasName, ShowCanvasMode::SingleSync);
}

UICanvas* UIMasterCanvas::Show(const std::string& canvasName, ShowCanvasMode mode) {
    UICanvas* screen = nullptr;
    const size_t hash = UICanvas::TextHash(canvasName);
    for (UICanvas* c : Canvases()) {
        // Compares hashes only; if two screens match, the first one collected is shown.
        if (c->HashCode() == hash) {
            screen = c;
            break;
        }
    }
    // Nothing has been stopped yet, so an unknown name leaves the running sequence alone.
    if (!screen) {
        Log::Error("Couldn't find canvas by name: " + canvasName);
        return nullptr;
    }
    // Element animations already started keep running; only the sequences stop.
    StopAllRoutines();
    StartRoutine(ShowSequence(screen, mode));
    return screen;
}

void UIMasterCanvas::HideAll() {
    StopAllRoutines();
    for (UICanvas* c : VisibleCanvases()) StartRoutine(c->HideSequence());
}

void UIMasterCanvas::ActivateAndStartAttached(UICanvas& screen) {
    screen.node().SetActive(true);
    // Walks a copy, since activating a canvas could run code that changes the list.
    for (auto a : std::vector<Ref<UIAttachedCanvas>>(screen.AttachedCanvases)) {
        UIAttachedCanvas* attached = a.get();
        if (!attached || !a.alive()) continue;
        // A hide it was still running would deactivate it under the new screen.
        attached->StopAllRoutines();
        attached->node().SetActive(true);
        // Runs on the attached canvas itself, so a later StopAllRoutines on the master does not
        // stop it.
        attached->StartRoutine(attached->Show());
    }
}

Routine UIMasterCanvas::ShowSequence(Ref<UICanvas> screen, ShowCanvasMode mode) {
    switch (mode) {
        // With A and B visible, showing C hides A, then B, and only then activates C. A screen
        // that is already visible is hidden and shown again.
        case ShowCanvasMode::SingleSync: {
            // Taken now; each is hidden to the end before the next, and one destroyed meanwhile is skipped.
            std::vector<Ref<UICanvas>> visible;
            for (UICanvas* c : VisibleCanvases()) visible.emplace_back(c);
            for (auto& v : visible)
                if (v.alive()) co_await v->HideSequence();
            if (!screen.alive()) co_return;
            ActivateAndStartAttached(*screen);
            co_await screen->Show();
            break;
        }
        case ShowCanvasMode::SingleAsync: {
            // The hides run as their own routines beside this one, so the new screen does not wait
            // for them.
            for (UICanvas* visible : VisibleCanvases()) StartRoutine(visible->HideSequence());
            if (!screen.alive()) co_return;
            ActivateAndStartAttached(*screen);
            co_await screen->Show();
            break;
        }
        default:
            break;
    }
}

void UIMasterCanvas::PlayAudioClip(const std::shared_ptr<const AudioClip>& clip) {
    AudioPlayer* player = _audioSource.get();
    if (!player) {
        Log::Error("Audio Source component is not specified! Cannot play audio clip.");
        return;
    }
    player->loop = false;
    player->clip = clip;
    player->Play();
}

}  // namespace ZOR
