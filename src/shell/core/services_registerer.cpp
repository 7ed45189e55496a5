/*
 * Turns a JSON file that names a template for each service slot into an asset, then makes and
 * registers the services from it. Load checks the document against kSlots, resolves the names
 * through the given templates and returns an asset only when no field fails. Templates must
 * therefore be added before Load, not just before Register. Register passes the resolved prefabs
 * on one by one, and the context's registry receives the components found on their instances.
 */
#include "shell/core/services_registerer.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"
#include "shell/services/service_interfaces.h"

namespace Code::Core {

using namespace brindle;
using namespace Code::Services;

namespace {

// The slots in registration order, as the asset names them.
struct SlotField {
    const char* name;
    PrefabRef ServicesRegisterer::*slot;
};
// Load takes both the allowed and the required fields from this table. Register repeats the slots
// by hand, because each needs its own interface type, so a new slot has to be added in both
// places. The order here only decides which faulty field is reported first.
constexpr SlotField kSlots[] = {
    {"_dragService", &ServicesRegisterer::_dragService},
    {"_levelsManagerService", &ServicesRegisterer::_levelsManagerService},
    {"_levelSpawnerService", &ServicesRegisterer::_levelSpawnerService},
    {"_gameService", &ServicesRegisterer::_gameService},
    {"_overlayEffects", &ServicesRegisterer::_overlayEffects},
    {"_screenshotTool", &ServicesRegisterer::_screenshotTool},
    {"_houseView", &ServicesRegisterer::_houseView},
    {"_prefsService", &ServicesRegisterer::_prefsService},
    {"_debugToolsService", &ServicesRegisterer::_debugToolsService},
    {"_audioService", &ServicesRegisterer::_audioService},
    {"_cityService", &ServicesRegisterer::_cityService},
    {"_walletService", &ServicesRegisterer::_walletService},
    {"_cameraSystem", &ServicesRegisterer::_cameraSystem},
    {"_adsService", &ServicesRegisterer::_adsService},
};

}  // namespace

// The order of these calls becomes the registry's order for types not yet registered, and with it
// the order of initialisation. A slot that fails logs its error and the following ones are still
// registered.
void ServicesRegisterer::Register(Context* context) const {
    Log::Info("Registering services");
    SafeRegisterService<IDragService>(context, _dragService);
    SafeRegisterService<ILevelsManagerService>(context, _levelsManagerService);
    SafeRegisterService<ILevelSpawnerService>(context, _levelSpawnerService);
    SafeRegisterService<IGameService>(context, _gameService);
    SafeRegisterService<IOverlayEffectsService>(context, _overlayEffects);
    SafeRegisterService<IScreenshotService>(context, _screenshotTool);
    SafeRegisterService<IHouseViewService>(context, _houseView);
    SafeRegisterService<IPrefsService>(context, _prefsService);
    SafeRegisterService<IDebugToolsService>(context, _debugToolsService);
    SafeRegisterService<IAudioService>(context, _audioService);
    SafeRegisterService<ICityService>(context, _cityService);
    SafeRegisterService<IWalletService>(context, _walletService);
    SafeRegisterService<ICameraSystem>(context, _cameraSystem);
    SafeRegisterService<IAdsService>(context, _adsService);
}

std::string ServicesRegisterer::DefaultFile() {
    return std::string(BRINDLE_ASSETS_DIR) + "/shell/services_registerer.json";
}

std::shared_ptr<ServicesRegisterer> ServicesRegisterer::Load(const std::string& file,
                                                             const ServiceTemplates& templates,
                                                             std::string& error) {
    auto fail = [&](const std::string& what) {
        error = file + ": " + what;
        return nullptr;
    };
    auto text = AtomicFile::ReadText(file);
    if (!text) return fail("cannot be read");
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return fail("is not valid JSON");
    if (!doc.is_object()) return fail("the file must hold one JSON object");
    // Unknown keys are looked for before missing ones, so a misspelt field is reported by the name
    // found in the file.
    std::set<std::string> known;
    for (const SlotField& f : kSlots) known.insert(f.name);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!known.count(it.key())) return fail("unknown field " + it.key());
    auto asset = std::make_shared<ServicesRegisterer>();
    for (const SlotField& f : kSlots) {
        auto it = doc.find(f.name);
        if (it == doc.end()) return fail(std::string("missing field ") + f.name);
        // The slot stays empty; Register will log "Prefab is null" for it and go on.
        if (it->is_null()) continue;
        if (!it->is_string())
            return fail(std::string("field ") + f.name + " must be a template name or null");
        PrefabRef prefab = templates.Find(it->get<std::string>());
        if (!prefab)
            return fail(std::string("field ") + f.name + " names no template: '" + it->get<std::string>() +
                        "'");
        (*asset).*(f.slot) = std::move(prefab);
    }
    error.clear();
    return asset;
}

}  // namespace Code::Core
