/*
 * Builds and runs a settings window with three on/off switches, two game-service buttons and a
 * language picker. ShowPanel refreshes the window through Setup, hides the other popups and opens
 * it. A press on a switch then goes through Toggle, which changes the setting in GameControler and
 * reads it back with SettingOf before ShowSwitch draws it. The settings therefore live in the
 * controller, and shownOn_ only records what was last drawn.
 */
#include "town/panels/options_panel.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/play_services.h"
#include "town/game_controler.h"
#include "town/panels/language_panel.h"
#include "town/panels/localized_text.h"
#include "town/panels/panel_kit.h"
#include "town/popup_manager.h"

using namespace brindle;
using panel_kit::Colors;

OptionsPanel* OptionsPanel::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("OptionsPanel", parent, {940, 1320}, "SETTINGS", {0, -20});
    auto* panel = w.node->AddComponent<OptionsPanel>();
    panel->onSprite = ArtBook::Get(panel_kit::kGreen);
    panel->offSprite = ArtBook::Get(panel_kit::kGray);
    panel->closeBtn = panel_kit::CloseButton("options.close", w.node);
    struct Row {
        const char* id;
        const char* icon;
        const char* key;
    };
    // The order must match Kind, since the row index picks the entry in switches and Setup casts
    // the same index to Kind: row 2 has to be Tracking. The count of three is repeated in both
    // loops and in the arrays of the class, so a new row changes them all.
    const Row rows[] = {{"options.music", "icon/music", "MUSIC"},
                        {"options.sfx", "icon/sfx", "SOUND"},
                        {"options.tracking", "icon/tracking", "PERSONALISED ADS"}};
    for (int i = 0; i < 3; ++i) {
        Image* card = UiFactory::CreateImage(
            std::string("Row") + std::to_string(i), w.node,
            UiPlace::At({0.5f, 1}, {0, -230.0f - 170.0f * static_cast<float>(i)}, {820, 150}),
            ArtBook::Get("ui/card"));
        card->raycastTarget = false;
        panel_kit::Icon("Icon", &card->node(), UiPlace::At({0, 0.5f}, {80, 0}, {110, 110}), rows[i].icon);
        // The insets keep the name clear of its neighbours: the icon, centred at 80 and 110 wide,
        // ends 135 from the left edge, and the switch, centred 150 from the right edge and 240
        // wide, begins 270 from it.
        Text* name = panel_kit::Label("Name", &card->node(), UiPlace::Fill(150, 10, 300, 10), rows[i].key, 44,
                                      Colors::Ink, TextAlign::Left, true);
        name->bold = true;
        name->bestFit = true;
        name->wrap = false;
        Button* b = UiFactory::CreateButton(rows[i].id, &card->node(),
                                            UiPlace::At({1, 0.5f}, {-150, 0}, {240, 110}), panel->onSprite);
        // ON and the knob's place are only starting values; ShowSwitch replaces both when Setup
        // runs.
        Text* state =
            panel_kit::Label("State", &b->node(), UiPlace::Fill(20, 18, 20, 12), "ON", 40, Colors::Light);
        state->bold = true;
        Image* knob =
            UiFactory::CreateImage("Knob", &b->node(), UiPlace::Centered(panel->onPosition, {92, 92}),
                                   ArtBook::Get(panel_kit::kGray), Color::Rgb(0xffffff));
        knob->raycastTarget = false;
        Switch& s = panel->switches[static_cast<size_t>(i)];
        s.button = b;
        s.background = b->GetComponent<Image>();
        s.knob = &knob->node();
        s.label = state;
        if (i == Tracking) panel->consentRow = &card->node();
    }
    panel->achievementsBtn = panel_kit::ActionButton("options.achievements", w.node,
                                                     UiPlace::At({0.5f, 1}, {-205, -770}, {400, 130}),
                                                     panel_kit::kOrange, "ACHIEVEMENTS", "icon/trophy", 36);
    panel->leaderboardBtn = panel_kit::ActionButton("options.leaderboard", w.node,
                                                    UiPlace::At({0.5f, 1}, {205, -770}, {400, 130}),
                                                    panel_kit::kOrange, "LEADERBOARD", "icon/rank", 36);
    panel_kit::Label("LanguageTitle", w.node, UiPlace::At({0.5f, 0}, {0, 290}, {800, 60}), "LANGUAGE", 40,
                     Colors::SoftInk, TextAlign::Center, true)
        ->bold = true;
    panel->languagePanel = LanguagePanel::Create(w.node, UiPlace::At({0.5f, 0}, {0, 150}, {820, 170}));
    w.node->SetActive(false);
    return panel;
}

