/*
 * Runs one round of the packing puzzle, from spawning the level to telling the caller it is over.
 * StartGameplay stores the level and Begin spawns it, fills the items bar and connects the bar,
 * the drag system and the view to the handlers here. Those handlers change each item's State,
 * which both the progress bar and Update read. Once all items are on a grid, Update starts the
 * closing timeline, which ends in HandOver; a rewarded skip goes there directly. Restart runs
 * Begin again with the same level and callback.
 */
#include "packing/gameplay_state.h"

#include "packing/drag_system_default.h"
#include "packing/gameplay_view_controller.h"
#include "packing/item.h"
#include "packing/items_bar.h"
#include "packing/items_bar_item.h"
#include "packing/level_spawner.h"
#include "packing/packing_hooks.h"
#include "packing/tutorial_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/localization.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Packing {

using namespace brindle;

// A null level is refused before anything changes, so a round already running is left as it is.
// The callback is stored here and not in Begin, which lets a restart keep it.
void GameplayState::StartGameplay(std::function<void()> callback, GameLevelRef level) {
    if (!level) {
        Log::Error("GameplayState: no level to play");
        return;
    }
    _levelToPlay = std::move(level);
    handedBack_ = false;
    Begin();
    completedCallback = std::move(callback);
}

// Serves both the first start and a restart, so it resets the pause, progress and hints as well as
// spawning the level. The needed scene parts are checked before anything is touched.
void GameplayState::Begin() {
    LevelSpawner* spawner = _levelSpawner.get();
    GameplayViewController* view = _gameplayViewController.get();
    DragSystemDefault* drag = _dragService.get();
    if (!spawner || !view || !drag || !view->ItemsBar()) {
        Log::Error("GameplayState: the scene lacks its level spawner, view, items bar or drag system");
        return;
    }
    if (Node* bar = itemsBar.get()) bar->SetActive(true);
    // Allows one completion for this run. It also opens the view buttons, which HandleViewButton
    // ignores while it is false.
    once = true;
    paused_ = false;
    view->SetPaused(false);

    spawner->SpawnLevel(_levelToPlay);
    spawner->SetOnGridItemsColorT(1);
    _spawnedLevel = spawner->GetSpawnedLevel();
    GameLevel* level = _spawnedLevel.get();
    if (!level) return;

    ItemsBar* bar = view->ItemsBar();
    bar->SetItems(level->Items());
    barSelected_ = bar->OnItemSelected.Connect(*this, [this](Item& item) { HandleItemSelected(item); });

    drag->SetIsActive(true);
    picked_ = drag->OnItemPickedUp().Connect(*this, [this](Item& item) { HandleItemPickedUp(item); });
    dropped_ =
        drag->OnItemDropped().Connect(*this, [this](const ItemDroppedEventData& d) { HandleItemDropped(d); });
    std::vector<Ref<ItemsGrid>> grids;
    for (ItemsGrid* g : level->Grids()) grids.emplace_back(g);
    drag->SetGrids(std::move(grids));

    progress_ = 0;
    view->SetProgressBarFill(0, false);
    viewButtons_ =
        view->OnButtonPressed.Connect(*this, [this](const std::string& id) { HandleViewButton(id); });

    // Emptied first because ConnectSkip appends to it; otherwise entries would pile up with each
    // restart.
    skipListeners_.clear();
    // A restarted level shows only its own hint.
    view->HideTutorial(false);
    if (TutorialController* tutorial = level->Tutorial()) {
        // A tutorial level cannot be skipped: the button is hidden and gets no listeners. If both
        // hints are asked for, only the first is shown.
        if (Button* skip = skipBtn.get()) skip->node().SetActive(false);
        auto& loc = Localization::Instance();
        if (tutorial->ShowPutItemsTutorialMessage())
            view->ShowTutorialMessage(loc.Get("PUT ALL FURNITURE INSIDE"), 0);
        else if (tutorial->ShowDragItemsTutorialMessage())
            view->ShowTutorialMessage(loc.Get("YOU CAN SHIFT ELEMENTS TO MAKE SPACE"), 0);
    } else {
        ConnectSkip();
    }
    // Set last, so that on the first start Update does not look for completion before the setup is
    // done.
    started_ = true;
}

