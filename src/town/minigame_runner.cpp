/*
 * Loads a minigame scene on top of the town, hides the town while it is played and brings it back
 * afterwards. Run starts the load and the fade together; once the load completes, the entry's
 * handOver gives the scene's controller a callback named done. Calling done runs the same steps in
 * reverse: fade, show the town, unload, deliver the result. The scene switches wait for black
 * through allowSceneActivation, and scene_ marks the whole span as running.
 */
#include "town/minigame_runner.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "minigames/level_controler.h"
#include "minigames/puzzle_controler.h"
#include "packing/gameplay_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "services/analytics.h"
#include "town/biome_type.h"
#include "town/blackout.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/top_panel.h"

namespace {

// Null both when the scene manager has no such scene and when none of its root nodes carries the
// controller; the hand-over functions turn either case into false.
template <class Controller>
Controller* FindInScene(int32_t buildIndex) {
    brindle::Scene* s = brindle::Engine::Current().scenes().GetSceneByBuildIndex(buildIndex);
    if (!s) return nullptr;
    for (brindle::Node* root : s->GetRootNodes())
        if (auto* c = root->GetComponentInChildren<Controller>(true)) return c;
    return nullptr;
}

// Hands the callback to the game's controller in its scene; false when the scene has none.
// The puzzle and the mowing game pay the town and ask it for adverts: they are handed it too.
using HandOver = bool (*)(GameControler& town, int32_t scene, const MinigameRunner::Request& request,
                          std::function<void()> done);

// The town is set before Setup, so Setup can already rely on it. The request's biome and index
// choose the puzzle.
bool ToPuzzle(GameControler& town, int32_t scene, const MinigameRunner::Request& r,
              std::function<void()> done) {
    auto* c = FindInScene<PuzzleControler>(scene);
    if (!c) return false;
    c->town = brindle::Ref<GameControler>(&town);
    c->Setup(std::move(done), r.biome, r.index);
    return true;
}
// The town is left unused here: the packing game receives only the callback and the level, which
// may be null.
bool ToPacking(GameControler&, int32_t scene, const MinigameRunner::Request& r, std::function<void()> done) {
    auto* c = FindInScene<Packing::GameplayState>(scene);
    if (c) c->StartGameplay(std::move(done), r.packingLevel);
    return c != nullptr;
}
bool ToMowing(GameControler& town, int32_t scene, const MinigameRunner::Request&,
              std::function<void()> done) {
    auto* c = FindInScene<LevelControler>(scene);
    if (!c) return false;
    c->town = brindle::Ref<GameControler>(&town);
    c->Setup(std::move(done));
    return true;
}

}  // namespace

struct MinigameRunner::Entry {
    Game game;
    // Build index of the scene, used for the load, the search for the controller and the unload.
    int32_t scene;
    bool progression;  // "Biome_<kind>" progression events at the start and the end
    bool counts;       // a minigame played
    bool mowing;
    HandOver handOver;
    const char* missing;  // logged when the scene has no controller
};

// The table is static, so the returned reference outlives Run; the callbacks below capture it by
// reference and rely on that.
const MinigameRunner::Entry& MinigameRunner::Of(Game game) {
    static const std::array<Entry, 3> kGames{{
        {Game::BuildPuzzle, 2, true, true, false, ToPuzzle, "the build puzzle scene has no PuzzleControler"},
        {Game::PackingPuzzle, 3, true, true, false, ToPacking,
         "the packing puzzle scene has no GameplayState"},
        {Game::Mowing, 4, false, false, true, ToMowing, "the mowing scene has no LevelControler"},
    }};
    for (const Entry& e : kGames)
        if (e.game == game) return e;
    // A game without a row gets the first one, the build puzzle.
    return kGames.front();
}

