/*
 * Builds the offer once, hidden, and reuses it for each plot: Setup stores the two close
 * callbacks, fills both pages and shows the houses. While the offer is open, Update sets which
 * buttons can be pressed from the tutorial state, and the click handlers check that state again.
 * Closing takes one of two routes: CloseWith runs a stored callback at once, while CloseForAdvert
 * leaves the callbacks stored for AfterAdvert to choose from.
 */
#include "town/panels/build_panel.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "town/game_controler.h"
#include "town/panels/build_area_panel.h"
#include "town/panels/build_house_panel.h"
#include "town/panels/button_grayer.h"
#include "town/panels/house_panel_container.h"
#include "town/panels/localized_text.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;
using State = Tutorial::TutorialState;

namespace {
// The number of cards is settled here, at creation; a later Setup of the page refills the same
// cards.
template <class Page>
Page* CreatePage(const char* name, Node* window, int32_t types, bool houses) {
    Node* n = UiFactory::CreateNode(name, window, UiPlace::Fill(20, 20, 20, 300));
    auto* page = n->AddComponent<Page>();
    page->CreateContainers(types, houses);
    return page;
}
}  // namespace

BuildPanel* BuildPanel::Create(Node* parent, int32_t houseTypes, int32_t gardenTypes) {
    panel_kit::Window w = panel_kit::CreateWindow("BuildPanel", parent, {960, 1560}, "BUILD", {0, -20});
    auto* panel = w.node->AddComponent<BuildPanel>();
    panel->closeBtn = panel_kit::CloseButton("build.close", w.node);

    // What the plot gives once built.
    Node* gives = UiFactory::CreateNode("Gives", w.node, UiPlace::At({0.5f, 1}, {0, -140}, {700, 70}));
    Text* bonus = panel_kit::Label("GivesText", gives, UiPlace::Fill(0, 0, 90, 0), "", 46, Colors::Ink,
                                   TextAlign::Right);
    bonus->bold = true;
    panel->populationBonusTxt = bonus;
    panel_kit::Icon("Citizens", gives, UiPlace::At({1, 0.5f}, {-40, 0}, {76, 76}), "icon/citizens");

    // The page switch: the two tabs side by side, the chosen one lit.
    Button* toggle = UiFactory::CreateButton("build.gardens", w.node,
                                             UiPlace::At({0.5f, 1}, {0, -240}, {740, 112}), nullptr, "", 40);
    if (auto* img = toggle->GetComponent<Image>())
        img->color = Color(1, 1, 1, 0);  // the tabs are its picture
    panel->gardensBtn = toggle;
    auto tab = [&](const char* name, float x, const char* key, const char* icon) {
        Image* t = UiFactory::CreateImage(
            name, &toggle->node(), UiPlace::At({0.5f, 0.5f}, {x, 0}, {360, 112}), ArtBook::Get("ui/tab"));
        // The tabs have no button of their own, so taps must pass through to the toggle under
        // them. Tapping either tab therefore flips the page, the lit one included.
        t->raycastTarget = false;
        panel_kit::Icon("Icon", &t->node(), UiPlace::At({0, 0.5f}, {62, 4}, {70, 70}), icon);
        Text* l = panel_kit::Label("Label", &t->node(), UiPlace::Fill(100, 16, 20, 10), key, 40, Colors::Ink,
                                   TextAlign::Center, true);
        l->bold = true;
        l->bestFit = true;
        l->wrap = false;
        return t;
    };
    panel->housesTab = tab("HousesTab", -185, "HOUSES", "icon/town");
    panel->gardensTab = tab("GardensTab", 185, "GARDENS", "garden/1/1");

    panel->buildHousePanel = CreatePage<BuildHousePanel>("HousesPage", w.node, houseTypes, true);
    panel->buildAreaPanel = CreatePage<BuildAreaPanel>("GardensPage", w.node, gardenTypes, false);
    // Gives the cards of both pages a way back to the offer that holds them.
    for (BuildPagePanel* page : {static_cast<BuildPagePanel*>(panel->buildHousePanel.get()),
                                 static_cast<BuildPagePanel*>(panel->buildAreaPanel.get())})
        for (auto& c : page->containers)
            if (c) c->buildPanel = panel;
    // Matches the house page being the one ShowPage(false) shows at each Setup.
    panel->buildAreaPanel->node().SetActive(false);
    w.node->SetActive(false);
    return panel;
}

void BuildPanel::Start() {
    if (Button* b = closeBtn.get())
        closeConnection_ = b->onClick.Connect(*this, [this] {
            // Update also disables the button in these states, but only once per frame; this check
            // reads the state at the moment of the press.
            if (IsLockedByTutorial(TutorialState())) return;
            Close();
        });
    if (Button* b = gardensBtn.get())
        gardensConnection_ = b->onClick.Connect(*this, [this] { ToggleAreaPanel(); });
}

// Covers both the choosing and the building step of each kind. SelectGarden counts as locked too,
// so ToggleAreaPanel and Update have to make their own exception for the single switch to the
// gardens.
bool BuildPanel::IsLockedByTutorial(State s) {
    return s == State::SelectHouse || s == State::StartBuildHouse || s == State::SelectGarden ||
           s == State::StartBuildGarden;
}

