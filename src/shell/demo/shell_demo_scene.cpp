/*
 * Builds the demo's scene in code: camera, sky, two UI layers with three screens, and the
 * application object. BuildShellDemoScene hands each layer to a Build function, which adds a
 * screen, puts its view controller on the same node and fills it through small helpers for
 * pictures, labels, buttons and animations. A button's id ties the parts together: the helper
 * registers it with the view, and ShellDemoApp::HandleButton picks the action by that same string.
 * The screens and the application object are built inside one activation batch, so their
 * references are set before they wake.
 */
#include "shell/demo/shell_demo_scene.h"

#include <string>

#include "platform/anim/skeleton_graphic.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/synth.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/palette.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/demo/demo_art.h"
#include "shell/demo/demo_screen_fit.h"
#include "shell/demo/demo_views.h"
#include "shell/demo/shell_demo_app.h"
#include "ui/ui_builder.h"
#include "ui/ui_button.h"
#include "ui/ui_canvas.h"
#include "ui/ui_controller.h"
#include "ui/ui_element.h"
#include "ui/ui_master_canvas.h"

namespace Code::Demo {

using namespace brindle;
using namespace ZOR;

namespace {

constexpr Color kInk = Color::Rgb(0x4a3020);
constexpr Color kLight = Color::Rgb(0xfffaf0);

Image* Picture(const std::string& name, Node* parent, const UiPlace& place, const std::string& picture) {
    return UiFactory::CreateImage(name, parent, place, ArtBook::Get(picture));
}

// A bold label with a soft shadow under it, as the town's buttons and ribbons have.
Text* Label(Node* parent, const UiPlace& place, const std::string& text, float size, Color color = kLight,
            TextAlign align = TextAlign::Center) {
    // The shadow is made before the label so that it lies beneath it. Its drop follows the font
    // size: 84 gives about 5 units, 50 gives 3.
    UiPlace shadowPlace = place;
    shadowPlace.position.y -= size * 0.06f;
    Text* shadow =
        UiFactory::CreateText("Shadow", parent, shadowPlace, text, size, Color(0, 0, 0, 0.3f), align);
    shadow->bold = true;
    shadow->raycastTarget = false;
    Text* label = UiFactory::CreateText("Label", parent, place, text, size, color, align);
    label->bold = true;
    label->raycastTarget = false;
    return label;
}

// The element leaves towards the side it came from, as both directions share one offset. OutBack
// runs slightly past the resting place and settles back; InBack draws back a little before
// leaving. The offset has to carry the element past the screen's edge, or it would start its
// entrance partly in view.
void SlideInOut(UIElement* e, Vec2 offset, float inDelay, float inDuration = 0.55f) {
    e->EnableAnimationsIn = e->EnableAnimationsOut = true;
    auto& in = e->AnimationsIn.BaseAnimationSlide;
    in.Enabled = true;
    in.HiddenElementOffset = offset;
    in.Duration = inDuration;
    in.Delay = inDelay;
    in.Easing = Ease::OutBack;
    auto& out = e->AnimationsOut.BaseAnimationSlide;
    out.Enabled = true;
    out.HiddenElementOffset = offset;
    out.Duration = 0.3f;
    out.Easing = Ease::InBack;
}

void ScaleInOut(UIElement* e, float inDelay, float inDuration = 0.45f) {
    e->EnableAnimationsIn = e->EnableAnimationsOut = true;
    auto& in = e->AnimationsIn.BaseAnimationScale;
    in.Enabled = true;
    in.Duration = inDuration;
    in.Delay = inDelay;
    in.Easing = Ease::OutBack;
    auto& out = e->AnimationsOut.BaseAnimationScale;
    out.Enabled = true;
    out.Duration = 0.25f;
    out.Easing = Ease::InBack;
}

// Scales the element between the two factors while it idles; 0.97 and 1.03 take a 640-unit-wide
// button from about 621 to 659 units.
void Pulse(UIElement* e, float minScale, float maxScale, float speed) {
    e->EnableIdleAnimation = true;
    e->IdleAnimation = UIElement::IdleAnimationType::Pulsing;
    e->IdlePulsing.MinScale = minScale;
    e->IdlePulsing.MaxScale = maxScale;
    e->IdlePulsing.SpeedComponent = speed;
}

// A glossy button: its skin, an icon on the left (optional) and a label.
UIButton* ActionButton(ViewControllerBase& view, const std::string& id, Node* parent, const UiPlace& place,
                       const std::string& skin, const std::string& label, const std::string& icon,
                       float fontSize) {
    auto* button = UIBuilder::AddElement<UIButton>(parent, id, place);
    Node* n = &button->node();
    auto* image = n->AddComponent<Image>();
    image->sprite = ArtBook::Get(skin);
    // Slicing keeps the skin's corners undistorted at different sizes: the green skin serves both
    // a 640 by 180 and a 420 by 150 button.
    image->type = ImageType::Sliced;
    n->AddComponent<Button>();
    button->OnClickAnimation = UIButton::OnClickAnimationType::Scale;
    // Taken from place.size.y, so the place must give a fixed height rather than stretch with its
    // parent. A height of 180 gives an icon of 100.8 units, centred 90.4 from the left edge.
    const float iconSize = place.size.y * 0.56f;
    if (!icon.empty()) {
        Picture("Icon", n, UiPlace::At({0, 0.5f}, {iconSize * 0.5f + 40, 6}, {iconSize, iconSize}), icon)
            ->raycastTarget = false;
    }
    // With that 100.8-unit icon the label starts 170.8 units in, clear of the icon's right edge at
    // 140.8. Without an icon both side insets are 20, which keeps the text centred.
    const float left = icon.empty() ? 0 : iconSize + 50;
    Label(n, UiPlace::Fill(left + 20, 10, 20, 0), label, fontSize);
    // The id must be one that ShellDemoApp::HandleButton knows for this view; it ignores others
    // without a message.
    view.RegisterButton(button, id);
    return button;
}

UIButton* RoundButton(ViewControllerBase& view, const std::string& id, Node* parent, const UiPlace& place,
                      const std::string& picture) {
    auto* button = UIBuilder::AddElement<UIButton>(parent, id, place);
    button->node().AddComponent<Image>()->sprite = ArtBook::Get(picture);
    button->node().AddComponent<Button>();
    button->OnClickAnimation = UIButton::OnClickAnimationType::Scale;
    view.RegisterButton(button, id);
    return button;
}

void BuildMenu(UIMasterCanvas& layer) {
    UICanvas* screen = UIBuilder::AddScreen(layer, "MenuScreen");
    Node* root = &screen->node();
    auto* view = root->AddComponent<DemoMenuView>();

    // The logo's letters drop in, then it waves; the art plays its entry, then idles. Both
    // start again each time the menu shows.
    auto* logo =
        UIBuilder::AddElement<UIElement>(root, kLogoNodeName, UiPlace::At({0.5f, 1}, {0, -330}, {900, 240}));
    // The view needs this reference and the art's below: OnEnable skips a rig that is null, which
    // would leave its idle loop unqueued.
    view->logo = logo->node().AddComponent<SkeletonGraphic>("logo", "", DemoMenuView::kLogoEntry, false);
    SlideInOut(logo, {0, 900}, 0, 0.6f);

    auto* art =
        UIBuilder::AddElement<UIElement>(root, kArtNodeName, UiPlace::Centered({0, -290}, {760, 640}));
    auto* artRig = art->node().AddComponent<SkeletonGraphic>("menu_art", "", DemoMenuView::kArtEntry, false);
    artRig->canvasUnitsPerRigUnit = 80;
    view->art = artRig;
    ScaleInOut(art, 0.35f, 0.5f);

    UIButton* play = ActionButton(*view, "play", root, UiPlace::At({0.5f, 0}, {0, 520}, {640, 180}),
                                  "shell/button_green", "PLAY", "shell/icon_play", 84);
    SlideInOut(play, {0, -1100}, 0.45f);
    Pulse(play, 0.97f, 1.03f, 3);
    UIButton* help = ActionButton(*view, "how_to_play", root, UiPlace::At({0.5f, 0}, {0, 320}, {620, 150}),
                                  "shell/button_blue", "HOW TO PLAY", "shell/icon_info", 50);
    // The entrances overlap in a cascade: the logo runs from 0 to 0.6 s, the art from 0.35 to
    // 0.85, PLAY from 0.45 to 1.0 and this button from 0.55 to 1.1.
    SlideInOut(help, {0, -1100}, 0.55f);
}

void BuildCity(UIMasterCanvas& layer) {
    UICanvas* screen = UIBuilder::AddScreen(layer, "CityScreen");
    Node* root = &screen->node();
    auto* view = root->AddComponent<DemoCityView>();

    // Both anchors lie on the top edge, so the bar spans the full width (0 adds nothing to it) and
    // hangs 200 units down from there.
    UiPlace barPlace{{0, 1}, {1, 1}, {0, 0}, {0, 200}, {0.5f, 1}};
    auto* bar = UIBuilder::AddElement<UIElement>(root, "TopBar", barPlace);
    auto* barImage = bar->node().AddComponent<Image>();
    barImage->sprite = ArtBook::Get("shell/top_bar");
    barImage->type = ImageType::Sliced;
    Label(&bar->node(), UiPlace::Fill(200, 30, 200, 20), "MY CITY", 72);
    RoundButton(*view, "home", &bar->node(), UiPlace::At({0, 0.5f}, {100, 10}, {130, 130}), "shell/back");
    SlideInOut(bar, {0, 320}, 0, 0.4f);

    auto* field = UIBuilder::AddElement<UIElement>(root, "Field", UiPlace::Centered({0, 40}, {860, 980}));
    field->node().AddComponent<Image>()->sprite = ArtBook::Get("shell/city_field");
    ScaleInOut(field, 0.15f, 0.5f);

    auto* caption =
        UIBuilder::AddElement<UIElement>(root, "Caption", UiPlace::At({0.5f, 0}, {0, 250}, {900, 190}));
    auto* card = caption->node().AddComponent<Image>();
    card->sprite = ArtBook::Get("shell/window");
    card->type = ImageType::Sliced;
    UiFactory::CreateText("Text", &caption->node(), UiPlace::Fill(60, 30, 60, 30),
                          "Buy plots, build houses\nand grow gardens here", 46, kInk)
        ->bold = true;
    SlideInOut(caption, {0, -900}, 0.3f);
}

void BuildHelp(UIMasterCanvas& layer) {
    UICanvas* screen = UIBuilder::AddScreen(layer, "HelpPopup");
    Node* root = &screen->node();
    // Has to sit on the screen's own node, because DemoHelpPopup::Awake looks for the UICanvas
    // there and sets up no fades if it finds none.
    auto* view = root->AddComponent<DemoHelpPopup>();

    // The backdrop takes every tap that misses the window.
    auto* dim = UIBuilder::AddElement<UIElement>(root, "Backdrop", UiPlace::Fill(-400, -400, -400, -400));
    auto* dimImage = dim->node().AddComponent<Image>();
    dimImage->sprite = ArtBook::Get("ui/white");
    // Starts fully transparent; the popup raises the alpha to kBackdropAlpha as the window comes
    // in. Without the reference set below it would stay invisible.
    dimImage->color = Color(0.05f, 0.04f, 0.1f, 0);
    view->backdrop = dimImage;

    auto* window = UIBuilder::AddElement<UIElement>(root, "Window", UiPlace::Centered({0, 20}, {820, 1000}));
    auto* panel = window->node().AddComponent<Image>();
    panel->sprite = ArtBook::Get("shell/window");
    panel->type = ImageType::Sliced;
    ScaleInOut(window, 0, 0.4f);
    Node* w = &window->node();

    Image* ribbon = Picture("Ribbon", w, UiPlace::At({0.5f, 1}, {0, 10}, {720, 150}), "shell/ribbon");
    ribbon->type = ImageType::Sliced;
    Label(&ribbon->node(), UiPlace::Fill(90, 40, 90, 10), "HOW TO PLAY", 60);
    RoundButton(*view, "close", w, UiPlace::At({1, 1}, {-40, -36}, {120, 120}), "shell/close");

    struct Row {
        const char* icon;
        const char* text;
    };
    const Row rows[] = {{"shell/icon_house", "Buy plots and build\nhouses on them"},
                        {"shell/icon_coin", "Your citizens pay\ncoins every minute"},
                        {"shell/icon_star", "Grow your city's level\nand climb the ranking"}};
    for (int i = 0; i < 3; ++i) {
        // Rows sit 190 units apart, at y 250, 60 and -130, which leaves 40 units between the
        // 150-unit-high tips. The loop's bound has to match the number of rows.
        const float y = 250 - 190.0f * static_cast<float>(i);
        Picture("Icon", w, UiPlace::Centered({-280, y}, {130, 130}), rows[i].icon);
        Text* tip = UiFactory::CreateText("Tip", w, UiPlace::Centered({80, y}, {540, 150}), rows[i].text, 44,
                                          kInk, TextAlign::Left);
        tip->bold = true;
        tip->bestFit = true;  // each of its two lines shrinks to fit rather than wrapping again
        tip->minFontSize = 30;
    }
    ActionButton(*view, "ok", w, UiPlace::At({0.5f, 0}, {0, 130}, {420, 150}), "shell/button_green", "OK", "",
                 64);
}

}  // namespace

void BuildShellDemoScene(std::shared_ptr<const Core::ServicesRegisterer> registerer) {
    // Comes before any ArtBook::Get below, so that the shell pictures have painters by the time
    // they are asked for.
    DemoArt::Register();
    Node* camNode = Node::Create("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->AddComponent<Camera>()->backgroundColor = Palette::Sky;

    Canvas* sky = UiFactory::CreateCanvas("Sky", -10);
    Image* skyImage = Picture("Sky", &sky->node(), UiPlace::Fill(), "shell/sky");
    skyImage->raycastTarget = false;
    auto* fit = sky->node().AddComponent<DemoScreenFit>();
    fit->sky = skyImage->rectTransform();

    // Everything below wakes together, so each master canvas finds its screens in place.
    ActivationBatch batch;
    UIController* ui = UIBuilder::CreateController();
    // Matched to the height: the screens are laid out for a portrait play area of any width.
    UIMasterCanvas* screens = UIBuilder::AddLayer(*ui, 0, 0, {1080, 1920}, 1);
    // Layer 1 sorts above layer 0, so the popup covers the menu. With the height fixed at 1920
    // units, a 9:16 play area is 1080 units wide and a 3:4 one 1440.
    UIMasterCanvas* popups = UIBuilder::AddLayer(*ui, 1, 10, {1080, 1920}, 1);
    // DemoScreenFit fits the canvases it holds at Start and then only when the window changes
    // size, so both have to be in its list before it starts.
    for (UIMasterCanvas* layer : {screens, popups})
        fit->playAreaCanvases.emplace_back(layer->GetComponent<Canvas>());
    auto click = AudioClip::Create("shell/click", Synth::Sweep(Waveform::Sine, 1400, 700, 0.05f, 0.45f));
    for (UIMasterCanvas* layer : {screens, popups}) {
        layer->_settings._audioSettings._defaultButtonAudioClip = click;
        layer->_settings._useTapticEngine = true;
    }
    BuildMenu(*screens);
    BuildCity(*screens);
    BuildHelp(*popups);

    Node* appNode = Node::Create("ShellApp");
    auto* player = appNode->AddComponent<AudioPlayer>();
    player->playOnAwake = false;
    // Awake reads the registerer and Start the controller, so the fields below must be filled
    // before the batch ends and the object wakes.
    auto* app = appNode->AddComponent<ShellDemoApp>();
    app->_servicesRegisterer = std::move(registerer);
    app->_sfxPlayer = player;
    app->_ui = ui;
    app->_releaseClip =
        AudioClip::Create("shell/release", Synth::Sweep(Waveform::Triangle, 520, 880, 0.07f, 0.3f));
}

}  // namespace Code::Demo
