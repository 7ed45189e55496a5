/*
 * Shows, hides and resets the parts of the puzzle screen, mostly by scaling their nodes between 0
 * and 1 while they stay active; only the pause backdrop is switched on and off. Awake has to run
 * before OnEnable, because it records the resting height of the items bar that OnEnable writes
 * back and HideItemsBar measures from. OnEnable returns the screen to its starting look, and the
 * Show and Hide methods then tween away from it. References that the scene left unset are skipped.
 */
#include "packing/gameplay_view_controller.h"

#include "packing/items_bar.h"
#include "platform/engine/node.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_button.h"

namespace Packing {

using namespace brindle;

namespace {

// Running tweens are killed first, as one still in progress would overwrite the new scale on a
// later frame.
void ScaleNow(Node* n, float s) {
    if (!n) return;
    Tween::KillAll(*n);
    n->transform().SetLocalScale(s);
}

Node* NodeOf(const Ref<ZOR::UIButton>& b) {
    return b ? &b->node() : nullptr;
}

// Scaling does not touch interactable, so callers set the two separately.
void SetClickable(const Ref<ZOR::UIButton>& b, bool clickable) {
    if (ZOR::UIButton* ub = b.get())
        if (Button* engineButton = ub->button()) engineButton->interactable = clickable;
}

}  // namespace

// The panel wins when it is set, so the ribbon scales as the hint; otherwise the text's own node
// does. Null when neither is set.
Node* GameplayViewController::Hint() const {
    if (Node* panel = _tutorialPanel.get()) return panel;
    return _tutorialText ? &_tutorialText->node() : nullptr;
}

void GameplayViewController::Awake() {
    if (RectTransform* bar = _itemsBarRectTransform.get())
        _itemsBarAnchoredPositionY = bar->anchoredPosition.y;
}

void GameplayViewController::OnEnable() {
    ScaleNow(_completed.get(), 0);
    ScaleNow(NodeOf(_continueButton), 0);
    ScaleNow(_photo.get(), 0);
    ScaleNow(NodeOf(_resetButton), 1);
    SetClickable(_resetButton, true);
    SetClickable(_continueButton, true);
    ScaleNow(Hint(), 0);
    if (RectTransform* bar = _itemsBarRectTransform.get()) {
        // The slide in HideItemsBar targets the rect transform, so it is killed on that object;
        // left running, it would pull the bar down again after the reset.
        Tween::KillAll(*bar);
        bar->anchoredPosition.y = _itemsBarAnchoredPositionY;
    }
    if (Image* dim = _pauseBackdrop.get()) dim->node().SetActive(false);
}

void GameplayViewController::SetProgressBarFill(float fill, bool animate) {
    Image* image = _progressBarFill.get();
    if (!image) return;
    // Stops the previous fill, so that it neither competes with a new tween nor overwrites a value
    // set at once.
    fill_.Kill();
    if (animate)
        fill_ = Tween::Fill(image, fill, 0.2f).SetEase(Ease::InOutQuad);
    else
        image->fillAmount = fill;
}

float GameplayViewController::progressFill() const {
    return _progressBarFill ? _progressBarFill->fillAmount : 0.0f;
}

void GameplayViewController::ShowTutorialMessage(const std::string& message, float) {
    Text* text = _tutorialText.get();
    if (!text) return;
    // Never null here: the text is set, and Hint falls back to its node.
    Node* hint = Hint();
    Tween::KillAll(*hint);
    Tween::Scale(hint, 1.0f, 0.3f);
    text->SetText(message);
}

void GameplayViewController::HideTutorial(bool animate) {
    Node* hint = Hint();
    if (!hint) return;
    // Needed in both cases: a growing hint would undo the immediate zero as well as fight the
    // shrink.
    Tween::KillAll(*hint);
    if (animate)
        Tween::Scale(hint, 0.0f, 0.3f);
    else
        hint->transform().SetLocalScale(0.0f);
}

// During a tween the answer flips half way: a scale of 0.6 counts as shown, 0.5 does not.
bool GameplayViewController::hintShown() const {
    Node* hint = Hint();
    return hint && hint->transform().localScale().x > 0.5f;
}

const std::string& GameplayViewController::hintText() const {
    // Static because the method returns a reference, which must stay valid when there is no text.
    static const std::string none;
    return _tutorialText ? _tutorialText->text : none;
}

void GameplayViewController::ShowCompletedLabel() {
    if (Node* n = _completed.get()) Tween::Scale(n, 1.0f, 0.3f).SetEase(Ease::InOutQuad);
}

void GameplayViewController::HideItemsBar() {
    // The target is taken from the resting height, not the current one, so a second call does not
    // lower the bar further. A resting height of -100 gives -700.
    if (RectTransform* bar = _itemsBarRectTransform.get())
        Tween::AnchorPos(bar, {bar->anchoredPosition.x, _itemsBarAnchoredPositionY - kItemsBarHideDrop},
                         0.4f);
}

void GameplayViewController::HideRestartButton() {
    // Switched off before the shrink, so a press during those 0.2 seconds does nothing.
    SetClickable(_resetButton, false);
    if (Node* n = NodeOf(_resetButton)) Tween::Scale(n, 0.0f, 0.2f);
}

void GameplayViewController::ShowContinueButton() {
    if (Node* n = NodeOf(_continueButton)) {
        SetClickable(_continueButton, true);
        Tween::Scale(n, 1.0f, 0.3f).SetDelay(0.1f).SetEase(Ease::InOutQuad);
    }
}

void GameplayViewController::HideContinueButton() {
    if (Node* n = NodeOf(_continueButton)) {
        SetClickable(_continueButton, false);
        // Also cancels a grow still waiting out its 0.1 second delay, which would otherwise bring
        // the button back after a quick resume.
        Tween::KillAll(*n);
        Tween::Scale(n, 0.0f, 0.2f);
    }
}

void GameplayViewController::SetAndShowPhoto(const TextureRef& texture, const std::string& label) {
    // Without a texture the content keeps its earlier sprite, while the photo and its label still
    // appear.
    if (Image* content = _photoContent.get(); content && texture)
        content->sprite = Sprite::Whole("photo", texture);
    if (Node* n = _photo.get()) Tween::Scale(n, 1.0f, 0.3f).SetEase(Ease::InOutQuad);
    if (Text* t = _photoText.get()) t->SetText(label);
}

void GameplayViewController::SetLevel(int current, int max) {
    Text* t = _levelText.get();
    if (!t) return;
    // `current` counts from zero: 0 of 1 reads "HOUSE 1", and 1 of 3 reads "UPGRADE FLOOR 2/3".
    t->SetText(max == 1 ? "HOUSE " + std::to_string(current + 1)
                        : "UPGRADE FLOOR " + std::to_string(current + 1) + "/" + std::to_string(max));
}

void GameplayViewController::SetPaused(bool paused) {
    if (Image* dim = _pauseBackdrop.get()) {
        Tween::KillAll(*dim);
        if (paused) {
            // Starts fully transparent on each pause, so the fade to 0.55 begins from nothing.
            // Resuming has no fade: the backdrop goes at once.
            dim->node().SetActive(true);
            dim->color.a = 0;
            Tween::Fade(dim, 0.55f, 0.2f);
        } else {
            dim->node().SetActive(false);
        }
    }
    if (paused)
        ShowContinueButton();
    else
        HideContinueButton();
}

}  // namespace Packing
