// The packing puzzle's pictures, painted by ArtBook in the town's flat outlined style: the
// containers (built around their grids), the furniture and household things that go in them,
// the doors that close, the finger of the tutorial and the puzzle's interface. Pictures that
// depend on a level's layout are registered by name when the level is read.
#pragma once

#include <string>
#include <vector>

#include "packing/grids_sizes.h"
#include "platform/engine/math.h"

namespace Packing {

struct ContainerDefinition;
struct GridDefinition;
struct ItemDefinition;

class PackingArt {
public:
    // World units of one picture pixel's hundredth: pictures are painted at this many pixels a
    // world unit, a little above what a phone shows, so they stay sharp.
    static constexpr float kPixelsPerUnit = 100;

    // The kinds a level may name.
    static const std::vector<std::string>& ItemKinds();
    static const std::vector<std::string>& ContainerKinds();
    static bool IsItemKind(const std::string& kind);
    static bool IsContainerKind(const std::string& kind);
    // Whether pictures of the kind are drawn cell by cell, so that any shape suits them.
    static bool TakesShapes(const std::string& kind);

    // Picture names, registered with ArtBook on first use.
    static std::string ItemPicture(const ItemDefinition& item);
    static std::string ContainerPicture(const std::string& levelName, const ContainerDefinition& container);
    static std::string GridPicture(const std::string& containerKind, const GridDefinition& grid);
    // The two doors of a grid: the left one hinged on its left, the right one on its right.
    static std::string LidPicture(const std::string& containerKind, const GridDefinition& grid, bool right);

    // Fixed pictures.
    static constexpr const char* kFinger = "packing/finger";
    static constexpr const char* kBackground = "packing/background";
    static constexpr const char* kBar = "packing/ui/bar";
    static constexpr const char* kTopBar = "packing/ui/top_bar";
    static constexpr const char* kBarSlot = "packing/ui/bar_slot";
    static constexpr const char* kProgressBack = "packing/ui/progress_back";
    static constexpr const char* kProgressFill = "packing/ui/progress_fill";
    static constexpr const char* kPause = "packing/ui/pause";
    static constexpr const char* kRestart = "packing/ui/restart";
    static constexpr const char* kContinue = "packing/ui/continue";
    static constexpr const char* kSkip = "packing/ui/skip";
    static constexpr const char* kAdvert = "packing/ui/advert";
    static constexpr const char* kHint = "packing/ui/hint";
    static constexpr const char* kRibbon = "packing/ui/ribbon";
    static constexpr const char* kPhotoFrame = "packing/ui/photo_frame";
    static constexpr const char* kPanel = "packing/ui/panel";
    static constexpr const char* kSparkle = "packing/sparkle";

    // Registers the fixed pictures (each layout picture registers itself when named).
    static void RegisterAll();
};

}  // namespace Packing
