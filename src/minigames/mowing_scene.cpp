#include "minigames/mowing_scene.h"

#include <algorithm>
#include <cmath>

#include "minigames/burst.h"
#include "minigames/diamond.h"
#include "minigames/level.h"
#include "minigames/level_controler.h"
#include "minigames/mower.h"
#include "minigames/mowing_reward_panel.h"
#include "minigames/swipe_detector.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "town/art/mowing_art.h"
#include "town/dynamic_filled_image.h"
#include "town/panels/bottom_menu_check.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

namespace minigames {

namespace {

constexpr int kDiamondOrder = 70;
// The bars at the top and bottom of the screen, in canvas units of the 1920-high reference:
// the lawn keeps clear of them. The town's bottom bar stays on screen during the game, and the
// skip button and the hint stand on it.
constexpr float kTopBar = 205, kBottomBar = 215, kReferenceHeight = 1920;
constexpr int kHudOrder = 15;  // over the town's bars, under its popups
// Room left around the lawn, in world units.
constexpr float kMargin = 0.25f;
// The meadow around the lawn: pictures of this size, reaching this far past the lawn.
constexpr float kMeadowTile = 3.0f, kMeadowReachX = 15.0f, kMeadowReachY = 9.0f;

// Keeps the lawn in view between the bars on any screen shape, the reward panel in the middle
// of it, and the meadow all around.
class LawnCamera : public Component {
public:
    Ref<Camera> camera;
    Ref<LevelControler> controler;
    Ref<Node> rewardAnchor;

