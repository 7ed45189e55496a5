/*
 * Chooses what the host runs: the showcase scene, the shell, or the town with its assets, settings
 * and driver hooks. Boot calls RegisterGame once the engine and its systems exist, which the ads
 * set-up relies on when it reaches for the current SdkSystem. A set-up step that fails leaves its
 * text through host.Fail and returns early; Boot then logs it and shuts the engine down. The hooks
 * look the town up at the moment they are called, so they can be installed before it has started.
 */
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "app/json_path.h"
#include "app/shell_setup.h"
#include "app/showcase_scene.h"
#include "app/town_record_checks.h"
#include "packing/packing_dump.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/sdk/sdk_system.h"
#include "platform/text/localization.h"
#include "plover/plover_settings.h"
#include "town/art/town_art.h"
#include "town/game_controler.h"
#include "town/game_data_check.h"
#include "town/game_data_codec.h"
#include "town/panels/town_panel.h"
#include "town/town_assets.h"
#include "town/town_scenes.h"
#include "town/town_settings.h"

namespace brindle::app {

namespace {

void InstallTownHooks(GameHost& host) {
    host.hooks().dumpState = [] {
        // Looked up on each call, not captured. Until start-up is over the record is an empty
        // object, which the monkey takes as nothing to check yet.
        GameControler* gc = GameControler::Find();
        return gc && gc->startedUp() ? GameDataToJson(gc->gameData) : nlohmann::json::object();
    };
    host.hooks().setState = [](const std::string& path, const nlohmann::json& value, std::string& error) {
        GameControler* gc = GameControler::Find();
        if (!gc || !gc->startedUp()) {
            error = "the town has not started yet";
            return false;
        }
        // The edit is made on a JSON copy and decoded into a separate GameData, so a refusal at
        // any step below leaves the running record as it was.
        nlohmann::json doc = GameDataToJson(gc->gameData);
        auto steps = ParseJsonPath(path, error);
        if (!steps) return false;
        // AssignJsonPath would create a missing member, so a mistyped top-level name has to be
        // caught here. Longer paths pass, since they may add an entry to a map inside the record.
        if (!FindJsonPath(doc, *steps) && steps->size() == 1) {
            error = "the town record has no field '" + path + "'";
            return false;
        }
        if (!AssignJsonPath(doc, *steps, value, error)) return false;
        GameData changed;
        if (!GameDataFromJson(doc, changed, error)) return false;
        // A value the game cannot show is refused here as it would be in a save file.
        GameDataCheck check;
        // A value that had to be clamped counts as a refusal too, so the script gets an error and
        // not a silently different number.
        if (!check.Apply(changed) || !check.clamped.empty()) {
            error = check.unusable.empty() ? check.clamped.front() : check.unusable;
            return false;
        }
        // The record is replaced first, because the save and the refreshes after it are meant to
        // work from the new values.
        gc->gameData = std::move(changed);
        gc->SaveGame();
        gc->SetupHouses();
        gc->SetTopPanel();
        gc->SetLockPanel();
        return true;
    };
    host.hooks().checkRecord = CheckTownRecord;
    host.hooks().townShown = [] {
        GameControler* gc = GameControler::Find();
        return gc && gc->startedUp();
    };
    host.hooks().visiblePanels = [] { return TownPanel::VisiblePanels(); };
    host.hooks().uiSections["packing"] = [] { return Packing::PackingDump::Collect(); };
    // "language NAME": switches the interface as the options' language carousel does.
    host.hooks().commands["language"] = [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "language needs one language name, e.g. language Russian";
        auto& loc = Localization::Instance();
        if (!loc.HasLanguage(args[0])) return "there are no texts in '" + args[0] + "'";
        loc.SetLanguage(args[0]);
        // Before the town has started the language still changes, but the choice is not saved.
        if (GameControler* gc = GameControler::Find(); gc && gc->startedUp()) gc->SaveLanguage();
        return "";
    };
}

// How adverts behave: "--ads MODE" at start, the driver's "ads MODE" later.
bool InstallAdsMode(GameHost& host) {
    const char* kModes = "available, unavailable, fail or skip";
    if (auto mode = ExtraOption(host.options(), "ads")) {
        auto parsed = ParseAdAvailability(*mode);
        if (!parsed) {
            host.Fail("--ads needs " + std::string(kModes) + ", got '" + *mode + "'");
            return false;
        }
        SdkSystem::Current().SetAdAvailability(*parsed);
    }
    // Capturing the bare pointer is enough: it points at a string literal, which outlives this
    // function.
    host.hooks().commands["ads"] = [kModes](const std::vector<std::string>& args) -> std::string {
        // A wrong number of arguments becomes nullopt, so it shares the error for an unknown mode.
        auto parsed = args.size() == 1 ? ParseAdAvailability(args[0]) : std::nullopt;
        if (!parsed) return "ads needs one of " + std::string(kModes);
        SdkSystem::Current().SetAdAvailability(*parsed);
        return "";
    };
    return true;
}

// The SDK's server addresses: its settings file, or "--plover-server URL" for both servers.
bool InstallPloverServer(GameHost& host) {
    std::string error;
    if (!plover::PloverSettings::Load(plover::PloverSettings::DefaultPath(), error)) {
        host.Fail("cannot start the town: " + error);
        return false;
    }
    // Applied after the load, so the settings file must be readable even when the option replaces
    // the servers.
    if (auto url = ExtraOption(host.options(), "plover-server")) {
        if (!plover::PloverSettings::OverrideServer(*url)) {
            host.Fail("--plover-server needs an http or https address, got '" + *url + "'");
            return false;
        }
    }
    return true;
}

}  // namespace

void RegisterGame(GameHost& host) {
    if (host.options().showcase) {
        RegisterShowcaseScene(host, 0);
        return;
    }
    if (host.options().shell) {
        RegisterShell(host);
        return;
    }
    town::art::TownArt::RegisterAll();
    std::string error;
    auto assets = TownAssets::Load(TownAssets::DefaultFolder(), error);
    if (!assets) {
        host.Fail("cannot start the town: " + error);
        return;
    }
    // The first failure stops the rest, so its message is the one the host keeps.
    if (!InstallAdsMode(host) || !InstallPloverServer(host)) return;
    TownSettings settings = TownSettings::Load(TownAssets::DefaultFolder() + "/town/settings.json");
    // The command line decides this one, whatever the settings file said.
    settings.debugTools = host.options().debugTools;
    town::RegisterTownScenes(host.engine().scenes(), assets, settings);
    InstallTownHooks(host);
}

}  // namespace brindle::app