void GameplayState::ConnectSkip() {
    Button* skip = skipBtn.get();
    if (!skip) return;
    skip->node().SetActive(true);
    if (Text* t = skipText.get()) t->SetText(Localization::Instance().Get("SKIP"));
    Ref<GameplayState> self(this);
    // A click asks for the video, and only a rewarded answer ends the round. The ref covers an
    // answer that comes after this state is gone. The two listeners below log the click whatever
    // the video's outcome.
    skipListeners_.emplace_back(skip->onClick.Connect(*this, [self] {
        PackingHooks::ShowRewardedVideo([self](bool rewarded) {
            if (GameplayState* s = self.get(); s && rewarded) s->HandOver();
        });
    }));
    skipListeners_.emplace_back(skip->onClick.Connect(*this, [] { PackingHooks::LogSkipUpgradeMinigame(); }));
    skipListeners_.emplace_back(
        skip->onClick.Connect(*this, [] { PackingHooks::LogRewardedAdEvent(kSkipRewardSource); }));
}

// SetItem picks the item, and for a loose one the drag system then raises OnItemPickedUp, so
// HandleItemPickedUp marks it as Dragging.
void GameplayState::HandleItemSelected(Item& item) {
    item.node().SetActive(true);
    if (DragSystemDefault* drag = _dragService.get()) drag->SetItem(item);
    PackingHooks::PlaySound(PackingSound::ItemMove);
    CalculateAndUpdateProgressBar();
}

void GameplayState::HandleItemPickedUp(Item& item) {
    item.SetState(Item::States::Dragging);
    CalculateAndUpdateProgressBar();
}

void GameplayState::HandleItemDropped(const ItemDroppedEventData& data) {
    Item* item = data.Item.get();
    if (!item) return;
    if (data.Success) {
        // Has to be tested before the state changes. An item that only slid along its grid raised
        // no pick-up event and is still OnGrid, so it makes no placing sound.
        if (item->State != Item::States::OnGrid) PackingHooks::PlaySound(PackingSound::ItemPlace);
        item->SetState(Item::States::OnGrid);
        if (GameplayViewController* view = _gameplayViewController.get(); view && view->ItemsBar())
            view->ItemsBar()->UpdateItems(true);
    } else {
        HideItemIntoBar(*item);
    }
    CalculateAndUpdateProgressBar();
}

// Sends a loose item that no grid accepted back to its bar entry, shrinking it on the way. The
// state changes and the bar is updated before the entry is looked up, as the entry's place on
// screen is the target.
void GameplayState::HideItemIntoBar(Item& item) {
    item.SetState(Item::States::OnBar);
    GameplayViewController* view = _gameplayViewController.get();
    ItemsBar* bar = view ? view->ItemsBar() : nullptr;
    if (!bar) return;
    bar->UpdateItems(true);
    ItemsBarItem* entry = bar->GetItemBarForItem(item);
    auto* rt = entry ? entry->GetComponent<RectTransform>() : nullptr;
    DragSystemDefault* drag = _dragService.get();
    Camera* cam = drag && drag->_camera ? drag->_camera.get() : Camera::main();
    if (!rt || !cam) {
        // With no entry or no camera there is nowhere to fly to, so the item is hidden at once.
        item.node().SetActive(false);
        bar->UpdateItems(true);
        return;
    }
    const auto corners = rt->GetScreenCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre: (100, 40) and (180, 120) give
    // (140, 80).
    const Vec2 screenCentre = (corners[0] + corners[2]) * 0.5f;
    const Vec3 target =
        cam->ScreenToWorldPoint({screenCentre.x, screenCentre.y, -cam->transform().position().z});
    // Turns the entry's height from pixels into world units. At 100 pixels per unit, 80 pixels are
    // 0.8 units, and an item 1.6 units high is scaled to 0.5. Without valid bounds the scale stays
    // 1.
    const float entryHeight = (corners[1].y - corners[0].y) / cam->pixelsPerUnit();
    float scale = 1;
    if (brindle::SpriteRenderer* r = item.SpriteRenderer();
        r && r->bounds().valid && r->bounds().size().y > 0)
        scale = entryHeight / r->bounds().size().y;
    Tween::Scale(&item.node(), scale, kBackToBarDuration).SetEase(Ease::InQuad);
    Ref<Item> ref(&item);
    Ref<ItemsBar> barRef(bar);
    // The callback holds refs because the item or the bar may be gone when the flight ends. It
    // sets the scale back to 1, or the item would still be shrunk when next pulled out of the bar.
    Tween move = Tween::Move(&item.node(), {target.x, target.y, 0}, kBackToBarDuration)
                     .SetEase(Ease::InOutQuad)
                     .OnComplete([ref, barRef] {
                         if (Item* it = ref.get()) {
                             it->node().SetActive(false);
                             it->transform().SetLocalScale(1.0f);
                         }
                         if (ItemsBar* b = barRef.get()) b->UpdateItems(true);
                     });
    item.SetMoveTween(move);
}

