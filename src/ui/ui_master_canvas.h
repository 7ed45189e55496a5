// One layer of the UI: the screens below it, of which it shows one at a time. Showing a screen
// hides the visible ones, waits for their elements to finish animating out, then animates the
// new one in; only one show or hide sequence runs at a time, each new one cancelling the last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace brindle {
class AudioClip;
class AudioPlayer;
}  // namespace brindle

namespace ZOR {

class UICanvas;
class UIAttachedCanvas;

enum class ShowCanvasMode { SingleSync = 0, SingleAsync = 1 };

struct UIMasterCanvasSettings {
    struct Audio {
        std::shared_ptr<const brindle::AudioClip> _defaultButtonAudioClip;
        const std::shared_ptr<const brindle::AudioClip>& DefaultButtonAudioClip() const {
            return _defaultButtonAudioClip;
        }
    };
    Audio _audioSettings;
    bool _useTapticEngine = false;

    const Audio& AudioSettings() const { return _audioSettings; }
    const std::shared_ptr<const brindle::AudioClip>& DefaultButtonAudioClip() const {
        return _audioSettings.DefaultButtonAudioClip();
    }
    bool UseTapticEngine() const { return _useTapticEngine; }
};

class UIMasterCanvas : public brindle::Component {
public:
    // Set by the scene.
    brindle::Ref<brindle::AudioPlayer> _audioSource;
    UIMasterCanvasSettings _settings;

    UICanvas* Show(const std::string& canvasName);
    // Starts the show sequence of the screen of that name and returns it at once; null (with
    // "Couldn't find canvas by name: NAME" in the error log) when there is none.
    UICanvas* Show(const std::string& canvasName, ShowCanvasMode mode);
    // Cancels the running sequence and starts the hide sequence of every visible screen at once.
    void HideAll();
    bool AnyCanvasVisible() const;
    const UIMasterCanvasSettings& Settings() const { return _settings; }
    // Once, on `_audioSource`; without one an error is logged.
    void PlayAudioClip(const std::shared_ptr<const brindle::AudioClip>& clip);

    // The screens (attached canvases excluded) in the order found, and the visible ones.
    std::vector<UICanvas*> Canvases() const;
    std::vector<UICanvas*> VisibleCanvases() const;

    // The first time: collects the screens and attached canvases below, makes itself their
    // master canvas and deactivates them all. Build the layer inside an ActivationBatch so the
    // screens exist when it wakes.
    void OnEnable() override;

private:
    brindle::Routine ShowSequence(brindle::Ref<UICanvas> screen, ShowCanvasMode mode);
    void ActivateAndStartAttached(UICanvas& screen);

    std::vector<brindle::Ref<UICanvas>> _canvases;
    std::vector<brindle::Ref<UIAttachedCanvas>> _attachedCanvases;
    bool _started = false;
};

}  // namespace ZOR
