/*
 * Builds the town's world as a tree of nodes: a camera, and a city holding three stacked sections,
 * the lock, the bank and the truck. BuildTownWorld and the template from GeneratedSectionTemplate
 * both go through BuildSectionBody, so a section generated later has the same parts as the scene's
 * own. A fresh body has empty ground and road pictures and no kind. For the scene's sections
 * biomeType and biomeIndex are set next, then NumberSection copies them to the plots, and
 * GenerateEnvironment dresses the section last.
 */
#include "town/town_scene_world.h"

#include <string>

#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/engine/prefab.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/art/street_life_art.h"
#include "town/art/town_art.h"
#include "town/bank.h"
#include "town/biome.h"
#include "town/biome_environment_collection.h"
#include "town/biome_type.h"
#include "town/camera_mover.h"
#include "town/generated_biome.h"
#include "town/house_slot.h"
#include "town/human.h"
#include "town/lock.h"
#include "town/special_house_slot.h"
#include "town/speed_up_canvas.h"
#include "town/town_assets.h"
#include "town/town_scenes.h"
#include "town/truck.h"

using namespace brindle;

namespace town {

// Things lower on the screen get a higher order and are drawn in front: height 1.5 gives 9850,
// height 3 gives 9700. One step is a hundredth of a unit, so heights closer than that can share an
// order, and the +1 used for scaffolding equals only a hair of height.
int DepthOrder(float worldY) {
    return 10000 - static_cast<int>(worldY * 100.0f);
}

namespace {

// The distance from one section to the next: the scene's three start at 0, 10.7 and 21.4.
// AddGroundBeyond uses it too, so that ground laid below a section meets its lower edge.
constexpr float kSectionHeight = 10.7f;
// World-space canvases of the plots: one canvas unit is a hundredth of a world unit.
constexpr float kCanvasUnit = 0.01f;

// Ground, roads and the bridge go on layer -10 with small orders, houses on layer 0 with orders
// from DepthOrder, and badges and signs on the overlay layer. The layer separates these groups, so
// the ground stays behind a house whatever the house's height.
SpriteRenderer* AddSprite(Node* n, const std::string& picture, int order, int layer = 0) {
    auto* sr = n->AddComponent<SpriteRenderer>();
    // No picture yet: the section's dressing gives it one.
    if (!picture.empty()) sr->sprite = ArtBook::Get(picture);
    sr->sortingOrder = order;
    sr->sortingLayer = layer;
    return sr;
}

// The scene's sections, as the designers placed them: the town starts in the forest, then
// winter, then the desert, each with decorations of its own.
const BiomeType* SceneBiomeKind(int index) {
    // The default serves index 2, the last one the caller passes. A further scene section would
    // need a case here, a row in kSceneDecorations and a longer loop in BuildTownWorld.
    switch (index) {
        case 0:
            return &BiomeType::Forest();
        case 1:
            return &BiomeType::Winter();
        default:
            return &BiomeType::Desert();
    }
}
constexpr std::array<std::array<int32_t, 4>, 3> kSceneDecorations{{{0, 1, 2, 0}, {1, 2, 0, 0}, {2, 0, 1, 2}}};

Canvas* WorldCanvas(const std::string& name, Node* parent, Vec2 size, Vec3 at, int order) {
    Canvas* c = UiFactory::CreateCanvas(name, order, size, 0.5f, parent);
    c->renderMode = RenderMode::WorldSpace;
    c->sortingLayer = kOverlayLayer;
    c->transform().SetLocalPosition(at);
    c->transform().SetLocalScale(kCanvasUnit);
    auto* rt = c->GetComponent<RectTransform>();
    if (!rt) rt = c->node().AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return c;
}

// Sets up a one-shot effect that stays silent until something plays it: no start on awake, no
// loop, and a steady rate of zero, so all particles come from the single burst at time 0. The end
// colours given by the callers have zero alpha, so the particles fade out as they shrink.
ParticleSystem* Burst(Node* parent, const std::string& name, Color from, Color to, int count, Vec2 gravity) {
    Node* n = Node::Create(name, parent);
    n->transform().SetLocalPosition({0, 0.45f, 0});
    auto* p = n->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 1.0f;
    p->emissionRate = 0;
    p->bursts = {{0.0f, count}};
    p->lifetime = 0.8f;
    p->startSpeedMin = 0.8f;
    p->startSpeedMax = 2.2f;
    p->direction = 90;
    p->spread = 150;
    p->gravity = gravity;
    p->startColor = from;
    p->endColor = to;
    p->startSize = 0.12f;
    p->endSize = 0.03f;
    p->sortingLayer = kOverlayLayer;
    p->sortingOrder = 26000;
    return p;
}

// Walkers of every plot come from one template.
PrefabRef WalkerPrefab() {
    return MakePrefab("Walker", [](Node* parent) {
        Node* n = Node::Create("Walker", parent);
        auto* human = n->AddComponent<Human>();
        for (int i = 0; i < art::StreetLifeArt::kWalkerParts; ++i) {
            human->bodySprites.push_back(ArtBook::Get(Format("town/walker/body/{0}", i)));
            human->headSprites.push_back(ArtBook::Get(Format("town/walker/head/{0}", i)));
        }
        human->bodyRenderer = n->AddComponent<SpriteRenderer>();
        Node* head = Node::Create("Head", n);
        head->transform().SetLocalPosition({0, art::TownArt::kWalkerNeckHeight, 0});
        human->headRenderer = head->AddComponent<SpriteRenderer>();
        return n;
    });
}

// One plot of a section (named and numbered by NumberSection, set in its column and depth by
// the section's dressing).
void BuildPlot(Biome* biome, GeneratedBiome* dressing, Node* section, int i, const PrefabRef& walker) {
    const int row = i / 2;
    const float y = SectionLayout::kPlotRow0 + SectionLayout::kPlotRowStep * static_cast<float>(row);
    Node* path = Node::Create("Path" + std::to_string(i), section);
    path->transform().SetLocalPosition({0, y + 0.1f, 0});
    // The section's road is already first in this list, so plot i's path is entry i + 1 of roads
    // but entry i of paths.
    dressing->roads.emplace_back(AddSprite(path, "", 2, -10));
    dressing->paths.emplace_back(path);

    Node* plot = Node::Create("HouseSlot", section);
    plot->transform().SetLocalPosition({0, y, 0});
    const bool left = i % 2 == 0;
    // Rows are counted from zero here, so rows 0 and 2 go to the odd groups and rows 1 and 3 to
    // the even ones; within a group, 1 is left and 2 is right. Plot 5 is row 2, right, and lands
    // in oddHouseSlots2; plot 2 lands in evenHouseSlots1.
    auto& group = row % 2 == 0 ? (left ? dressing->oddHouseSlots1 : dressing->oddHouseSlots2)
                               : (left ? dressing->evenHouseSlots1 : dressing->evenHouseSlots2);
    group.emplace_back(plot);
    auto* col = plot->AddComponent<BoxCollider2D>();
    col->size = {1.2f, 1.0f};
    col->offset = {0, 0.3f};
    Node* pic = Node::Create("House", plot);
    auto* slot = plot->AddComponent<HouseSlot>();
    const int order = DepthOrder(y);
    slot->houseSpriteRenderer = AddSprite(pic, "parcel/empty", order);
    slot->human = walker;

    // Scaffolding over the plot while it is being built.
    Node* construction = Node::Create("Construction", plot);
    AddSprite(construction, "town/construction", order + 1);
    construction->SetActive(false);
    slot->buildAnimation = construction;

    // The upgrade badge of a built plot, with the level the upgrade leads to.
    // The badge pulses on its own node; its pictures sit a size smaller below it, so a badge
    // never reaches over the plot above.
    Node* upgrade = Node::Create("UpgradeAlert", plot);
    upgrade->transform().SetLocalPosition({0.45f, 0.78f, 0});
    Node* bubble = Node::Create("Bubble", upgrade);
    bubble->transform().SetLocalScale(0.7f);
    slot->upgradeAlertImg = AddSprite(bubble, "town/alert", 24000, kOverlayLayer);
    slot->upgradeNormalSprite = ArtBook::Get("town/alert");
    Node* badge = Node::Create("LevelBadge", bubble);
    badge->transform().SetLocalPosition({0, -0.3f, 0});
    slot->alertLvlimg = AddSprite(badge, "town/level_badge/0", 24001, kOverlayLayer);
    for (int lvl = 0; lvl < 3; ++lvl)
        slot->LvlIcons.push_back(ArtBook::Get(Format("town/level_badge/{0}", lvl)));
    upgrade->SetActive(false);
    slot->alertCanvas = upgrade;
    Node* marker = Node::Create("BuildMarker", plot);
    marker->transform().SetLocalPosition({0, 0.6f, 0});
    AddSprite(marker, "town/alert", 24000, kOverlayLayer);
    marker->SetActive(false);
    slot->alert = marker;

    // The timer over a building plot: time left and a bar of the part done.
    Canvas* timerCanvas = WorldCanvas("TimerCanvas", plot, {100, 46}, {0, 0.84f, 0}, 25000);
    Node* tc = &timerCanvas->node();
    Image* back = UiFactory::CreateImage("BarBack", tc, UiPlace::At({0.5f, 0}, {0, 8}, {94, 16}),
                                         ArtBook::Get("ui/bar_back"));
    back->raycastTarget = false;
    // Three units smaller on each side than the back, 88 by 10 within 94 by 16, which leaves a rim
    // around the bar. As a filled image it keeps its size, and fillAmount from 0 to 1 decides how
    // much of it shows.
    Image* fill = UiFactory::CreateImage("BarFill", tc, UiPlace::At({0.5f, 0}, {0, 8}, {88, 10}),
                                         ArtBook::Get("ui/bar_fill"));
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    Text* timeText = UiFactory::CreateText("Time", tc, UiPlace::At({0.5f, 1}, {0, -14}, {100, 28}), "0:00",
                                           22, Color::White());
    timeText->bold = true;
    timeText->raycastTarget = false;
    slot->timerTxt = timeText;
    slot->timerProgress = fill;
    tc->SetActive(false);
    // Mind the similar names: this slot field holds the timer's canvas, while the badge with the
    // button goes to speedUpAlertCanvas below.
    slot->speedUpCanvas = tc;

    // The speed-up badge: tapping it reopens the plot's speed-up offer.
    Canvas* badgeCanvas = WorldCanvas("SpeedUpBadge", plot, {38, 38}, {0.5f, 0.45f, 0}, 25001);
    // The id is provisional: NumberSection replaces it with one that carries the plot's general
    // index, so that the buttons can be told apart.
    Button* speedUp = UiFactory::CreateButton("plot.speedup", &badgeCanvas->node(), UiPlace::Fill(),
                                              ArtBook::Get("icon/clock"));
    auto* overlay = badgeCanvas->node().AddComponent<SpeedUpCanvas>();
    overlay->canvas = badgeCanvas;
    overlay->house = slot;
    // The handler keeps a Ref rather than a bare pointer, so a tap that arrives after the badge is
    // gone does nothing.
    speedUp->onClick.Connect(*overlay, [o = Ref<SpeedUpCanvas>(overlay)] {
        if (SpeedUpCanvas* c = o.get()) c->Action();
    });
    badgeCanvas->node().SetActive(false);
    slot->speedUpAlertCanvas = &badgeCanvas->node();

    slot->completeParticles = Burst(plot, "CompleteParticles", Color::Rgb(0xffd23f),
                                    Color::Rgb(0xfff3b0).WithAlpha(0), 28, {0, -3.0f});
    slot->destroyParticles = Burst(plot, "DestroyParticles", Color::Rgb(0x9c8a74),
                                   Color::Rgb(0xc8bba8).WithAlpha(0), 22, {0, -1.5f});

    // The picture that flies to the encyclopedia when a level is reached.
    Node* icon = Node::Create("CollectionIcon", plot);
    icon->transform().SetLocalPosition({0, 0.5f, 0});
    // Scale zero keeps the picture out of sight while the node stays active; whatever flies it has
    // to raise the scale.
    icon->transform().SetLocalScale(0.0f);
    slot->houseSpriteIcon = AddSprite(icon, "parcel/empty", 31000, kFlyingIconLayer);

    // NumberSection derives each plot's general index from its place in this list, so plots must
    // be added in order of i.
    biome->houses.emplace_back(slot);
}

// A mirrored copy of a section's ground `across` pictures to the side and `down` below, for
// what a wide window shows beyond the town. The copies overlap by a hair, so no seam shows.
void AddGroundBeyond(GeneratedBiome* dressing, Node* ground, float across, float down) {
    constexpr float kOverlap = 0.02f;
    Node* more = Node::Create(down != 0 ? "GroundBelow" : across < 0 ? "GroundLeft" : "GroundRight", ground);
    // The copy is a child of the ground, so the ground's width scale applies to this offset too,
    // and the offset is counted in unscaled picture widths. Across 1 lands one picture width less
    // 0.02 to the right; down 1 lands 10.7 - 0.02 = 10.68 lower.
    more->transform().SetLocalPosition({across * (SectionLayout::kBackgroundPictureWidth - kOverlap),
                                        -down * (kSectionHeight - kOverlap), 0});
    dressing->sideBackgrounds.emplace_back(AddSprite(more, "", 0, -10));
}

// The decoration templates of one kind for odd or even sections.
GeneratedBiome::DecorationSet DecorationSet(const BiomeType& kind, bool odd) {
    GeneratedBiome::DecorationSet set;
    for (size_t i = 0; i < set.size(); ++i) {
        const std::string picture = Format("biome/{0}/deco/{1}/{2}", kind.key(), odd ? "odd" : "even", i);
        // The picture name is captured by value, because the template can build its nodes long
        // after this loop's string is gone.
        set[i] = MakePrefab(picture, [picture](Node* parent) {
            Node* n = Node::Create("Decoration " + picture, parent);
            AddSprite(n, picture, 0);
            return n;
        });
    }
    return set;
}

// A whole section with no kind yet: ground, road and paths, eight plots, the special plot,
// the bridge and the decorations' spawn points, and the dressing that suits them to a kind.
Biome* BuildSectionBody(Node* section, const PrefabRef& walker,
                        const std::shared_ptr<const BiomeEnvironmentCollection>& pictures) {
    auto* biome = section->AddComponent<Biome>();
    auto* dressing = section->AddComponent<GeneratedBiome>();
    dressing->biome = biome;
    dressing->biomeCollection = pictures;

    Node* ground = Node::Create("Background", section);
    ground->transform().SetLocalPosition({0, SectionLayout::kBackgroundY, 0});
    ground->transform().SetLocalScale(Vec3{SectionLayout::kBackgroundWidthScale, 1, 1});
    dressing->background = AddSprite(ground, "", 0, -10);
    // The same ground goes on beyond the town's width, mirrored at each seam, so a landscape
    // window shows the town's ground around its play area rather than the sky.
    for (float side : {-1.0f, 1.0f}) AddGroundBeyond(dressing, ground, side, 0);
    Node* road = Node::Create("Road", section);
    road->transform().SetLocalPosition({0, SectionLayout::kBackgroundY, 0});
    dressing->roads.emplace_back(AddSprite(road, "", 1, -10));

    for (int i = 0; i < SectionLayout::kPlotRows * 2; ++i) BuildPlot(biome, dressing, section, i, walker);

    Node* bridge = Node::Create("Bridge", section);
    bridge->transform().SetLocalPosition({-SectionLayout::kSpawnPointX, SectionLayout::kBridgeY, 0});
    AddSprite(bridge, "biome/bridge", 3, -10);
    dressing->bridge = bridge;
    // The body is built in its odd layout. Keeping the odd x here and for the special plot gives
    // the dressing a fixed reference, wherever the node stands by then.
    dressing->oddBridgeX = -SectionLayout::kSpawnPointX;

    // Spawn points in the side gaps: left of the first and third rows, right of the second and
    // fourth, on an odd section (an even one mirrors them).
    for (int i = 0; i < 4; ++i) {
        Node* at = Node::Create("SpawnPoint" + std::to_string(i), section);
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * SectionLayout::kSpawnPointX;
        at->transform().SetLocalPosition({x, SectionLayout::kPlotRow0 + SectionLayout::kPlotRowStep * i, 0});
        dressing->spawnPoints[static_cast<size_t>(i)] = at;
    }
    dressing->oddForest = DecorationSet(BiomeType::Forest(), true);
    dressing->evenForest = DecorationSet(BiomeType::Forest(), false);
    dressing->oddWinter = DecorationSet(BiomeType::Winter(), true);
    dressing->evenWinter = DecorationSet(BiomeType::Winter(), false);
    dressing->oddDesert = DecorationSet(BiomeType::Desert(), true);
    dressing->evenDesert = DecorationSet(BiomeType::Desert(), false);
    dressing->oddBoats = DecorationSet(BiomeType::Boats(), true);
    dressing->evenBoats = DecorationSet(BiomeType::Boats(), false);
    dressing->oddBarbie = DecorationSet(BiomeType::Barbie(), true);
    dressing->evenBarbie = DecorationSet(BiomeType::Barbie(), false);
    dressing->oddChina = DecorationSet(BiomeType::China(), true);
    dressing->evenChina = DecorationSet(BiomeType::China(), false);

    Node* special = Node::Create("SpecialHouseSlot", section);
    special->transform().SetLocalPosition({SectionLayout::kSpecialPlotX, SectionLayout::kSpecialPlotY, 0});
    dressing->specialPlot = special;
    dressing->oddSpecialPlotX = SectionLayout::kSpecialPlotX;
    auto* scol = special->AddComponent<BoxCollider2D>();
    scol->size = {1.7f, 1.2f};
    scol->offset = {0, 0.35f};
    Node* spic = Node::Create("Building", special);
    auto* sslot = special->AddComponent<SpecialHouseSlot>();
    const int specialOrder = DepthOrder(SectionLayout::kSpecialPlotY);
    sslot->specialHouseSprite = AddSprite(spic, "town/special_plot", specialOrder);
    Node* scaffold = Node::Create("Construction", special);
    scaffold->transform().SetLocalScale(1.25f);
    AddSprite(scaffold, "town/construction", specialOrder + 1);
    scaffold->SetActive(false);
    sslot->buildAnimations.emplace_back(scaffold);
    sslot->completeParticles = Burst(special, "CompleteParticles", Color::Rgb(0xffd23f),
                                     Color::Rgb(0xfff3b0).WithAlpha(0), 40, {0, -3.0f});
    biome->specialHouse = sslot;
    return biome;
}

}  // namespace

// Needs biomeIndex, counted from 1, and biomeType already set, since both are copied to the plots.
// The general index runs on through the town, eight to a section: plot 3 of section 2 is (2 - 1) *
// 8 + 3 = 11, and the scene's three sections cover 0 to 23. The eight must agree with the number
// of plots BuildSectionBody makes, or two sections would share numbers.
void NumberSection(Biome& section) {
    const int32_t n = section.biomeIndex;
    section.node().SetName("Biome" + std::to_string(n));
    for (size_t i = 0; i < section.houses.size(); ++i) {
        HouseSlot* slot = section.houses[i].get();
        // A missing slot is passed over but still uses up its number, so the plots after it keep
        // theirs.
        if (!slot) continue;
        const int32_t g = (n - 1) * 8 + static_cast<int32_t>(i);
        slot->generalIndex = g;
        slot->biomeIndex = n;
        slot->biome = section.biomeType;
        slot->node().SetName("HouseSlot/" + std::to_string(g));
        // The badge starts inactive, hence the true argument, which makes the search include
        // inactive nodes.
        if (Node* badge = slot->speedUpAlertCanvas.get())
            if (auto* b = badge->GetComponentInChildren<Button>(true)) b->id = Format("plot.speedup.{0}", g);
    }
    if (SpecialHouseSlot* s = section.specialHouse.get()) {
        s->biomeIndex = n;
        s->biome = section.biomeType;
        s->node().SetName("SpecialHouseSlot/" + std::to_string(n));
    }
}

// The walker template and the pictures are made once and captured by value, so all sections built
// from this template share them. The result is a bare body: its user still has to set the kind and
// index, number it and dress it, as BuildTownWorld does for the scene's sections.
PrefabRef GeneratedSectionTemplate() {
    const PrefabRef walker = WalkerPrefab();
    auto pictures = std::make_shared<const BiomeEnvironmentCollection>();
    return MakePrefab("GeneratedBiome", [walker, pictures](Node* parent) {
        Node* section = Node::Create("GeneratedBiome", parent);
        BuildSectionBody(section, walker, pictures);
        return section;
    });
}

TownWorld BuildTownWorld(const TownAssets& assets) {
    TownWorld w;
    Node* camNode = Node::Create("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->transform().SetLocalPosition({0, 3.5f, 0});
    auto* cam = camNode->AddComponent<Camera>();
    cam->orthographicSize = SectionLayout::kCameraSize;
    cam->backgroundColor = Color::Rgb(0x8fd3f4);
    w.cameraNode = camNode;
    w.cameraMover = camNode->AddComponent<CameraMover>();
    w.cameraMover->halfHeight = SectionLayout::kCameraSize;
    // Half the width of a 9:16 portrait view of that height: a size of 8 would give 4.5.
    w.cameraMover->minHalfWidth = SectionLayout::kCameraSize * 9.0f / 16.0f;

    Node* city = Node::Create("City");
    w.city = city;
    const PrefabRef walker = WalkerPrefab();
    auto pictures = std::make_shared<const BiomeEnvironmentCollection>();
    for (int i = 0; i < 3; ++i) {
        Node* section = Node::Create("Biome", city);
        section->transform().SetLocalPosition({0, kSectionHeight * static_cast<float>(i), 0});
        Biome* biome = BuildSectionBody(section, walker, pictures);
        // Kind and index come first because NumberSection copies them to the plots; called
        // earlier, it would hand out the unset values.
        biome->biomeType = SceneBiomeKind(i);
        biome->biomeIndex = i + 1;
        NumberSection(*biome);
        section->GetComponent<GeneratedBiome>()->GenerateEnvironment(
            kSceneDecorations[static_cast<size_t>(i)]);
        w.biomes.emplace_back(biome);
    }
    // Under the first section the ground goes on too, for the strip a wide window shows there.
    if (Node* ground = w.biomes[0]->node().Find("Background"))
        for (float across : {-1.0f, 0.0f, 1.0f})
            AddGroundBeyond(w.biomes[0]->GetComponent<GeneratedBiome>(), ground, across, 1);
    // The bank stands where the first section's bridge would.
    if (Node* bridge = w.biomes[0]->GetComponent<GeneratedBiome>()->bridge.get()) bridge->SetActive(false);

    Node* lockNode = Node::Create("Lock", city);
    lockNode->transform().SetLocalPosition({0, assets.visual.GetLockPos(1), 0});
    auto* lockCol = lockNode->AddComponent<BoxCollider2D>();
    lockCol->size = {1.6f, 0.9f};
    lockCol->offset = {0, 0.35f};
    Node* lockPanel = Node::Create("Panel", lockNode);
    // Board, padlock and writing take orders 20000, 20001 and 20002, so each lies on top of the
    // one before. All stay below the plot badges, which start at 24000.
    AddSprite(lockPanel, "town/lock/panel", 20000, kOverlayLayer);
    Node* padlock = Node::Create("Padlock", lockNode);
    padlock->transform().SetLocalPosition({0, 0.75f, 0});
    auto* lock = lockNode->AddComponent<Lock>();
    lock->padlockSR = AddSprite(padlock, "town/lock/padlock_locked", 20001, kOverlayLayer);
    lock->lockedPadlock = ArtBook::Get("town/lock/padlock_locked");
    lock->unlockedPadlock = ArtBook::Get("town/lock/padlock_unlocked");
    // The writing hangs under the board's node, so hiding the panel hides the text too, while the
    // padlock beside it stays.
    lock->panel = lockPanel;
    // The sign's writing: a small canvas in the world, 1.6 x 0.7 units.
    Canvas* sign = WorldCanvas("SignCanvas", lockPanel, {160, 70}, {0, 0, 0}, 20002);
    lock->levelTxt =
        UiFactory::CreateText("Level", &sign->node(), UiPlace::At({0.5f, 1}, {0, -20}, {150, 34}),
                              Lock::SignText(2), 26, Color::Rgb(0x4a2a12));
    lock->tasksCount = UiFactory::CreateText(
        "Tasks", &sign->node(), UiPlace::At({0.5f, 0}, {0, 18}, {150, 30}), "0/3", 24, Color::Rgb(0x6e3f16));
    // Dark bold writing, burnt into the light wood, reads at a glance over any ground; in a
    // language with a longer word it shrinks to stay on the board.
    for (Text* t : {lock->levelTxt.get(), lock->tasksCount.get()}) {
        t->bold = true;
        t->wrap = false;
        // The sizes given above, 26 and 24, are the largest used; with wrapping off, a long word
        // is shrunk toward 14 instead of breaking.
        t->bestFit = true;
        t->minFontSize = 14;
    }
    w.lock = lock;

    Node* bankNode = Node::Create("Bank", city);
    bankNode->transform().SetLocalPosition({SectionLayout::kBankX, SectionLayout::kBankY, 0});
    auto* bankCol = bankNode->AddComponent<BoxCollider2D>();
    bankCol->size = {1.0f, 1.0f};
    bankCol->offset = {0, 0.35f};
    auto* bank = bankNode->AddComponent<Bank>();
    // The order comes from the same formula as the plots', so the bank sorts by height among the
    // houses of the first section.
    bank->spriteRenderer = AddSprite(bankNode, "town/bank/0", DepthOrder(SectionLayout::kBankY));
    // The scaffolding and sparkles of an upgrade.
    Node* bankWork = Node::Create("Construction", bankNode);
    bankWork->transform().SetLocalScale(bank->buildAnimationScale);
    AddSprite(bankWork, "town/construction", DepthOrder(SectionLayout::kBankY) + 1);
    bankWork->SetActive(false);
    bank->buildAnimation = bankWork;
    bank->completeParticles = Burst(bankNode, "CompleteParticles", Color::Rgb(0xffd23f),
                                    Color::Rgb(0xfff3b0).WithAlpha(0), 40, {0, -3.0f});
    w.bank = bank;

    Node* truckNode = Node::Create("Truck", city);
    truckNode->transform().SetLocalPosition({-2.8f, 0, 0});
    auto* truck = truckNode->AddComponent<Truck>();
    // The highest order used here in the overlay layer, so the truck passes in front of signs,
    // badges and timers.
    AddSprite(truckNode, "town/truck", 30000, kOverlayLayer);
    Node* exhaust = Node::Create("Exhaust", truckNode);
    exhaust->transform().SetLocalPosition({-0.45f, 0.08f, 0});
    auto* smoke = exhaust->AddComponent<ParticleSystem>();
    smoke->playOnAwake = false;
    // While it plays, 14 puffs a second living 0.6 seconds keep about 8 in the air; they grow from
    // 0.08 to 0.2 as they fade.
    smoke->emissionRate = 14;
    smoke->lifetime = 0.6f;
    smoke->startSpeedMin = 0.2f;
    smoke->startSpeedMax = 0.5f;
    smoke->direction = 150;
    smoke->spread = 40;
    smoke->startColor = Color::Rgb(0xd8d8d8).WithAlpha(0.8f);
    smoke->endColor = Color::Rgb(0xf0f0f0).WithAlpha(0);
    smoke->startSize = 0.08f;
    smoke->endSize = 0.2f;
    smoke->sortingLayer = kOverlayLayer;
    // One below the truck, so the smoke comes out behind it.
    smoke->sortingOrder = 29999;
    truck->exhaustParticles = smoke;
    w.truck = truck;
    return w;
}

}  // namespace town