void MinigameRunner::Run(Game game, Request request, std::function<void()> result, Hand hand) {
    const Entry& entry = Of(game);
    GameControler& town = town_;
    // Read once at the start, so the start and complete events carry the same score.
    const int32_t score = town.gameData.miniGamesPlayed;
    // A biome named Forest gives Biome_Forest, a request without a biome gives Biome_None.
    const std::string progression =
        entry.progression ? "Biome_" + std::string(request.biome ? request.biome->name() : "None") : "";
    if (!progression.empty()) {
        if (Analytics* a = town.analytics.get()) a->LogAnyMinigameStarted(score);
        ProgressionAnalytics::Start(progression, score);
    }
    if (!entry.mowing) town.panelIsActive = true;
    town.processInput = false;
    // Set before the load begins, so running() is true from here until the unload has completed.
    scene_ = entry.scene;

    auto& scenes = brindle::Engine::Current().scenes();
    auto load = scenes.LoadSceneAsync(entry.scene, brindle::LoadSceneMode::Additive);
    // Loading goes on during the fade, but the scene may not activate until onBlack allows it;
    // otherwise the minigame could appear over the town before the screen is dark.
    load->allowSceneActivation = false;

    auto onBlack = [&town, &entry, load] {
        if (auto* c = town.cityObject.get()) c->SetActive(false);
        if (TopPanel* t = town.topPanel.get()) {
            t->HideForMinigame();
            if (entry.mowing) t->node().SetActive(false);
        }
        if (BottomPanel* b = town.bottomPanel.get()) b->HideForMiniGame();
        load->allowSceneActivation = true;
        if (Blackout* bo = town.blackout.get()) bo->Clear();
    };
    // Without a blackout the step runs at once; skipping it would leave the load held back for
    // good.
    if (Blackout* bo = town.blackout.get())
        bo->Black(onBlack);
    else
        onBlack();

    // The callbacks below are copied as they are passed along; the shared holder makes all copies
    // refer to one result function.
    auto shared = std::make_shared<std::function<void()>>(std::move(result));
    // The connections are the controller's: nothing of this runs once the town is gone.
    load->completed.Connect(
        town, [this, &town, &entry, request, progression, score, shared, hand](brindle::AsyncOperation&) {
            // What the minigame's controller calls at its end. It captures values from Run because
            // Run has long returned by then.
            auto done = [this, &town, &entry, progression, score, shared, hand] {
                auto& sm = brindle::Engine::Current().scenes();
                auto unload = sm.UnloadSceneAsync(entry.scene);
                // Held back like the load: the minigame stays in place until whenBlack releases
                // it.
                unload->allowSceneActivation = false;
                // The town camera returns and scene_ is cleared only once the scene is gone, so
                // running() is still true while whenBlack and the result callback run, unless the
                // unload completes at once.
                unload->completed.Connect(town, [this, &town](brindle::AsyncOperation&) {
                    if (auto* cam = town.cameraObject.get()) cam->SetActive(true);
                    scene_ = -1;
                });
                // Runs under the fade. The town's node is switched on before the unload is
                // released, and both come before the result and the houses.
                auto whenBlack = [&town, &entry, progression, score, shared, hand, unload] {
                    if (!progression.empty()) ProgressionAnalytics::Complete(progression, score);
                    if (entry.counts) town.FinishMinigame();
                    // Only mowing gets its flags back here; for the two puzzles this class leaves
                    // panelIsActive and processInput as Run set them.
                    if (entry.mowing) {
                        town.panelIsActive = false;
                        town.processInput = true;
                    }
                    if (auto* c = town.cityObject.get()) c->SetActive(true);
                    unload->allowSceneActivation = true;
                    if (Blackout* bo = town.blackout.get()) bo->Clear();
                    const std::function<void()>& result = *shared;
                    if (hand == Hand::BeforeTheBars && result) result();
                    if (TopPanel* t = town.topPanel.get()) {
                        if (entry.mowing) t->node().SetActive(true);
                        t->ShowAfterMinigame();
                    }
                    // BeforeTheBars has already delivered the result above, so SetupHouses sees
                    // whatever it changed. In the other order the bars and houses are restored
                    // first and the result comes last, acting on a town that is fully back.
                    if (hand == Hand::BeforeTheBars) {
                        town.SetupHouses();
                        if (BottomPanel* b = town.bottomPanel.get()) b->ShowAfterMiniGame();
                    } else {
                        if (BottomPanel* b = town.bottomPanel.get()) b->ShowAfterMiniGame();
                        town.SetupHouses();
                        if (result) result();
                    }
                };
                if (Blackout* bo = town.blackout.get())
                    bo->Black(whenBlack);
                else
                    whenBlack();
            };
            if (!entry.handOver(town, entry.scene, request, done)) brindle::Log::Error(entry.missing);
            // The town camera goes off only after the load has completed; the unload handler above
            // switches it on again.
            if (auto* cam = town.cameraObject.get()) cam->SetActive(false);
        });
}
