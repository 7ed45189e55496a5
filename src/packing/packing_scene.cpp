/*
 * Puts the whole puzzle together in code: world objects first, then the canvas with its controls,
 * and last the state that gets pointers to them. PackingScene::Build creates the nodes and hands
 * the view and the state what they need through their fields; the helpers above it make the parts
 * that repeat, such as shadowed labels and round buttons. Two small components keep working after
 * Build returns: PackingScreenFit adapts the camera, the canvas and the room to the window, and
 * ShadowedText copies a label's text to its shadow. The order of creation matters, since later
 * parts point to earlier ones and interface nodes made later lie over those made before.
 */
#include "packing/packing_scene.h"

#include <algorithm>

#include "packing/art/packing_art.h"
#include "packing/drag_system_default.h"
#include "packing/gameplay_state.h"
#include "packing/gameplay_view_controller.h"
#include "packing/items_bar.h"
#include "packing/items_bar_item.h"
#include "packing/level_spawner.h"
#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/palette.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/ui_button.h"
#include "ui/ui_master_canvas.h"

namespace Packing {

using namespace brindle;

namespace {

constexpr Color kLight = Color::Rgb(0xfffaf0);
// The skip button's height is measured from this as well, so it moves up with a taller bar.
constexpr float kBarHeight = 340;
// The hint is placed from this too: 190 + 100 = 290 below the top edge of the screen.
constexpr float kTopHeight = 190;

// Keeps the camera's view and the screen's play area right for the window's shape, again
// whenever it changes: the interface in a 3:4 area in the middle of a wider screen, the world
// camera wide enough for every container.
class PackingScreenFit : public Component {
public:
    // Width divided by height, so 0.75 is the 3:4 area.
    static constexpr float kWidestPlayArea = 0.75f;
    Ref<Camera> camera;
    Ref<Canvas> canvas;
    Ref<SpriteRenderer> room;

