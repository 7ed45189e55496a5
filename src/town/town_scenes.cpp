/*
 * Registers the builders of five scenes and contains two of them, the loader and the town.
 * BuildTown works from the outside in: first the world, then the UI, then a Managers node whose
 * components are tied together through fields of one GameControler. Nothing is looked up by name,
 * so a part that is not assigned here stays unknown to the controller. The designer data travels
 * as a shared pointer held by the registered builders, and the settings travel as a copy.
 */
#include "town/town_scenes.h"

#include <string>

#include "minigames/mowing_scene.h"
#include "minigames/packing_upgrade_scene.h"
#include "minigames/puzzle_scene.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/analytics.h"
#include "services/analytics_startup.h"
#include "services/attribution_analytics.h"
#include "services/audio_manager.h"
#include "services/gdpr.h"
#include "services/notification_manager.h"
#include "services/play_services.h"
#include "services/town_sounds.h"
#include "town/bank.h"
#include "town/biome.h"
#include "town/biome_generator.h"
#include "town/biome_type.h"
#include "town/blackout.h"
#include "town/bottom_panel.h"
#include "town/camera_mover.h"
#include "town/dynamic_filled_image.h"
#include "town/game_controler.h"
#include "town/game_loader.h"
#include "town/house_slot.h"
#include "town/input_manager.h"
#include "town/lock.h"
#include "town/popup_manager.h"
#include "town/rank_panel.h"
#include "town/rewarded_ads.h"
#include "town/save_notice.h"
#include "town/save_system.h"
#include "town/special_house_slot.h"
#include "town/top_panel.h"
#include "town/town_scene_ui.h"
#include "town/town_scene_world.h"
#include "town/truck.h"
#include "town_features/task_manager.h"
#include "tutorials/tutorial.h"
#include "tutorials/tutorial_ui.h"

using namespace brindle;

