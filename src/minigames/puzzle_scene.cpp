#include "minigames/puzzle_scene.h"

#include <algorithm>
#include <string>

#include "minigames/building_animator.h"
#include "minigames/piece_pointer.h"
#include "minigames/placeable_piece.h"
#include "minigames/progress_bar.h"
#include "minigames/puzzle_art.h"
#include "minigames/puzzle_content.h"
#include "minigames/puzzle_controler.h"
#include "minigames/puzzle_effects.h"
#include "minigames/target_piece.h"
#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/art/street_life_art.h"
#include "town/art/town_art.h"
#include "town/biome_type.h"
#include "town/dude.h"
#include "town/panels/bottom_menu_check.h"
#include "town/panels/button_grayer.h"
#include "town/panels/panel_kit.h"

using namespace brindle;

namespace minigames {

namespace {

// Scenery and figures stand on this line; the building's ground is a little above it.
constexpr float kGroundY = -0.15f;
// Figures are drawn this many times their node's scale, so a node scale of 1/3 (a special
// building's figures) reads as a small person.
constexpr float kFigureSize = 5.2f;
constexpr float kDudeScale = 0.45f;
constexpr int kSceneryOrder = -100, kDudeOrder = 14, kHintOrder = 60, kConfettiOrder = 40, kRaysOrder = 1;
// The canvas stands over the town's bars (10), under its popups (20).
constexpr int kCanvasOrder = 12;

// Keeps another node shown exactly while this one is.
class ShowsWith : public Component {
public:
    Ref<Node> other;
    void OnEnable() override { Set(true); }
    void OnDisable() override { Set(false); }

private:
    void Set(bool shown) {
        if (Node* n = other.get(); n && !n->IsDestroyPending()) n->SetActive(shown);
    }
};

// A picture fetched only once its node first shows: each biome's scenery is large, and a
// puzzle shows one of the six.
class LazySprite : public Component {
public:
    std::string picture;
    void OnEnable() override {
        if (auto* sr = GetComponent<SpriteRenderer>(); sr && !sr->sprite) sr->sprite = ArtBook::Get(picture);
    }
};

SpriteRenderer* AddLazySprite(Node* n, const std::string& picture, int order) {
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->sortingOrder = order;
    n->AddComponent<LazySprite>()->picture = picture;
    return sr;
}

SpriteRenderer* AddSprite(Node* n, const std::string& picture, int order) {
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->sprite = ArtBook::Get(picture);
    sr->sortingOrder = order;
    return sr;
}

// The scenery of one biome kind: its ground, and some of its trees and things around the
// building, left off the tray.
Node* BuildEnvironment(Node* parent, const BiomeType& kind, PuzzleView& view) {
    Node* env = Node::Create("Environment/" + kind.key(), parent);
    Node* ground = Node::Create("Ground", env);
    AddLazySprite(ground, "biome/" + kind.key() + "/background", kSceneryOrder);
    view.grounds.emplace_back(ground);
    struct Spot {
        const char* set;
        int index;
        Vec2 at;
        float scale;
    };
    const Spot spots[] = {
        {"odd", 0, {-2.25f, 2.55f}, 1.35f}, {"even", 0, {2.3f, 2.3f}, 1.35f},
        {"odd", 1, {-2.45f, 0.6f}, 1.1f},   {"even", 1, {2.5f, 0.85f}, 1.1f},
        {"odd", 2, {-1.25f, 3.55f}, 0.9f},  {"even", 2, {1.3f, 3.45f}, 0.9f},
    };
    for (const Spot& s : spots) {
        Node* d = Node::Create(Format("Decoration/{0}/{1}", s.set, s.index), env);
        d->transform().SetLocalPosition({s.at.x, s.at.y, 0});
        d->transform().SetLocalScale(s.scale);
        // Lower things stand in front of higher ones.
        AddLazySprite(d, Format("biome/{0}/deco/{1}/{2}", kind.key(), s.set, s.index),
                      kSceneryOrder + 10 + static_cast<int>((4 - s.at.y) * 4));
    }
    env->SetActive(false);
    return env;
}

// A builder: a town walker at the puzzle's size, standing on its feet.
Dude* BuildDude(Node* parent, int i, Vec2 at, bool faceLeft) {
    Node* n = Node::Create(Format("Dude/{0}", i), parent);
    n->transform().SetLocalPosition({at.x, at.y, 0});
    n->transform().SetLocalScale(kDudeScale);
    Node* figure = Node::Create("Figure", n);
    figure->transform().SetLocalScale(kFigureSize);
    SpriteRenderer* body = AddSprite(
        figure, Format("town/walker/body/{0}", i % town::art::StreetLifeArt::kWalkerParts), kDudeOrder);
    body->flipX = faceLeft;
    Node* head = Node::Create("Head", figure);
    head->transform().SetLocalPosition({0, town::art::TownArt::kWalkerNeckHeight, 0});
    AddSprite(head, Format("town/walker/head/{0}", (i + 1) % town::art::StreetLifeArt::kWalkerParts),
              kDudeOrder + 1);
    return n->AddComponent<Dude>();
}

}  // namespace

void PuzzleView::LateUpdate() {
    Camera* cam = camera.get();
    if (!cam) return;
    const float aspect = std::max(0.1f, cam->aspect());
    cam->orthographicSize = std::max(kMinHalfHeight, kMinWidth / (2 * aspect));
    const float h = 2 * cam->orthographicSize, w = h * aspect;
    const float cover = std::max({1.0f, w / groundSize.x, h / groundSize.y});
    for (auto& g : grounds)
        if (Node* n = g.get()) n->transform().SetLocalScale(cover);
}

void BuildPuzzleScene(const HousesCollection& houses) {
    PuzzleArt::Register();

    Node* camNode = Node::Create("Puzzle Camera");
    auto* cam = camNode->AddComponent<Camera>();
    cam->depth = 1;
    cam->orthographicSize = PuzzleView::kMinHalfHeight;
    cam->backgroundColor = Color::Rgb(0x8fd3f0);
    auto* view = camNode->AddComponent<PuzzleView>();
    view->camera = cam;

    Node* root = Node::Create("PuzzleControler");
    auto* puzzle = root->AddComponent<PuzzleControler>();
    root->AddComponent<PiecePointer>();
    puzzle->lvlTemplates = PuzzleContent::Templates(houses);

    Node* sceneries = Node::Create("Environments");
    for (const BiomeType* kind : BiomeType::All())
        puzzle->environments.push_back({BuildEnvironment(sceneries, *kind, *view), kind});

    // The tray the loose pieces lie on.
    Node* tray = Node::Create("Tray");
    tray->transform().SetLocalPosition({PuzzleBoard::kTrayCentre.x, PuzzleBoard::kTrayCentre.y, 0});
    SpriteRenderer* board = AddSprite(tray, "puzzle/tray", PuzzleBoard::kSlotOrder - 2);

    // The builders and their things, on both sides of the building.
    Node* crew = Node::Create("Dudes");
    const Vec2 dudeSpots[] = {
        {-2.2f, kGroundY}, {-1.8f, kGroundY - 0.12f}, {1.85f, kGroundY - 0.1f}, {2.25f, kGroundY}};
    for (int i = 0; i < 4; ++i) puzzle->dudes.emplace_back(BuildDude(crew, i, dudeSpots[i], i >= 2));
    struct Thing {
        const char* name;
        const char* picture;
        Vec2 at;
    };
    for (const Thing& t : {Thing{"Bricks", "puzzle/bricks", {-2.3f, kGroundY + 0.45f}},
                           Thing{"Barrow", "puzzle/barrow", {2.25f, kGroundY + 0.5f}}}) {
        Node* n = Node::Create(t.name, crew);
        n->transform().SetLocalPosition({t.at.x, t.at.y, 0});
        n->transform().SetLocalScale(1.6f);
        AddSprite(n, t.picture, kDudeOrder - 1);
        puzzle->dudesThings.emplace_back(n);
    }

    // The hint's finger, in units of a phone's screen pixels around the building, so its path
    // runs from the tray up to the building on every screen.
    Node* hint = Node::Create("Hint");
    hint->transform().SetLocalPosition({0, 1.75f, 0});
    hint->transform().SetLocalScale(1.0f / 250);
    Node* finger = Node::Create("Finger", hint);
    Node* hand = Node::Create("Hand", finger);
    hand->transform().SetLocalScale(150);
    AddSprite(hand, "icon/hand", kHintOrder);
    puzzle->tutorialFinger = finger;
    finger->SetActive(false);

    // The celebration: rays behind the building, its animator, confetti over it.
    Node* raysNode = Node::Create("Rays");
    raysNode->transform().SetLocalScale(1.6f);
    SpriteRenderer* rays = AddSprite(raysNode, "puzzle/rays", kRaysOrder);
    raysNode->SetActive(false);
    auto* animator = Node::Create("BuildingAnimator")->AddComponent<BuildingAnimator>();
    animator->rays = rays;
    animator->tray = board;
    puzzle->completeAnimator = animator;
    ParticleSystem* confetti = PuzzleEffects::Confetti(nullptr, "CompleteParticles", kConfettiOrder);
    confetti->transform().SetLocalPosition({0, PuzzleBoard::kBuildingCentre.y - 0.4f, 0});
    puzzle->completeParticles = confetti;

    // The interface: progress in the town's top bar, the skip in its bottom bar, the hint's
    // words under the top bar.
    Canvas* canvas = UiFactory::CreateCanvas("PuzzleCanvas", kCanvasOrder);
    Node* ui = &canvas->node();
    auto* fit = ui->AddComponent<BottomMenuCheck>();
    fit->scaler = canvas;
    Image* barBack = UiFactory::CreateImage("Progress", ui, UiPlace::At({0.5f, 1}, {0, -92}, {600, 62}),
                                            ArtBook::Get("ui/bar_back"));
    barBack->type = ImageType::Sliced;
    barBack->raycastTarget = false;
    Image* barFill = UiFactory::CreateImage("Fill", &barBack->node(), UiPlace::Fill(6, 6, 6, 6),
                                            ArtBook::Get("ui/bar_fill"));
    barFill->type = ImageType::Filled;
    barFill->fillMethod = FillMethod::Horizontal;
    barFill->fillAmount = 0;
    barFill->raycastTarget = false;
    panel_kit::Icon("House", &barBack->node(), UiPlace::At({0, 0.5f}, {-14, 4}, {110, 110}), "icon/town");
    auto* progress = barBack->node().AddComponent<ProgressBar>();
    progress->progressImg = barFill;
    puzzle->progressBar = progress;

    Button* skip = panel_kit::ActionButton("puzzle.skip", ui, UiPlace::At({0.5f, 0}, {0, 98}, {400, 130}),
                                           panel_kit::kOrange, "", "icon/video", 50, true);
    // Switched off once the building stands; its label and icon fade so it looks it.
    skip->node().AddComponent<ButtonGrayer>();
    puzzle->skipBtn = skip;

    const UiPlace hintPlace = UiPlace::At({0.5f, 1}, {0, -246}, {960, 96});
    Image* hintBack =
        UiFactory::CreateImage("HintBack", ui, hintPlace, ArtBook::Get("ui/bar_back"), Color(1, 1, 1, 0.82f));
    hintBack->type = ImageType::Sliced;
    hintBack->raycastTarget = false;
    UiPlace wordsPlace = hintPlace;
    wordsPlace.size -= Vec2{48, 16};
    Text* hintText = panel_kit::Label("HintText", ui, wordsPlace, "", 44, panel_kit::Colors::Light);
    hintText->bold = true;
    hintText->wrap = false;
    // The words draw over their backing, which shows and hides with them.
    hintText->node().AddComponent<ShowsWith>()->other = &hintBack->node();
    puzzle->tutorialText = hintText;
    hintText->node().SetActive(false);
    hintBack->node().SetActive(false);
}

}  // namespace minigames
