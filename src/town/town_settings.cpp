/*
 * Reads the settings from a JSON file field by field, answering bad input with warnings so that
 * one wrong entry leaves the others intact.
 */
#include "town/town_settings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/storage/atomic_file.h"

TownSettings TownSettings::Load(const std::string& file) {
    TownSettings s;
    auto text = brindle::AtomicFile::ReadText(file);
    if (!text) {
        brindle::Log::Warning("town settings: cannot read " + file + "; outside services start without identifiers");
        return s;
    }
    // The arguments mean no callback, no exceptions and comments allowed; a syntax error gives a
    // discarded value, which the object check below turns away.
    auto doc = nlohmann::json::parse(*text, nullptr, false, true);
    if (!doc.is_object()) {
        brindle::Log::Warning("town settings: " + file + " is not a JSON object");
        return s;
    }
    // A field of another type counts as missing: a leaderboardId of 42 leaves the string empty and
    // logs the warning.
    auto get = [&](const char* key, std::string& out) {
        auto it = doc.find(key);
        if (it != doc.end() && it->is_string()) out = it->get<std::string>();
        else brindle::Log::Warning(std::string("town settings: ") + file + ": missing text field " + key);
    };
    get("appKey", s.appKey);
    get("mediationSdkKey", s.mediationSdkKey);
    get("interstitialUnitId", s.interstitialUnitId);
    get("rewardedUnitId", s.rewardedUnitId);
    get("bannerUnitId", s.bannerUnitId);
    get("leaderboardId", s.leaderboardId);
    get("attributionApiKey", s.attributionApiKey);
    get("vendorAdsGameId", s.vendorAdsGameId);
    get("termsOfServiceUrl", s.termsOfServiceUrl);
    get("privacyPolicyUrl", s.privacyPolicyUrl);
    auto ach = doc.find("achievements");
    if (ach != doc.end() && ach->is_object()) {
        // An id that is not text is left out of the map, and the rest are still read.
        for (auto& [name, id] : ach->items()) {
            if (id.is_string()) s.achievementIds[name] = id.get<std::string>();
            else brindle::Log::Warning("town settings: " + file + ": achievement " + name + " is not a text id");
        }
    } else {
        brindle::Log::Warning("town settings: " + file + ": missing object field achievements");
    }
    return s;
}
