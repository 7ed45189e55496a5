// The town's pictures: every house, garden, biome piece, street-life figure, icon and panel
// skin the town names, registered in the ArtBook as procedural painters. Nothing is painted
// until a picture is first asked for.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "town/art/art_types.h"

namespace town::art {

struct ContactSheetOptions {
    std::string prefix;  // only pictures whose names start with it; empty for all
    int cell = 120;      // pixels of the square each picture is fitted into
    int columns = 30;
};

class TownArt {
public:
    // World pictures use this many pixels per world unit; UI pictures are sized in pixels of
    // the 1080 x 1920 reference canvas, at 100 pixels per unit.
    static constexpr float kWorldPpu = 256;
    static constexpr float kUiPpu = 100;
    // Section backgrounds (and the clouds) are large fields of soft detail: half the resolution
    // keeps each one a quarter of the memory (4 MB rather than 17 MB a section) and paint time,
    // with no visible loss once filtered.
    static constexpr float kGroundPpu = 128;
    // Buildings, gardens and plots stand on their plot point: bottom-centre, lifted a little
    // so their ground shadow reaches below it.
    static constexpr Vec2 kStandPivot{0.5f, 0.15f};
    // Walkers: a body whose pivot is at its feet and a head whose pivot is at its chin; put the
    // head this high above the body's pivot (world units, at scale 1).
    static constexpr float kWalkerNeckHeight = 0.15f;

    // Registers a painter for every name listed by Names(); call it once at start-up, and again
    // after ArtBook::Clear(). Registering again is safe; pictures already painted are then
    // painted afresh on their next use.
    static void RegisterAll();
    // Every picture name RegisterAll provides, grouped as a person browsing them expects.
    static std::vector<std::string> Names();
    // Paints every picture (or those matching the prefix) onto one labelled PNG, for people to
    // look at. False, with the reason logged, when nothing matches or the file cannot be written.
    static bool RenderContactSheet(const std::string& path, const ContactSheetOptions& options = {});
};

}  // namespace town::art
