// How the advert stand-ins behave, chosen on the command line (--ads) or by the driver: adverts
// are available, never load, fail when shown, or are skipped by the player.
#pragma once

#include <optional>
#include <string_view>

namespace brindle {

enum class AdAvailability { Available, Unavailable, Fail, Skip };

std::optional<AdAvailability> ParseAdAvailability(std::string_view text);
const char* AdAvailabilityName(AdAvailability availability);

// Shared by the ad stand-ins of one SDK system, so one switch changes them all.
struct AdSimulation {
    AdAvailability availability = AdAvailability::Available;
    // Frame (unscaled) seconds: ads play while the game's clock stands still.
    float advertSeconds = 5.0f;
    float skipAfterSeconds = 1.0f;   // when the simulated player skips
    float loadSeconds = 0.5f;        // network time of a successful load
    float failedLoadSeconds = 3.0f;  // a load that finds no advert takes longer to give up
};

}  // namespace brindle