// Safe to call again for another plot: the callbacks, cards, page and bonus text are all replaced.
// The two index callbacks go to the pages, while the close callbacks stay here until a close or
// AfterAdvert needs them.
void BuildPanel::Setup(int32_t populationBonus, const BiomeType* biome, IndexAction buildClickedCallback,
                       IndexAction buildAreaClickedCallback, Action closeCallbackHouse,
                       Action closeCallbackArea) {
    MarkOpen();
    closeCallbackHouse_ = std::move(closeCallbackHouse);
    closeCallbackArea_ = std::move(closeCallbackArea);
    // Each opening of the offer gets its own single switch to the gardens.
    switchedInTutorial_ = false;
    if (BuildHousePanel* h = buildHousePanel.get()) h->Setup(biome, std::move(buildClickedCallback));
    if (BuildAreaPanel* a = buildAreaPanel.get()) a->Setup(biome, std::move(buildAreaClickedCallback));
    ShowPage(false);
    LocalizedText::Attach(populationBonusTxt.get(), "GIVES: ", "", std::to_string(populationBonus));
    // Sets the buttons for the current tutorial step right away instead of waiting for the next
    // frame. It comes after MarkOpen because Update does nothing on a panel that is not open.
    Update();
}

// The garden page's own active flag is the record of which page is chosen, so there is no separate
// field to keep in step with it.
bool BuildPanel::gardensShown() const {
    BuildAreaPanel* a = buildAreaPanel.get();
    return a && a->node().activeSelf();
}

void BuildPanel::ShowPage(bool gardens) {
    if (BuildHousePanel* h = buildHousePanel.get()) h->node().SetActive(!gardens);
    if (BuildAreaPanel* a = buildAreaPanel.get()) a->node().SetActive(gardens);
    SpriteRef lit = ArtBook::Get("ui/tab_selected"), dim = ArtBook::Get("ui/tab");
    if (Image* t = housesTab.get()) t->sprite = gardens ? dim : lit;
    if (Image* t = gardensTab.get()) t->sprite = gardens ? lit : dim;
}

void BuildPanel::ToggleAreaPanel() {
    if (!isOpen()) return;
    const State s = TutorialState();
    // This has to come before the lock check below, which would refuse SelectGarden. It passes
    // only from the house page and only once per opening; a second press in the same state falls
    // through to the lock.
    if (s == State::SelectGarden && !switchedInTutorial_ && !gardensShown()) {
        // The guide asks for the garden page once; after that the page stays put.
        switchedInTutorial_ = true;
        PlayClick();
        // The tutorial hears of the switch before the page changes; the state read above is not
        // used again on this path.
        if (Tutorial* t = TheTutorial()) t->AfterSwitchingToGardens();
        ShowPage(true);
        return;
    }
    if (IsLockedByTutorial(s)) return;
    PlayClick();
    ShowPage(!gardensShown());
}

// Runs every frame because the tutorial can move on while the offer is open. Both flags start as
// true for each card, so buttons disabled during a step come back once the step is over.
void BuildPanel::Update() {
    if (!isOpen()) return;
    const State s = TutorialState();
    const bool houseStep = s == State::StartBuildHouse;
    const bool gardenStep = s == State::StartBuildGarden || s == State::SelectGarden;
    auto apply = [&](BuildPagePanel* page, bool houses) {
        if (!page) return;
        for (size_t i = 0; i < page->containers.size(); ++i) {
            HousePanelContainer* c = page->containers[i].get();
            if (!c) continue;
            bool build = true, video = true;
            // In StartBuildHouse only house card 0 can be built and no garden card can. In
            // SelectGarden or StartBuildGarden it is garden card 0 alone. Adverts are off on both
            // pages in all of these steps.
            if (houseStep || gardenStep) {
                // Only the first type of the kind the guide asks for.
                build = i == 0 && (houses ? houseStep : gardenStep);
                video = false;
            }
            if (Button* b = c->buildBtn.get()) b->interactable = build;
            if (Button* b = c->videoBtn.get()) b->interactable = video;
        }
    };
    apply(buildHousePanel.get(), true);
    apply(buildAreaPanel.get(), false);
    if (Button* b = closeBtn.get()) b->interactable = !IsLockedByTutorial(s);
    // In SelectGarden the toggle stays live until its one switch is used; in the other locked
    // steps it is off throughout.
    if (Button* b = gardensBtn.get())
        b->interactable = !IsLockedByTutorial(s) || (s == State::SelectGarden && !switchedInTutorial_);
}

// BeginClose refuses a close that cannot start, so the callback does not run for it. The town's
// input is restored before the callback, which lets a callback that wants the town held still have
// the last word.
void BuildPanel::CloseWith(const Action& callback) {
    if (!BeginClose()) return;
    ReleaseTown(Input::Restore);
    PlayClick();
    if (callback) callback();
    // The garden page is hidden in the step handed to Shrink, not up front, so it does not vanish
    // from the window as the shrinking begins. The Ref is checked again there in case the page has
    // gone by then.
    Shrink([page = Ref<BuildAreaPanel>(buildAreaPanel)] {
        if (BuildAreaPanel* a = page.get()) a->node().SetActive(false);
    });
}

void BuildPanel::Close() {
    CloseWith(closeCallbackArea_);
}
void BuildPanel::CloseAfterBuildingHouse() {
    CloseWith(closeCallbackHouse_);
}

// Differs from CloseWith in two ways: input is kept from the town, and no close callback runs yet.
// Whoever closes the offer this way must call AfterAdvert afterwards, or neither callback is run
// for this plot.
void BuildPanel::CloseForAdvert() {
    if (!BeginClose()) return;
    ReleaseTown(Input::Keep);
    PlayClick();
    Shrink();
}

// Works on an offer that is already closed, since closing leaves the callbacks stored. It must run
// before another Setup replaces them with those of a different plot.
void BuildPanel::AfterAdvert(bool houseBuilt) {
    const Action& callback = houseBuilt ? closeCallbackHouse_ : closeCallbackArea_;
    if (callback) callback();
}
