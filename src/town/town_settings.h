// Identifiers the town hands to outside services (advert units, SDK keys, the leaderboard),
// read from assets/town/settings.json so that none is built into the code.
#pragma once

#include <map>
#include <string>

struct TownSettings {
    std::string appKey;                    // the SDK's application key
    std::string mediationSdkKey;
    std::string interstitialUnitId, rewardedUnitId, bannerUnitId;
    std::string leaderboardId;
    std::string attributionApiKey;
    std::string vendorAdsGameId;           // the engine vendor's ads service
    std::string termsOfServiceUrl, privacyPolicyUrl;  // the consent dialog's two pages
    std::map<std::string, std::string> achievementIds;  // by achievement name
    // The testers' controls (the daily reward's clock buttons): from --debug-tools, never the file.
    bool debugTools = false;

    // Missing file or fields: empty values and one warning naming what is missing.
    static TownSettings Load(const std::string& file);
};