namespace town {

namespace {

// The screen is assembled first and GameLoader comes last, because it is handed the finished bar
// to drive.
void BuildLoader() {
    Node* cam = Node::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(0x7ec8e3);
    Canvas* canvas = UiFactory::CreateCanvas("LoaderCanvas", 0);
    Node* root = &canvas->node();
    UiFactory::CreateText("Title", root, UiPlace::Centered({0, 220}, {900, 200}), "Brindle", 140, Color::Rgb(0xfff8e7));
    UiFactory::CreateImage("BarBack", root, UiPlace::Centered({0, -120}, {700, 56}), ArtBook::Get("ui/panel"),
                           Color::Rgb(0x3b5a6b));
    // Both bar pictures are centred on (0, -120), so the 680 by 40 fill leaves a rim of 10 at each
    // end and 8 above and below inside the 700 by 56 back.
    Image* fill = UiFactory::CreateImage("Bar", root, UiPlace::Centered({0, -120}, {680, 40}), ArtBook::Get("ui/white"),
                                         Color::Rgb(0xffd23f));
    // A filled image draws only the share of its width given by fillAmount, so the bar starts
    // empty at 0 and would be half drawn at 0.5.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* bar = fill->node().AddComponent<DynamicFilledImage>();
    bar->image = fill;
    root->AddComponent<GameLoader>()->loadBar = bar;
}

// Order matters: the world and the UI must exist before the managers, since the controller, the
// tutorial and the truck, bank and lock links are all made from their results.
void BuildTown(const std::shared_ptr<const TownAssets>& assets, const TownSettings& settings) {
    TownWorld world = BuildTownWorld(*assets);
    Node* camNode = world.cameraNode;
    CameraMover* mover = world.cameraMover;
    Node* city = world.city;
    // This refers into the local `world`, so it is valid only until this function returns and must
    // not be captured by anything that runs later.
    const std::vector<Ref<Biome>>& biomes = world.biomes;
    Lock* lock = world.lock;
    Bank* bank = world.bank;
    Truck* truck = world.truck;

    // Built ahead of the managers because the tutorial's UI needs its bottom panel, and joined to
    // the controller further down by ConnectTo.
    TownUi ui = BuildTownUi(*assets);

    Node* managers = Node::Create("Managers");
    auto* save = managers->AddComponent<SaveSystem>();
    save->economyDesignData = assets->SharedEconomy();
    SaveNotice::Create(save);
    auto* input = managers->AddComponent<InputManager>();
    auto* tutorial = managers->AddComponent<Tutorial>();
    tutorials::BuildTutorialUi(*tutorial, ui.bottomPanel);
    input->tutorial = tutorial;
    auto* gc = managers->AddComponent<GameControler>();
    // TownStartUp::Run logs an error and starts nothing without the designer data or the save
    // system, so both are set along with the settings it reads the ad identifiers from.
    gc->assetsData = assets;
    gc->settings = settings;
    gc->inputMgr = input;
    gc->tutorial = tutorial;
    gc->saveSystem = save;
    gc->cameraMover = mover;
    gc->cameraObject = camNode;
    gc->cityObject = city;
    gc->biomes = biomes;
    gc->lockPanel = lock;
    // The parts that call the controller are handed it here, where it is made.
    const Ref<GameControler> controller(gc);
    input->controller = controller;
    tutorial->controller = controller;
    lock->controller = controller;
    // An empty reference in the list is skipped.
    for (const Ref<Biome>& b : biomes)
        if (Biome* section = b.get()) section->HandController(controller);
    gc->bank = bank;
    gc->truck = truck;
    ui.ConnectTo(*gc);
    auto* gdpr = managers->AddComponent<GDPR>();
    // Either address is empty if the settings file lacked it; the dialog itself is opened by
    // TownStartUp for a new player to whom consent applies.
    gdpr->termsUrl = settings.termsOfServiceUrl;
    gdpr->privacyUrl = settings.privacyPolicyUrl;
    gc->gdpr = gdpr;
    gc->rewardedAds = managers->AddComponent<RewardedAds>();
    gc->rewardedAds->controller = controller;
    gc->taskMgr = managers->AddComponent<TaskManager>();
    gc->biomeGenerator = managers->AddComponent<BiomeGenerator>();
    gc->biomeGenerator->controller = controller;
    gc->analytics = managers->AddComponent<Analytics>();
    // Game services outlive the town scene: their own root node.
    auto* play = Node::Create("PlayServices")->AddComponent<PlayServices>();
    play->leaderboardID = settings.leaderboardId;
    // Missing ids do not stop the build. One warning covers them all: with three missing it gives
    // the count 3 and the first name only.
    if (auto missing = play->achievementIds.Assign(settings.achievementIds); !missing.empty())
        Log::Warning(Format("town settings: {0} achievement ids are missing (first: {1}); those are not reported",
                            missing.size(), missing.front()));
    gc->playServices = play;
    gc->notificationManager = managers->AddComponent<NotificationManager>();
    gc->rankPanel = managers->AddComponent<RankPanel>();
    auto* attribution = managers->AddComponent<AttributionAnalytics>();
    attribution->API_KEY = settings.attributionApiKey;
    gc->attributionAnalytics = attribution;
    managers->AddComponent<AnalyticsStartup>();
    // One player per sound, synthesised the first time the town is built.
    Node::Create("Audio", managers)->AddComponent<AudioManager>();
}

}  // namespace

// Nothing is built here except the sounds' early start; each builder runs when its scene is made.
// The numbers are the scenes' indexes, so code that loads a scene by index depends on them.
void RegisterTownScenes(SceneManager& scenes, std::shared_ptr<const TownAssets> assets, const TownSettings& settings) {
    TownSounds::Clips();  // the sounds are made on a worker while the loader and the town build
    scenes.Register(0, "Loader", [](Scene&) { BuildLoader(); });
    // Both captures are copies: `settings` is a reference to the caller's object, which may be
    // gone by the time the town is built, and the shared pointer keeps the designer data alive for
    // repeated builds.
    scenes.Register(1, "Town", [assets, settings](Scene&) { BuildTown(assets, settings); });
    scenes.Register(2, "BuildPuzzle", [assets](Scene&) { minigames::BuildPuzzleScene(assets->houses); });
    scenes.Register(3, "PackingPuzzle", [](Scene&) { minigames::BuildPackingUpgradeScene(); });
    scenes.Register(4, "Mowing", [assets](Scene&) { minigames::BuildMowingScene(assets->mowingLayouts); });
}

}  // namespace town