    void Start() override { Fit(); }
    // Comparing with the remembered size costs little each frame and leaves the fitting to the
    // frames in which the window has changed.
    void LateUpdate() override {
        if (Screen::width() != width_ || Screen::height() != height_) Fit();
    }

private:
    void Fit() {
        // Remembered before the check below, so a window without an area is skipped until its size
        // changes again. The check also keeps a zero height out of the division.
        width_ = Screen::width();
        height_ = Screen::height();
        if (width_ <= 0 || height_ <= 0) return;
        const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
        // At 9:16 the aspect is 0.5625 and 6.75 / 0.5625 = 12, so both limits meet. On a narrower
        // 0.45 the half-height grows to 15, which keeps 6.75 units visible on either side.
        if (Camera* cam = camera.get())
            cam->orthographicSize = std::max(PackingScene::kHalfHeight, PackingScene::kMinHalfWidth / aspect);
        if (Canvas* c = canvas.get()) {
            // With an aspect of 1.5 the share is 0.75 / 1.5 = 0.5, so the interface starts at a
            // quarter of the width and takes half of it. At 0.75 or below it takes the full width.
            const float share = aspect > kWidestPlayArea ? kWidestPlayArea / aspect : 1.0f;
            c->viewport = {(1 - share) / 2, 0, share, 1};
        }
        // The room covers the whole view, whatever its shape.
        if (SpriteRenderer* r = room.get(); r && r->sprite && camera) {
            // Uses the camera size set above, so this step has to come after it. A square view 24
            // units high over a 16 by 32 picture needs max(1, 1.5, 0.75) = 1.5; one factor for
            // both axes keeps the picture's proportions, and it does not go below 1.
            const Vec2 size = r->sprite->worldSize();
            const float h = camera->orthographicSize * 2, w = h * aspect;
            r->transform().SetLocalScale(std::max({1.0f, w / size.x, h / size.y}));
        }
    }
    int width_ = 0, height_ = 0;
};

// Makes two texts in the same place and returns the upper one; the shadow under it is reached only
// through the parent.
Text* Label(Node* parent, const UiPlace& place, const std::string& text, float size, Color color = kLight) {
    UiPlace shadowPlace = place;
    // The drop grows with the letters: 46 gives about 3.2 units down, 86 about 6.
    shadowPlace.position.y -= size * 0.07f;
    // Has to be created before the label, both to lie under it and because ShadowedLabel takes the
    // first text it finds as the shadow.
    Text* shadow = UiFactory::CreateText("Shadow", parent, shadowPlace, text, size, Color(0, 0, 0, 0.3f));
    shadow->bold = true;
    shadow->raycastTarget = false;
    Text* label = UiFactory::CreateText("Label", parent, place, text, size, color);
    label->bold = true;
    label->raycastTarget = false;
    // Both texts get the same fitting and the same lower limit, so a long string shrinks them
    // alike and the shadow stays aligned.
    label->bestFit = shadow->bestFit = true;
    label->minFontSize = shadow->minFontSize = size * 0.5f;
    return label;
}

// The shadow under a label follows its text.
class ShadowedText : public Component {
public:
    Ref<Text> label, shadow;
    // Runs late in the frame, so a text changed during Update reaches the shadow in the same
    // frame. The comparison avoids setting an unchanged string again.
    void LateUpdate() override {
        if (label && shadow && shadow->text != label->text) shadow->text = label->text;
    }
};

Text* ShadowedLabel(Node* parent, const UiPlace& place, const std::string& text, float size,
                    Color color = kLight) {
    Text* label = Label(parent, place, text, size, color);
    auto* follow = parent->AddComponent<ShadowedText>();
    follow->label = label;
    // Relies on the shadow being the first text under the parent, so the parent must hold no other
    // text yet. That is why the callers give each label a node of its own; true also finds it
    // while the node is inactive.
    follow->shadow = parent->GetComponentInChildren<Text>(true);
    return label;
}

// The id serves twice, as the node's name and as the key under which the view knows the button, so
// it must be one of the ids the view handles.
ZOR::UIButton* RoundButton(GameplayViewController& view, ZOR::UIMasterCanvas& master, const std::string& id,
                           Node* parent, const UiPlace& place, const std::string& picture) {
    Node* n = UiFactory::CreateNode(id, parent, place);
    n->AddComponent<Image>()->sprite = ArtBook::Get(picture);
    n->AddComponent<Button>();
    auto* button = n->AddComponent<ZOR::UIButton>();
    button->MasterCanvas = &master;
    button->OnClickAnimation = ZOR::UIButton::OnClickAnimationType::Scale;
    button->OnClickAnimationScale.Duration = 0.2f;
    view.RegisterButton(button, id);
    return button;
}

// Given to the items bar as its template: a function that builds a fresh entry under the given
// parent, in place of an object to be copied.
ItemsBarItem* BarEntry(Node* parent) {
    Node* n = UiFactory::CreateNode("BarItem", parent, UiPlace::At({0, 0.5f}, {0, 0}, {100, 100}));
    auto* image = n->AddComponent<Image>();
    image->preserveAspect = true;
    auto* entry = n->AddComponent<ItemsBarItem>();
    entry->_image = image;
    return entry;
}

}  // namespace

GameplayState* PackingScene::Build() {
    // Comes first because the pictures below are looked up in the art book by the names registered
    // here.
    PackingArt::RegisterAll();
    // Lives until Build returns, so it spans the setting of the fields as well as the creation of
    // the components.
    ActivationBatch batch;

    // The world: a camera over the room, the spawner the levels appear under, the drag system,
    // the celebration's confetti.
    Node* camNode = Node::Create("Packing Camera");
    camNode->transform().SetPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<Camera>();
    // Only a starting value: PackingScreenFit sets it again from the window's shape, and may make
    // it larger.
    cam->orthographicSize = kHalfHeight;
    cam->depth = 1;
    cam->backgroundColor = Color::Rgb(0xf3dcb8);
    Node* roomNode = Node::Create("Room");
    auto* room = roomNode->AddComponent<SpriteRenderer>();
    room->sprite = ArtBook::Get(PackingArt::kBackground);
    // Keeps the room behind whatever is drawn with a higher order, such as the confetti at 80.
    room->sortingOrder = -100;

    Node* spawnerNode = Node::Create("LevelSpawner");
    auto* spawner = spawnerNode->AddComponent<LevelSpawner>();
    Node* dragNode = Node::Create("DragSystem");
    auto* drag = dragNode->AddComponent<DragSystemDefault>();
    // PackingDump reads this same field to turn world positions into pixels, so changing the
    // camera here changes both.
    drag->_camera = cam;

    Node* confettiNode = Node::Create("CompleteParticles");
    confettiNode->transform().SetPosition({0, 3, 0});
    auto* confetti = confettiNode->AddComponent<ParticleSystem>();
    // Stays quiet when the scene loads and does not repeat; it waits until it is played through
    // the state, which gets it as completeParticles.
    confetti->playOnAwake = false;
    confetti->loop = false;
    confetti->duration = 1.2f;
    // With no steady stream the two bursts give all the pieces: 70 at once and 40 a quarter of a
    // second later, 110 in total and so under the limit of 200. The last of them fade out after
    // 0.25 + 1.6 = 1.85 seconds.
    confetti->emissionRate = 0;
    confetti->bursts = {{0, 70}, {0.25f, 40}};
    confetti->lifetime = 1.6f;
    confetti->startSpeedMin = 6;
    confetti->startSpeedMax = 13;
    confetti->spread = 360;
    confetti->gravity = {0, -9};
    confetti->startSize = 0.55f;
    confetti->endSize = 0.25f;
    confetti->startColor = Palette::GoldLight;
    // Ends at alpha 0, so the pieces fade away instead of vanishing at the end of their life.
    confetti->endColor = Palette::Heart.WithAlpha(0);
    confetti->sprite = ArtBook::Get(PackingArt::kSparkle);
    confetti->sortingOrder = 80;
    confetti->maxParticles = 200;

    // The screen.
    Canvas* canvas = UiFactory::CreateCanvas("PackingCanvas", kCanvasOrder);
    Node* root = &canvas->node();
    // Needs the camera, the canvas and the room together, so it is added only now that all three
    // exist.
    auto* fit = root->AddComponent<PackingScreenFit>();
    fit->camera = cam;
    fit->canvas = canvas;
    fit->room = room;

    // The buttons' master canvas: their tap and haptics. The screen is not one of its screens
    // here (the town shows it for the whole scene); the shell's layer can hold it as one.
    auto* master = root->AddComponent<ZOR::UIMasterCanvas>();
    master->_settings._useTapticEngine = true;
    Node* screen = UiFactory::CreateNode("GameplayScreen", root, UiPlace::Fill());
    auto* view = screen->AddComponent<GameplayViewController>();

    // Top: a bar with pause, the progress bar (the title over it) and restart.
    Node* top = UiFactory::CreateNode("Top", screen, {{0, 1}, {1, 1}, {0, 0}, {0, kTopHeight}, {0.5f, 1}});
    // Negative insets make the picture reach past its parent, 40 on both sides, so its side edges
    // lie outside the Top node.
    Image* topBack = UiFactory::CreateImage("TopBar", top, UiPlace::Fill(-40, 0, -40, -60),
                                            ArtBook::Get(PackingArt::kTopBar));
    topBack->type = ImageType::Sliced;
    // The returned button is not kept, since the view already knows it by its id; the restart
    // button is also stored in a field of the view.
    RoundButton(*view, *master, GameplayViewControllerButtonsIds::PauseButton, top,
                UiPlace::At({0, 0.5f}, {105, -4}, {140, 140}), PackingArt::kPause);
    view->_resetButton = RoundButton(*view, *master, GameplayViewControllerButtonsIds::RestartButton, top,
                                     UiPlace::At({1, 0.5f}, {-105, -4}, {140, 140}), PackingArt::kRestart);
    Image* progressBack = UiFactory::CreateImage("ProgressBar", top, UiPlace::Centered({0, -28}, {600, 72}),
                                                 ArtBook::Get(PackingArt::kProgressBack));
    progressBack->type = ImageType::Sliced;
    progressBack->raycastTarget = false;
    // Insets of 12 leave 576 by 48 inside the 600 by 72 track, so its rim stays visible around the
    // fill.
    Image* fill = UiFactory::CreateImage("Fill", &progressBack->node(), UiPlace::Fill(12, 12, 12, 12),
                                         ArtBook::Get(PackingArt::kProgressFill));
    // Filled cuts the picture off at fillAmount instead of squeezing it, so progress is shown by
    // changing that one number, from 0 for empty to 1 for full.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    view->_progressBarFill = fill;
    Node* title = UiFactory::CreateNode("Title", top, UiPlace::Centered({0, 44}, {560, 64}));
    // Starts empty. The view holds only the upper text, and ShadowedText copies what is written
    // there to the shadow.
    view->_levelText = ShadowedLabel(title, UiPlace::Fill(), "", 46);

    // The hint, on a ribbon under the top.
    Node* hint =
        UiFactory::CreateNode("Hint", screen, UiPlace::At({0.5f, 1}, {0, -kTopHeight - 100}, {960, 170}));
    Image* ribbon = hint->AddComponent<Image>();
    ribbon->sprite = ArtBook::Get(PackingArt::kRibbon);
    ribbon->type = ImageType::Sliced;
    // Decoration does not take touches, so a finger on the ribbon can still reach what lies
    // beneath it.
    ribbon->raycastTarget = false;
    view->_tutorialPanel = hint;
    view->_tutorialText = ShadowedLabel(hint, UiPlace::Fill(100, 30, 100, 26), "", 46);

    // The completion label and the photo (the shell's success shows them).
    Node* done = UiFactory::CreateNode("Completed", screen, UiPlace::Centered({0, 420}, {820, 200}));
    Image* doneRibbon = done->AddComponent<Image>();
    doneRibbon->sprite = ArtBook::Get(PackingArt::kRibbon);
    doneRibbon->type = ImageType::Sliced;
    doneRibbon->raycastTarget = false;
    // Looked up once, while the scene is built, and given to the label and its shadow alike.
    ShadowedLabel(done, UiPlace::Fill(100, 40, 100, 40), Localization::Instance().Get("WELL DONE!"), 86);
    view->_completed = done;
    Node* photo = UiFactory::CreateNode("Photo", screen, UiPlace::Centered({0, 0}, {620, 720}));
    Image* frame = photo->AddComponent<Image>();
    frame->sprite = ArtBook::Get(PackingArt::kPhotoFrame);
    frame->type = ImageType::Sliced;
    frame->raycastTarget = false;
    // The insets leave 620 - 80 = 540 by 720 - 180 = 540, a square, with the wide inset of 140 at
    // the caption's end. The plain white picture holds the place until a photo is set.
    Image* picture =
        UiFactory::CreateImage("Picture", photo, UiPlace::Fill(40, 140, 40, 40), ArtBook::Get("ui/white"));
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    view->_photoContent = picture;
    view->_photoText = UiFactory::CreateText("Caption", photo, UiPlace::At({0.5f, 0}, {0, 70}, {540, 90}), "",
                                             46, Palette::Ink);
    view->_photo = photo;

    // The items bar at the bottom, with the skip button over its right end.
    Node* barRoot = UiFactory::CreateNode("ItemsBarRoot", screen, UiPlace::Fill());
    Node* barNode =
        UiFactory::CreateNode("ItemsBar", barRoot, {{0, 0}, {1, 0}, {0, 0}, {0, kBarHeight}, {0.5f, 0}});
    Image* barBack = barNode->AddComponent<Image>();
    barBack->sprite = ArtBook::Get(PackingArt::kBar);
    barBack->type = ImageType::Sliced;
    auto* bar = barNode->AddComponent<ItemsBar>();
    Node* scrollNode = UiFactory::CreateNode("Scroll", barNode, UiPlace::Fill(30, 24, 30, 40));
    auto* scroll = scrollNode->AddComponent<ScrollView>();
    // Only sideways scrolling is on, so the row of entries cannot slide up or down out of the bar.
    scroll->vertical = false;
    scroll->horizontal = true;
    Node* viewport = UiFactory::CreateNode("Viewport", scrollNode, UiPlace::Fill());
    // Cuts off entries that have scrolled past the edges; it works on the content because that is
    // created under this node.
    viewport->AddComponent<RectMask2D>();
    // Tied to the viewport's left edge with its pivot there and stretched to its height, so a
    // change of width moves only the right end and the first entry stays put.
    Node* content =
        UiFactory::CreateNode("Content", viewport, {{0, 0}, {0, 1}, {0, 0}, {1020, 0}, {0, 0.5f}});
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->content = content->GetComponent<RectTransform>();
    bar->_scrollRect = scroll;
    // A plain function, so the bar can make as many entries as the level has items.
    bar->_itemsBarItemTemplate = BarEntry;
    view->_itemsBar = bar;
    view->_itemsBarRectTransform = barNode->GetComponent<RectTransform>();

    // Made without RoundButton and not registered with the view: the state gets this button
    // directly and handles it.
    Button* skip = UiFactory::CreateButton(GameplayState::kSkipButtonId, barRoot,
                                           UiPlace::At({1, 0}, {-190, kBarHeight + 85}, {320, 124}),
                                           ArtBook::Get(PackingArt::kSkip));
    skip->GetComponent<Image>()->type = ImageType::Sliced;
    Image* advert = UiFactory::CreateImage("Advert", &skip->node(), UiPlace::At({0, 0.5f}, {62, 4}, {78, 78}),
                                           ArtBook::Get(PackingArt::kAdvert));
    // Without this the icon would take the touch in place of the button under it.
    advert->raycastTarget = false;
    Node* skipLabel = UiFactory::CreateNode("SkipLabel", &skip->node(), UiPlace::Fill(110, 14, 24, 8));
    Text* skipText = ShadowedLabel(skipLabel, UiPlace::Fill(), "SKIP", 52);

    // The pause: a dimming that takes every tap, and the continue button over it.
    Image* dim = UiFactory::CreateImage("PauseBackdrop", screen, UiPlace::Fill(-600, -600, -600, -600),
                                        ArtBook::Get("ui/white"), Color(0.08f, 0.05f, 0.12f, 0));
    // Created at alpha 0, so nothing looks dimmed until its colour is changed, and 600 larger than
    // the screen on each side. The continue button must be created after it, or the backdrop would
    // lie over the button and take its taps.
    view->_pauseBackdrop = dim;
    view->_continueButton =
        RoundButton(*view, *master, GameplayViewControllerButtonsIds::ContinueButton, screen,
                    UiPlace::Centered({0, -60}, {260, 260}), PackingArt::kContinue);

    // The state that plays the level.
    auto* state = screen->AddComponent<GameplayState>();
    // The state comes last because it points to pieces from all the steps above. It sits on the
    // same node as the view.
    state->_levelSpawner = spawner;
    state->completeParticles = confetti;
    state->_dragService = drag;
    state->_gameplayViewController = view;
    state->skipBtn = skip;
    state->skipText = skipText;
    // The state gets the root and not the bar itself: the skip button hangs under the root too, so
    // switching this node off hides both.
    state->itemsBar = barRoot;
    return state;
}

}  // namespace Packing