// Counts only items with Default behaviour: three of four on a grid give 0.75. With none to count
// the result is 0, which avoids a division by zero.
void GameplayState::CalculateAndUpdateProgressBar() {
    GameLevel* level = _spawnedLevel.get();
    if (!level) return;
    int count = 0, placed = 0;
    for (const Item* item : level->Items()) {
        if (item->ItemBehaviour() != Item::ItemBehaviours::Default) continue;
        ++count;
        if (item->State == Item::States::OnGrid) ++placed;
    }
    progress_ = count > 0 ? static_cast<float>(placed) / static_cast<float>(count) : 0.0f;
    if (GameplayViewController* view = _gameplayViewController.get())
        view->SetProgressBarFill(progress_, true);
}

void GameplayState::Update() {
    GameLevel* level = _spawnedLevel.get();
    if (!started_ || !level) return;
    const auto items = level->Items();
    // Unlike the progress bar, this looks at items of all behaviours. A level without items passes
    // the loop and completes at once.
    for (const Item* item : items)
        if (item->State != Item::States::OnGrid) return;
    if (DragSystemDefault* drag = _dragService.get()) drag->SetIsActive(false);
    // The states stay OnGrid on later frames, so without this flag each frame would start another
    // timeline.
    if (once) {
        once = false;
        Complete();
    }
}

void GameplayState::Complete() {
    if (Node* bar = itemsBar.get()) bar->SetActive(false);
    StartRoutine(CompleteTimeline());
}

Routine GameplayState::CompleteTimeline() {
    if (ParticleSystem* p = completeParticles.get()) p->Play();
    co_await Wait(kParticlesLead);
    PackingHooks::PlaySound(PackingSound::Success);
    // Fetched again after the wait, as the level may have gone in the meantime.
    if (GameLevel* level = _spawnedLevel.get()) {
        const auto items = level->Items();
        const float n = static_cast<float>(items.size());
        // Spreads the jumps evenly: four items get 0, 0.25, 0.5 and 0.75 of kJumpSpread. An empty
        // list never reaches the division by n.
        for (size_t i = 0; i < items.size(); ++i) items[i]->Jump(static_cast<float>(i) * kJumpSpread / n);
    }
    co_await Wait(kCelebration);
    PackingHooks::ShowInterstitialAd(kAfterGame);
    // Follows directly on the request for the ad; the timeline does not wait for the ad to end.
    HandOver();
}

void GameplayState::HandOver() {
    // The last drop and a paid-out skip can both arrive; the town hears of the end once.
    once = false;
    if (handedBack_) return;
    handedBack_ = true;
    if (DragSystemDefault* drag = _dragService.get()) drag->SetIsActive(false);
    // Moved out and cleared before the call, so a callback that starts the next round can store a
    // new one without losing it here.
    if (auto callback = std::move(completedCallback)) {
        completedCallback = nullptr;
        callback();
    }
}

void GameplayState::HandleViewButton(const std::string& id) {
    // The buttons act only while the level is being played: not during the celebration, nor
    // once the town has been told.
    if (!started_ || handedBack_ || !once) return;
    if (id == GameplayViewControllerButtonsIds::PauseButton) {
        SetPaused(true);
    } else if (id == GameplayViewControllerButtonsIds::ContinueButton) {
        SetPaused(false);
    } else if (id == GameplayViewControllerButtonsIds::RestartButton) {
        // Spawns the stored level again; Begin also lifts the pause and turns dragging back on.
        Begin();
    }
}

void GameplayState::SetPaused(bool paused) {
    // A repeated request changes nothing, so Continue without a pause does not touch the drag
    // system.
    if (paused_ == paused) return;
    paused_ = paused;
    if (DragSystemDefault* drag = _dragService.get()) drag->SetIsActive(!paused);
    if (GameplayViewController* view = _gameplayViewController.get()) view->SetPaused(paused);
}

// Stops dragging and cuts the bar and drag events, so none of them reach the handlers while this
// component is disabled.
void GameplayState::OnDisable() {
    if (DragSystemDefault* drag = _dragService.get()) drag->SetIsActive(false);
    barSelected_.Disconnect();
    picked_.Disconnect();
    dropped_.Disconnect();
    if (GameplayViewController* view = _gameplayViewController.get()) view->HideTutorial(true);
}

}  // namespace Packing
