/*
 * Builds one card of the build offer and carries out the choice made on it. Setup fills the card
 * for a type and arms it; after that the first accepted press of either button sets closed_, which
 * locks both until the next Setup. Build takes the price in coins and calls the stored callback at
 * once, while Video closes the offer, waits for the advert and calls the same callback only when a
 * reward was earned. The owning BuildPanel must be open for either to act.
 */
#include "town/panels/house_panel_container.h"
#include "town/panels/localized_text.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/panels/build_panel.h"
#include "town/panels/button_grayer.h"
#include "town/panels/panel_kit.h"
#include "town/rewarded_ads.h"
#include "town_features/task_manager.h"

using namespace brindle;
using panel_kit::Colors;
using State = Tutorial::TutorialState;

HousePanelContainer* HousePanelContainer::Create(Node* parent, int32_t index, bool isHouse, Vec2 position) {
    // The id names the build button, and the video button adds a suffix: house 2 gives
    // build.house.2 and build.house.2.video.
    const std::string id = std::string(isHouse ? "build.house." : "build.area.") + std::to_string(index);
    Image* card =
        UiFactory::CreateImage((isHouse ? "House" : "Garden") + std::to_string(index), parent,
                               UiPlace::At({0.5f, 1}, position, {424, 576}), ArtBook::Get("ui/card"));
    card->raycastTarget = false;
    Node* n = &card->node();
    auto* c = n->AddComponent<HousePanelContainer>();
    c->index_ = index;
    c->isHouse_ = isHouse;
    c->picture = panel_kit::Picture("Picture", n, UiPlace::At({0.5f, 1}, {0, -180}, {360, 320}));
    c->timeTxt =
        panel_kit::Chip("Time", n, UiPlace::At({0.5f, 0}, {0, 200}, {250, 76}), "icon/clock", "0:00", 40);
    Button* build = panel_kit::ActionButton(id, n, UiPlace::At({0.5f, 0}, {-66, 78}, {262, 112}),
                                            panel_kit::kGreen, "0", "icon/coin", 46, true);
    build->node().AddComponent<ButtonGrayer>();
    c->buildBtn = build;
    // The label of the button itself serves as the price, so Setup replaces the 0 it was created
    // with.
    c->priceTxt = panel_kit::LabelOf(build);
    if (Node* icon = build->node().Find("Icon")) c->coinIcon = icon->GetComponent<Image>();
    Button* video = UiFactory::CreateButton(id + ".video", n, UiPlace::At({0.5f, 0}, {136, 78}, {122, 112}),
                                            ArtBook::Get(panel_kit::kBlue));
    video->disabledColor = Color(0.72f, 0.72f, 0.72f, 1);
    Image* videoIcon = panel_kit::Icon("Icon", &video->node(), UiPlace::Fill(22, 24, 22, 16), "icon/video");
    // Fades its icon like the price beside it, so a video that cannot be watched looks it.
    video->node().AddComponent<ButtonGrayer>()->picture = videoIcon;
    c->videoBtn = video;
    return c;
}

void HousePanelContainer::Start() {
    if (Button* b = buildBtn.get()) buildConnection_ = b->onClick.Connect(*this, [this] { Build(); });
    if (Button* b = videoBtn.get()) videoConnection_ = b->onClick.Connect(*this, [this] { Video(); });
    // A panel assigned beforehand is kept; otherwise it is looked up among the parents. With
    // neither, Build and Video return without doing anything.
    if (!buildPanel) buildPanel = node().GetComponentInParent<BuildPanel>();
}

void HousePanelContainer::SetPicture(SpriteRef sprite) {
    if (Image* p = picture.get()) {
        p->sprite = std::move(sprite);
        // With a null sprite the image is switched off, and a later sprite switches it on again.
        p->SetEnabled(p->sprite != nullptr);
    }
}

