// The SDK's constants, and the addresses it talks to. The content server's production and test
// base addresses and the privacy page are settings (assets/plover/settings.json, or
// --plover-server for both servers), so no address is built into the game.
#pragma once

#include <string>
#include <string_view>

namespace plover {

class PloverSettings {
public:
    static constexpr const char* ConfigPrefsKey = "_plover_config_backup";
    static constexpr const char* LoggerPrefix = "<color=white>plover</color>:";
    static constexpr const char* AdsBehaviourKey = "show_type";
    static constexpr const char* InterstitialAdTypeString = "interstitial";
    static constexpr const char* RewardedAdTypeString = "video";
    static constexpr float DefaultInterstitialDelay = 120.0f;
    static constexpr const char* InterstitialDelayKey = "interstitial_delay";
    static constexpr const char* InterstitialDelayKeyLocationTemplate = "interstitial_{0}_delay";
    static constexpr const char* InterstitialFirstBootKey = "interstitial_first_boot";
    static constexpr const char* LocalAssetsFileName = "PloverData.dat";
    static constexpr const char* GDPRTitle = "Important";
    static constexpr const char* GDPRMessage =
        "We don\u2019t collect your personal data, however our ads suppliers may use them to personalise ads "
        "for "
        "you. Our analytics partners may collect some of the usage data to enable us improving the "
        "application. "
        "You\u2019ll find links to our partners\u2019 privacy policies in our Privacy Policy.\nYou can "
        "opt-out ads "
        "tracking and disable analytics from settings. By pressing OK you agree that this usage data may be "
        "used "
        "for some analysis and improvements of this application.";

    // Reads {"productionServer", "testServer", "privacyPolicyUrl"}. A missing file or member
    // leaves that address empty: the SDK then has no server and starts from its backup.
    // False (with `error` set) when the file is there but unreadable or an address is not a
    // web address.
    static bool Load(const std::string& path, std::string& error);
    // The game's own settings file, assets/plover/settings.json.
    static std::string DefaultPath();
    // Both servers at one address (a local server for play or tests). False when `base` is not
    // an http or https address. A trailing slash is dropped.
    static bool OverrideServer(const std::string& base);
    static void SetAddresses(const std::string& production, const std::string& test,
                             const std::string& privacy);

    static const std::string& ProductionServer();
    static const std::string& TestServer();
    static const std::string& PrivacyPolicyURL();

    // The production base followed by "/{0}/config.json".
    static std::string ConfigUrlTemplate();
    static std::string ProductionServerPathTemplate();
    static std::string TestServerPathTemplate();

    // True for a path that can only name a file under the server's base: relative, made of
    // letters, digits and "-_.~" between slashes, with no empty, "." or ".." segment. Content
    // paths come from the downloaded document, so nothing else is joined to an address.
    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace plover