    void LateUpdate() override {
        Camera* cam = camera.get();
        LevelControler* c = controler.get();
        Level* level = c ? c->level() : nullptr;
        if (!cam || !level) return;
        const Rect area = BottomMenuCheck::PlayArea(Screen::width(), Screen::height());
        if (area.w <= 0 || area.h <= 0) return;
        const float playAspect = area.w / area.h;
        const float usable = 1.0f - (kTopBar + kBottomBar) / kReferenceHeight;
        const Rect lawn = level->bounds;
        const float size =
            std::max((lawn.h + 2 * kMargin) / (2 * usable), (lawn.w + 2 * kMargin) / (2 * playAspect));
        cam->orthographicSize = size;
        // The bars differ a little in height: the lawn sits in the middle of the space between.
        const float shift = (kBottomBar - kTopBar) / kReferenceHeight * size;
        const Vec2 centre = lawn.center();
        cam->transform().SetPosition({centre.x, centre.y - shift, -10});
        if (Node* anchor = rewardAnchor.get()) {
            anchor->transform().SetPosition({centre.x, centre.y, 0});
            // The panel covers most of the play area's width, and never more than its height.
            const float panelWidth = MowingRewardPanel::kSize.x * MowingRewardPanel::kOpenScale;
            const float panelHeight = MowingRewardPanel::kSize.y * MowingRewardPanel::kOpenScale;
            const float fit =
                std::min(0.88f * 2 * size * playAspect / panelWidth, 0.7f * 2 * size / panelHeight);
            anchor->transform().SetLocalScale(fit);
        }
    }
};

SpriteRenderer* WorldPicture(Node* node, const std::string& picture, int order) {
    auto* s = node->AddComponent<SpriteRenderer>();
    s->sprite = ArtBook::Get(picture);
    s->sortingOrder = order;
    return s;
}

void BuildMeadow(Node* root, const std::vector<MowingLayout>& layouts) {
    // Wide enough around the largest lawn for a landscape window.
    Rect lawn{};
    for (const MowingLayout& l : layouts) {
        const Rect r = l.WorldRect();
        lawn.x = std::min(lawn.x, r.x);
        lawn.y = std::min(lawn.y, r.y);
        lawn.w = std::max(lawn.w, r.xMax() - lawn.x);
        lawn.h = std::max(lawn.h, r.yMax() - lawn.y);
    }
    Node* meadow = Node::Create("Meadow", root);
    int i = 0;
    for (float y = lawn.y - kMeadowReachY; y < lawn.yMax() + kMeadowReachY; y += kMeadowTile)
        for (float x = lawn.x - kMeadowReachX; x < lawn.xMax() + kMeadowReachX; x += kMeadowTile, ++i) {
            Node* tile = Node::Create("Meadow", meadow);
            tile->transform().SetLocalPosition({x + kMeadowTile / 2, y + kMeadowTile / 2, 0});
            WorldPicture(tile, "mowing/meadow/" + std::to_string(i % town::art::MowingArt::kMeadowVariants),
                         -100);
        }
}

struct Hud {
    DynamicFilledImage* bar = nullptr;
    Button* skip = nullptr;
    Text* skipText = nullptr;
    Node* hint = nullptr;
    Text* hint1 = nullptr;
    Text* hint2 = nullptr;
};

Hud BuildHud() {
    Hud hud;
    Canvas* canvas = UiFactory::CreateCanvas("MowingHud", kHudOrder);
    auto* fit = canvas->node().AddComponent<BottomMenuCheck>();
    fit->scaler = canvas;
    Node* root = &canvas->node();

    // The progress: the lawn's share mowed.
    Image* card = UiFactory::CreateImage("Progress", root, UiPlace::At({0.5f, 1}, {0, -112}, {900, 150}),
                                         ArtBook::Get("ui/card"));
    card->raycastTarget = false;
    panel_kit::Icon("Icon", &card->node(), UiPlace::At({0, 0.5f}, {90, 0}, {120, 120}), "icon/mowing");
    hud.bar = panel_kit::Bar("Bar", &card->node(), UiPlace::At({0, 0.5f}, {490, 0}, {620, 62}),
                             Color::Rgb(0x7cc35a));

    // The skip, and the hint beside it on a player's first lawn.
    Button* skip = panel_kit::ActionButton("mowing.skip", root, UiPlace::At({0, 0}, {220, 100}, {360, 140}),
                                           panel_kit::kBlue, "SKIP", "icon/video", 52);
    hud.skip = skip;
    hud.skipText = panel_kit::LabelOf(skip);
    skip->node().SetActive(false);

    Image* hint = UiFactory::CreateImage("Hint", root, UiPlace::At({1, 0}, {-330, 100}, {600, 150}),
                                         ArtBook::Get("ui/card"));
    hint->raycastTarget = false;
    hud.hint = &hint->node();
    Image* hand =
        panel_kit::Icon("Hand", hud.hint, UiPlace::At({0, 0.5f}, {80, -10}, {110, 110}), "icon/hand");
    Tween::MoveLocal(&hand->node(), hand->node().transform().localPosition() + Vec3{40, 0, 0}, 0.6f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
    const UiPlace textPlace = UiPlace::Fill(150, 14, 20, 14);
    hud.hint1 = panel_kit::Label("Text1", hud.hint, textPlace, "", 42, Colors::Ink);
    hud.hint2 = panel_kit::Label("Text2", hud.hint, textPlace, "", 40, Colors::Ink);
    hud.hint1->bold = hud.hint2->bold = true;
    hud.hint->SetActive(false);
    return hud;
}

}  // namespace

void BuildMowingScene(const std::vector<MowingLayout>& layouts) {
    Node* root = Node::Create("Mowing");
    auto* controler = root->AddComponent<LevelControler>();
    for (const MowingLayout& layout : layouts) controler->levels.push_back(Level::Template(layout));

    Node* camNode = Node::Create("Mowing Camera", root);
    auto* cam = camNode->AddComponent<Camera>();
    cam->depth = 1;
    cam->backgroundColor = Color::Rgb(0x78b955);  // the meadow's
    BuildMeadow(root, layouts);

    controler->environment = Node::Create("Environment", root);
    Mower* mower = Mower::Create(root);
    mower->levelControler = controler;
    controler->mower = mower;
    auto* swipes = root->AddComponent<SwipeDetector>();
    swipes->levelControler = controler;

    Node* diamondNode = Node::Create("Diamond", root);
    auto* diamond = diamondNode->AddComponent<Diamond>();
    diamond->spriteRenderer = WorldPicture(diamondNode, "icon/diamond", kDiamondOrder);
    diamondNode->SetActive(false);
    controler->diamond = diamond;

    Node* anchor = Node::Create("RewardAnchor", root);
    MowingRewardPanel* reward = MowingRewardPanel::Create(anchor);
    controler->mowingRewardPanel = reward;
    // Over the reward panel, which draws on the overlay layer.
    controler->coinParticles = MakeBurst(anchor, "Coins", {"icon/coin", 18, 4.5f, 120, -6, 0.45f, 1.0f, 200});
    controler->diaomondParticles =
        MakeBurst(anchor, "Diamonds", {"icon/diamond", 8, 4.0f, 100, -6, 0.45f, 1.0f, 200});
    for (ParticleSystem* p : {controler->coinParticles.get(), controler->diaomondParticles.get()})
        p->sortingLayer = 5;

    Hud hud = BuildHud();
    controler->progressBar = hud.bar;
    controler->skipBtn = hud.skip;
    controler->skipBtnTxt = hud.skipText;
    controler->tutorialPanel = hud.hint;
    controler->tutorialTxt1 = hud.hint1;
    controler->tutorialTxt2 = hud.hint2;

    auto* view = root->AddComponent<LawnCamera>();
    view->camera = cam;
    view->controler = controler;
    view->rewardAnchor = anchor;
}

}  // namespace minigames