void HousePanelContainer::Setup(int32_t price, int32_t time, IndexAction buildClickedCallback, int32_t index,
                                bool isHouse) {
    price_ = price;
    time_ = time;
    buildClickedCallback_ = std::move(buildClickedCallback);
    // Index and kind replace those given to Create, so one card can be used again for another
    // type. The index is what the callback receives.
    index_ = index;
    isHouse_ = isHouse;
    // Arms both buttons again after an earlier use.
    closed_ = false;
    const bool free = price <= 0;
    // A price of 0 or less shows the key FREE, which follows the language, and hides the coin. A
    // price of 250 has an empty key and shows the plain text 250 beside the coin.
    LocalizedText::Attach(priceTxt.get(), free ? "FREE" : "", "", free ? "" : std::to_string(price));
    if (Image* i = coinIcon.get()) i->node().SetActive(!free);
    if (Text* t = timeTxt.get()) t->SetText(TownPanel::TimeText(time));
}

void HousePanelContainer::Build() {
    GameControler* gc = TownPanel::Controller();
    BuildPanel* panel = buildPanel.get();
    if (closed_ || !gc || !panel || !panel->isOpen()) return;
    // Set before any outcome is known, so a fast second press cannot pay or build twice. It stays
    // set on the too-dear path as well, since the offer closes there too.
    closed_ = true;
    // Gold is compared as a float: with 99.5 gold a price of 100 is too dear, while exactly 100 is
    // enough.
    if (gc->CurrentGold() < static_cast<float>(price_)) {
        // Too dear: nothing is built and the town gets its input back; the gift tab offers more.
        panel->Close();
        if (BottomPanel* b = gc->bottomPanel.get()) b->OpenGift();
        return;
    }
    gc->PayForBuild(price_, false);
    gc->SetTopPanel();
    // A premium task counts a build paid in coins as well as one paid with an advert, so no
    // task waits on an advert that may never come (offline, or none loaded).
    if (TaskManager* t = gc->taskMgr.get())
        t->UpdateTasks(isHouse_ ? TaskType::buildPremiumHouse : TaskType::buildPremiumArea);
    // The state is read once, before the tutorial is moved on, so both tests below judge the step
    // the player was at when pressing.
    const State s = TownPanel::TutorialState();
    if (Tutorial* t = TownPanel::TheTutorial()) {
        if (isHouse_ && s == State::StartBuildHouse) t->SelectHouse();
        // A garden build counts for the tutorial in either of two states, and only this branch
        // saves a tutorial stage.
        if (!isHouse_ && (s == State::StartBuildGarden || s == State::SelectGarden)) {
            t->AfterSelectGarden();
            gc->SaveTutorialStage(5);
        }
    }
    // The build itself is left to the callback, which runs after payment and before the panel
    // closes. An empty callback is skipped.
    if (buildClickedCallback_) buildClickedCallback_(index_);
    if (isHouse_)
        panel->CloseAfterBuildingHouse();
    else
        panel->Close();
}

void HousePanelContainer::Video() {
    GameControler* gc = TownPanel::Controller();
    BuildPanel* panel = buildPanel.get();
    if (closed_ || !gc || !panel || !panel->isOpen()) return;
    // Locks the coin button too, so the same offer cannot be bought while its advert runs.
    closed_ = true;
    if (Analytics* a = gc->analytics.get()) a->LogRewardedAdEvent(isHouse_ ? "buildHouse" : "buildArea");
    RewardedAds* ads = gc->rewardedAds.get();
    // The offer is closed before the advert is asked for; what follows depends on the result and
    // is left to AfterAdvert.
    panel->CloseForAdvert();
    Ref<BuildPanel> panelRef(panel);
    // Callback, index and kind are copied into the lambda, so the result is applied to the type
    // that was pressed even if this card is set up anew or destroyed in the meantime.
    auto done = [panelRef, callback = buildClickedCallback_, index = index_,
                 house = isHouse_](bool rewarded) {
        GameControler* c = TownPanel::Controller();
        if (rewarded && c) {
            if (TaskManager* t = c->taskMgr.get())
                t->UpdateTasks(house ? TaskType::buildPremiumHouse : TaskType::buildPremiumArea);
            if (Analytics* a = c->analytics.get()) a->LogBuildVideo(house);
            if (callback) callback(index);
        }
        // The panel hears of every outcome, also a failed one. It gets true only for a house that
        // was earned; a garden passes false even when it was built.
        if (BuildPanel* p = panelRef.get()) p->AfterAdvert(rewarded && house);
    };
    if (ads)
        ads->ShowRewardedVideo(done);
    else
        done(false);
}
