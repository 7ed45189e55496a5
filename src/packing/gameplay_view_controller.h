// The packing puzzle's screen: title, progress bar, items bar, hint, completion label, photo
// and the pause, restart and continue buttons, whose presses it reports by id.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/texture.h"
#include "platform/tween/tween.h"
#include "ui/view_controller_base.h"

namespace brindle {
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace brindle

namespace ZOR {
class UIButton;
}

namespace Packing {

class ItemsBar;

struct GameplayViewControllerButtonsIds {
    static constexpr const char* PauseButton = "pause";
    static constexpr const char* RestartButton = "restart";
    static constexpr const char* ContinueButton = "continue";
};

class GameplayViewController : public ZOR::ViewControllerBase {
public:
    // The driver presses its buttons as "gameplay.pause", "gameplay.restart", "gameplay.continue".
    static constexpr const char* kViewId = "gameplay";
    static constexpr float kItemsBarHideDrop = 600;

    GameplayViewController() : ViewControllerBase(kViewId) {}

    // Set by the scene.
    brindle::Ref<brindle::Text> _levelText;
    brindle::Ref<brindle::Image> _progressBarFill;
    brindle::Ref<Packing::ItemsBar> _itemsBar;
    brindle::Ref<brindle::Node> _completed;
    brindle::Ref<ZOR::UIButton> _resetButton;
    brindle::Ref<ZOR::UIButton> _continueButton;
    brindle::Ref<brindle::Node> _photo;
    brindle::Ref<brindle::Image> _photoContent;
    brindle::Ref<brindle::Text> _photoText;
    brindle::Ref<brindle::Text> _tutorialText;
    brindle::Ref<brindle::Node> _tutorialPanel;  // what grows and shrinks with the hint (its ribbon)
    brindle::Ref<brindle::RectTransform> _itemsBarRectTransform;
    float _itemsBarAnchoredPositionY = 0;
    brindle::Ref<brindle::Image> _pauseBackdrop;  // dims the puzzle while it is paused

    Packing::ItemsBar* ItemsBar() const { return _itemsBar.get(); }

    void ShowTutorialMessage(const std::string& message, float duration);
    void HideTutorial(bool animate);
    void SetProgressBarFill(float fill, bool animate);
    void ShowCompletedLabel();
    void HideItemsBar();
    void HideRestartButton();
    void ShowContinueButton();
    // The continue button shrinks away again (the puzzle resumes after a pause).
    void HideContinueButton();
    void SetAndShowPhoto(const brindle::TextureRef& texture, const std::string& label);
    void SetLevel(int current, int max);
    // Dims the puzzle behind the continue button, or lifts the dimming.
    void SetPaused(bool paused);

    void HandlePauseButton() { InvokeOnButtonPressed(GameplayViewControllerButtonsIds::PauseButton); }
    void HandleRestartButton() { InvokeOnButtonPressed(GameplayViewControllerButtonsIds::RestartButton); }
    void HandleContinueButton() { InvokeOnButtonPressed(GameplayViewControllerButtonsIds::ContinueButton); }

    float progressFill() const;
    bool hintShown() const;
    const std::string& hintText() const;

    void Awake() override;
    void OnEnable() override;

private:
    brindle::Node* Hint() const;
    brindle::Tween fill_;
};

}  // namespace Packing
