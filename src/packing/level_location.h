// A kind of room (kitchen, bedroom...) that items, containers and colour palettes name, so the
// shell's house can tie its room slices to the levels played in them.
#pragma once

#include <memory>
#include <string>

namespace Packing {

class LevelLocation {
public:
    LevelLocation() = default;
    LevelLocation(std::string displayName, std::string backgroundId)
        : _displayName(std::move(displayName)), _backgroundId(std::move(backgroundId)) {}

    const std::string& DisplayName() const { return _displayName; }
    const std::string& BackgroundId() const { return _backgroundId; }

private:
    std::string _displayName;
    std::string _backgroundId;
};

using LevelLocationRef = std::shared_ptr<const LevelLocation>;

}  // namespace Packing
