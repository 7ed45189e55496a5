#include "tutorials/tutorial_ui.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/art/guide_art.h"
#include "town/art/icon_art.h"
#include "town/bottom_panel.h"
#include "town/localize_city_name.h"
#include "town/panels/bottom_menu_check.h"
#include "town/panels/panel_kit.h"
#include "tutorials/dynamic_tutorial_text.h"
#include "tutorials/pointing_hand.h"
#include "tutorials/tutorial.h"

using namespace brindle;

namespace tutorials {

namespace {

// The guide stands in the bottom-left corner, left of the town's first plots, cut at the waist
// by the screen's edge; her bubble opens at her right, above the first row of plots.
constexpr float kGirlScale = 0.92f;
constexpr Vec2 kGirlFeet{125, -40};  // from the bottom-left corner
constexpr Vec2 kBubbleSize{770, 300};
constexpr Vec2 kBubbleCentre{680, 610};  // from the bottom-left corner

PointingHand* Hand(const char* name, Node* root) {
    Node* holder = UiFactory::CreateNode(name, root, UiPlace::Centered({0, 0}, {0, 0}));
    auto* hand = holder->AddComponent<PointingHand>();
    Image* pic = UiFactory::CreateImage(
        "Picture", holder, UiPlace::At({0.5f, 0.5f}, {0, 0}, {180, 180}, town::art::IconArt::kHandPivot),
        ArtBook::Get("icon/hand"));
    pic->raycastTarget = false;
    pic->node().SetActive(false);
    hand->picture = &pic->node();
    return hand;
}

// A locked tab: darkened, with a padlock over its icon. Its node is a child of the tab, so it
// comes and goes with the bar.
Node* Lock(Button* tab) {
    if (!tab) return nullptr;
    Image* shade = UiFactory::CreateImage("TutorialLock", &tab->node(), UiPlace::Fill(),
                                          ArtBook::Get("ui/tab"), Color(0.2f, 0.16f, 0.12f, 0.5f));
    Image* padlock = UiFactory::CreateImage(
        "Padlock", &shade->node(), UiPlace::At({0.5f, 1}, {0, -78}, {100, 100}), ArtBook::Get("icon/lock"));
    padlock->raycastTarget = false;
    shade->node().SetActive(false);
    return &shade->node();
}

void NamePanel(Tutorial& t, Node* root) {
    Node* panel = UiFactory::CreateNode("NameCityPanel", root, UiPlace::Fill());
    // Nothing behind the panel can be tapped while the town is named.
    UiFactory::CreateImage("Backdrop", panel, UiPlace::Fill(), ArtBook::Get("ui/white"),
                           panel_kit::Colors::Backdrop);
    // High on the screen, so a phone's keyboard leaves it in sight.
    panel_kit::Window w = panel_kit::CreateWindow("Window", panel, {860, 560}, "TUTORIAL 11", {0, 260});
    InputField* input =
        InputField::Create("tutorial.name.input", w.node, UiPlace::Centered({0, 20}, {660, 140}),
                           ArtBook::Get("ui/card"), 64, panel_kit::Colors::Ink);
    if (Text* text = input->textComponent.get()) text->bold = true;
    Button* ok =
        panel_kit::ActionButton("tutorial.name.ok", w.node, UiPlace::At({0.5f, 0}, {0, 110}, {380, 140}),
                                panel_kit::kGreen, "OK", "icon/check", 54);
    t.nameCityPanel = panel;
    t.nameInput = input;
    t.nameButton = ok;
    // The name is written in the font the ranking and the top bar show it in.
    t.englishFont = FontLibrary::kLatinBold;
    t.europeFont = CityNameFont("French");
    t.russianFont = CityNameFont("Russian");
    t.chineseFont = CityNameFont("Chinese");
    t.koreanFont = CityNameFont("Korean");
    t.japaneseFont = CityNameFont("Japanese");
    panel->SetActive(false);
}

}  // namespace

void BuildTutorialUi(Tutorial& t, BottomPanel* bottomPanel) {
    RegisterCityNameFonts();
    Canvas* canvas = UiFactory::CreateCanvas("Tutorial", Tutorial::kCanvasOrder);
    Node* root = &canvas->node();
    auto* fit = root->AddComponent<BottomMenuCheck>();
    fit->scaler = canvas;
    t.tutorialCanvas = root;

    // The guide, hidden below the screen until she rises.
    Image* girl = UiFactory::CreateImage("Girl", root,
                                         UiPlace::At({0, 0}, kGirlFeet,
                                                     {town::art::GuideArt::kGirlWidth * kGirlScale,
                                                      town::art::GuideArt::kGirlHeight * kGirlScale},
                                                     {0.5f, 0}),
                                         ArtBook::Get("guide/girl"));
    girl->raycastTarget = false;
    girl->node().transform().SetLocalPosition({0, -Tutorial::kGirlRise, 0});
    Image* arm = UiFactory::CreateImage(
        "GirlsArm", &girl->node(),
        UiPlace::At(
            {0, 0},
            {town::art::GuideArt::kShoulder.x * kGirlScale,
             (town::art::GuideArt::kGirlHeight - town::art::GuideArt::kShoulder.y) * kGirlScale},
            {town::art::GuideArt::kArmWidth * kGirlScale, town::art::GuideArt::kArmHeight * kGirlScale},
            town::art::GuideArt::kArmPivot),
        ArtBook::Get("guide/girl_arm"));
    arm->raycastTarget = false;
    t.girl = &girl->node();
    t.girlsArm = &arm->node();

    // The bubble, its tail toward her head, the typing text and the next button.
    Image* bubble = UiFactory::CreateImage("Bubble", root, UiPlace::At({0, 0}, kBubbleCentre, kBubbleSize),
                                           ArtBook::Get("guide/bubble"));
    bubble->raycastTarget = false;
    Image* tail = UiFactory::CreateImage("Tail", &bubble->node(),
                                         UiPlace::At({0, 0.16f}, {18, 0}, {90, 110}, {1, 0.5f}),
                                         ArtBook::Get("guide/bubble_tail"));
    tail->raycastTarget = false;
    Text* dialog = panel_kit::Label("Dialog", &bubble->node(), UiPlace::Fill(46, 50, 46, 34), "", 44,
                                    panel_kit::Colors::Ink);
    dialog->bold = true;
    dialog->bestFit = true;
    dialog->minFontSize = 26;
    dialog->raycastTarget = false;
    auto* typing = dialog->node().AddComponent<DynamicTutorialText>();
    typing->textMesh = dialog;
    Button* next = panel_kit::ActionButton("tutorial.next", &bubble->node(),
                                           UiPlace::At({1, 0}, {-70, -6}, {150, 110}), panel_kit::kGreen, "");
    Image* arrow = panel_kit::Icon("Arrow", &next->node(), UiPlace::Fill(40, 22, 40, 16), "icon/arrow_up");
    arrow->raycastTarget = false;
    arrow->node().transform().SetLocalRotation(-90);
    t.bubble = &bubble->node();
    t.dialog = dialog;
    t.dynamicTutorialText = typing;
    t.nextButton = next;

    t.hand = Hand("Hand", root);
    t.handOnHouse = Hand("HandOnHouse", root);
    t.nextButtonHand = Hand("NextButtonHand", root);
    t.questHand = Hand("QuestHand", root);
    t.vadezizuzuHand = Hand("VadezizuzuHand", root);
    t.speedUpHand = Hand("SpeedUpHand", root);
    t.speedUpGardenHand = Hand("SpeedUpGardenHand", root);
    t.rankHand = Hand("RankHand", root);
    t.handRank = Hand("HandRank", root);
    t.vadezizuzuCloseHand = Hand("VadezizuzuCloseHand", root);

    NamePanel(t, root);

    if (bottomPanel) {
        t.vadezizuzuLock = Lock(bottomPanel->vadezizuzuButton.get());
        t.questsLock = Lock(bottomPanel->questsButton.get());
        t.townLock = Lock(bottomPanel->townButton.get());
        t.shopLock = Lock(bottomPanel->shopButton.get());
    }
}

}  // namespace tutorials