// Reads the live value from the controller; with no controller a setting counts as off. Tracking
// takes the default branch.
bool OptionsPanel::SettingOf(Kind kind) const {
    GameControler* gc = Controller();
    if (!gc) return false;
    switch (kind) {
        case Music:
            return gc->Music();
        case Sfx:
            return gc->SFX();
        default:
            return gc->Tracking();
    }
}

// Draws a state without touching the setting behind it. Setup passes animate as false, so the knob
// is already in place when the window opens; Toggle passes true, and the knob slides for 0.2 s,
// from -58 to 58 with the default positions when switching on.
void OptionsPanel::ShowSwitch(Kind kind, bool on, bool animate) {
    shownOn_[kind] = on;
    Switch& s = switches[kind];
    if (Image* b = s.background.get()) b->sprite = on ? onSprite : offSprite;
    if (Text* l = s.label.get()) {
        LocalizedText::Attach(l, on ? "ON" : "OFF");
        // The label sits on the side the knob leaves free.
        if (auto* rt = l->GetComponent<RectTransform>()) rt->anchoredPosition = {on ? -40.0f : 40.0f, 0};
    }
    if (Node* k = s.knob.get()) {
        auto* rt = k->GetComponent<RectTransform>();
        Tween::KillAll(*rt);
        const Vec2 to = on ? onPosition : offPosition;
        if (animate && rt)
            Tween::AnchorPos(rt, to, 0.2f).SetOwner(*this);
        else if (rt)
            rt->anchoredPosition = to;
    }
}

// Runs on every ShowPanel, so it has to be repeatable: each connection is assigned over the one
// from the last opening, which keeps one press from toggling a setting twice.
void OptionsPanel::Setup() {
    if (Button* b = closeBtn.get()) closeConnection_ = b->onClick.Connect(*this, [this] { HidePanel(); });
    for (int i = 0; i < 3; ++i) {
        Kind kind = static_cast<Kind>(i);
        if (Button* b = switches[static_cast<size_t>(i)].button.get())
            switchConnections_[static_cast<size_t>(i)] =
                b->onClick.Connect(*this, [this, kind] { Toggle(kind); });
        ShowSwitch(kind, SettingOf(kind), false);
    }
    if (Button* b = achievementsBtn.get())
        achievementsConnection_ = b->onClick.Connect(*this, [] {
            // The controller and its game services are looked up at the press, not when binding;
            // if either is absent the press does nothing.
            if (GameControler* gc = Controller())
                if (PlayServices* p = gc->playServices.get()) p->ShowAchievements();
        });
    if (Button* b = leaderboardBtn.get())
        leaderboardConnection_ = b->onClick.Connect(*this, [] {
            if (GameControler* gc = Controller())
                if (PlayServices* p = gc->playServices.get()) p->ShowLeaderboard();
        });
}

void OptionsPanel::ShowPanel() {
    if (TutorialState() != Tutorial::TutorialState::Done) return;
    GameControler* gc = Controller();
    Setup();
    // The other popups are hidden before this one grows and is marked open, so the sweep is over
    // by the time this panel counts as open.
    if (gc)
        if (PopupManager* p = gc->popupManager.get()) p->HideAllPanels();
    Grow();
    MarkOpen();
    if (gc) gc->ShowBlackPanel();
    if (Node* c = consentRow.get()) c->SetActive(true);
    if (Button* b = achievementsBtn.get()) b->node().SetActive(true);
    if (Button* b = leaderboardBtn.get()) b->node().SetActive(true);
    if (Button* b = gameCenterBtn.get()) b->node().SetActive(false);
}

void OptionsPanel::Toggle(Kind kind) {
    GameControler* gc = Controller();
    if (!gc || !isOpen()) return;
    PlayClick();
    switch (kind) {
        case Music:
            gc->ToggleMusic();
            break;
        case Sfx:
            gc->ToggleSfx();
            break;
        default:
            gc->ToggleTracking();
            break;
    }
    // The value is read back rather than assumed flipped, so the switch shows what the controller
    // holds even if the toggle left it unchanged.
    ShowSwitch(kind, SettingOf(kind), true);
}

void OptionsPanel::HidePanel() {
    // A refused close stops here, before the town is released or the window shrinks.
    if (!BeginClose()) return;
    PlayClick();
    ReleaseTown(Input::Restore);
    Shrink();
}
