/*
 * Offers the next mowing game, either free or for an advert, in a window that is built hidden and
 * filled again at each Setup. Create puts the free controls and the advert controls on the same
 * spots, and Setup shows one set according to the game number. Play and WatchAdvert start the game
 * through the stored callback, while the exit button only closes. These paths end in
 * CloseKeepingInput, which decides whether the town gets its input back. The running number lives
 * in GameControler::currentMowing; Setup gets a number as an argument, and the start paths update
 * the stored one.
 */
#include "minigames/mowing_panel.h"

#include <memory>
#include <string>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"
#include "town/rewarded_ads.h"

using namespace brindle;
using panel_kit::Colors;

MowingPanel* MowingPanel::Create(Node* parent) {
    panel_kit::Window w =
        panel_kit::CreateWindow("MowingPanel", parent, {900, 1180}, "MOW THE LAWN", {0, -20});
    auto* panel = w.node->AddComponent<MowingPanel>();
    panel->exitBtn = panel_kit::CloseButton("mowing.exit", w.node);
    panel_kit::Picture("Lawn", w.node, UiPlace::At({0.5f, 1}, {0, -380}, {560, 420}))->sprite =
        ArtBook::Get("mowing/preview");
    panel_kit::Label("Goal", w.node, UiPlace::At({0.5f, 0.5f}, {0, -150}, {780, 120}),
                     "MOW THE WHOLE LAWN FOR COINS", 44, Colors::Ink, TextAlign::Center, true);

    Node* free = UiFactory::CreateNode("Free", w.node, UiPlace::At({0.5f, 0}, {0, 330}, {600, 90}));
    panel->freeGroup = free;
    panel_kit::Label("FreeLabel", free, UiPlace::At({0.5f, 0.5f}, {-125, 0}, {230, 80}), "FREE", 46,
                     Colors::SoftInk, TextAlign::Right, true);
    Text* counter = panel_kit::Label("Counter", free, UiPlace::At({0.5f, 0.5f}, {100, 0}, {180, 80}), "1/5",
                                     56, Colors::Ink, TextAlign::Left);
    counter->bold = true;
    panel->counterTxt = counter;
    panel->playBtn =
        panel_kit::ActionButton("mowing.play", w.node, UiPlace::At({0.5f, 0}, {0, 160}, {460, 150}),
                                panel_kit::kGreen, "PLAY", "icon/mowing", 58);

    // Shares its place with the free group, as the advert button does with the play button, so
    // Setup must never leave both sets active.
    panel->adTxt =
        panel_kit::Label("AdText", w.node, UiPlace::At({0.5f, 0}, {0, 330}, {780, 110}),
                         "WATCH A VIDEO TO MOW AGAIN", 42, Colors::SoftInk, TextAlign::Center, true);
    panel->adBtn = panel_kit::ActionButton("mowing.ad", w.node, UiPlace::At({0.5f, 0}, {0, 160}, {460, 150}),
                                           panel_kit::kBlue, "WATCH", "icon/video", 58);
    w.node->SetActive(false);
    return panel;
}

void MowingPanel::Setup(Action gameCallback, int32_t currMowing) {
    Window()->transform().SetLocalScale(0.0f);
    MarkOpen();
    GameControler* gc = Controller();
    if (gc) gc->processInput = false;
    gameCallback_ = std::move(gameCallback);
    // Setup runs at each opening, so handlers from an earlier one are dropped first; otherwise one
    // tap would run several.
    for (const Ref<Button>* b : {&playBtn, &adBtn, &exitBtn})
        if (Button* button = b->get()) button->onClick.DisconnectAll();

    // Game 5 still shows PLAY with "5/5"; game 6 switches to the advert, and its "6/5" stays
    // unseen in the hidden group.
    const bool free = currMowing < kFreeGames + 1;
    if (Text* t = counterTxt.get()) t->SetText(std::to_string(currMowing) + "/" + std::to_string(kFreeGames));
    if (Node* n = freeGroup.get()) n->SetActive(free);
    if (Button* b = playBtn.get()) {
        b->node().SetActive(free);
        if (free) b->onClick.Connect(*this, [this] { Play(); });
    }
    if (Text* t = adTxt.get()) t->node().SetActive(!free);
    if (Button* b = adBtn.get()) {
        b->node().SetActive(!free);
        if (!free) b->onClick.Connect(*this, [this] { WatchAdvert(); });
    }
    if (Button* b = exitBtn.get()) b->onClick.Connect(*this, [this] { Close(); });
    Grow();
}

void MowingPanel::Play() {
    if (!isOpen()) return;
    // Calls a copy, so the function stays alive even if gameCallback_ is replaced while it runs.
    Action start = gameCallback_;
    if (start) start();
    // The game takes the town's input over; giving it back here would let the town scroll
    // under the lawn while it loads.
    CloseKeepingInput(true);
    if (GameControler* gc = Controller()) gc->currentMowing += 1;
}

void MowingPanel::WatchAdvert() {
    if (!isOpen()) return;
    GameControler* gc = Controller();
    RewardedAds* ads = gc ? gc->rewardedAds.get() : nullptr;
    // The free games come back only with a watched advert: a failed or skipped one leaves the
    // counter where it is, so tapping here without watching never earns free games.
    auto started = std::make_shared<bool>(false);
    if (ads) {
        Action start = gameCallback_;
        // The callback holds copies of the action and the flag and nothing of the panel, so it
        // does not depend on the panel still existing when the answer comes.
        ads->ShowRewardedVideo([start, started](bool rewarded) {
            if (!rewarded) return;
            // The count goes back to 1, the number Setup treats as the first free game.
            if (GameControler* c = GameControler::Find()) c->currentMowing = 1;
            *started = true;
            if (start) start();
        });
    }
    if (Analytics* a = gc ? gc->analytics.get() : nullptr) a->LogMowingGameOpenAd();
    CloseKeepingInput(*started);
}

void MowingPanel::Close() {
    CloseKeepingInput(false);
}

void MowingPanel::CloseKeepingInput(bool keepInput) {
    // When BeginClose refuses, the town's input, the click sound and the shrinking are all left
    // alone.
    if (!BeginClose()) return;
    ReleaseTown(keepInput ? Input::Keep : Input::Restore);
    PlayClick();
    Shrink();
}

void MowingPanel::OnDisable() {
    for (const Ref<Button>* b : {&playBtn, &adBtn, &exitBtn})
        if (Button* button = b->get()) button->onClick.DisconnectAll();
    TownPanel::OnDisable();
}
