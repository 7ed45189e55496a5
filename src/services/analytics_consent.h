// Whether analytics may leave the game. Until the player's answer is known nothing is sent:
// what the game reports meanwhile is kept, in order, and sent once consent is given, or
// dropped when it is refused. Each engine starts without an answer; the town gives
// it (a returning player's record holds it; a new player's comes from the consent dialog, or
// from the mediation SDK saying that no consent is needed).
#pragma once

#include <cstddef>
#include <functional>

class AnalyticsConsent {
public:
    enum class Answer { Unknown, Given, Refused };
    // Reports kept while no answer is known; beyond this many the oldest are dropped.
    static constexpr size_t kKeptLimit = 1000;

    static Answer Current();
    // Giving consent switches collection on (once the SDK has checked its dependencies) and
    // sends what was kept; refusing drops it and switches collection off. Either may follow
    // the other: the player can change the answer in the options.
    static void SetAnswer(bool consent);
    // `report` is one call to an analytics SDK. With consent it runs now and its result is
    // returned; without an answer it is kept, and when consent was refused it is dropped
    // (both return true: nothing failed, the game goes on).
    static bool Send(std::function<bool()> report);
    static size_t kept();
    // The product-analytics SDK has checked what it depends on; its collection waits for
    // consent as well.
    static void DependenciesChecked();
};
