// The town's designer data, read once at start from assets/town/*.json and checked against
// every length the town indexes, so a short table stops start-up with a message naming the
// file and the field instead of failing later in play.
#pragma once

#include <memory>
#include <string>

#include "minigames/mowing_layout.h"
#include "packing/level_collections.h"
#include "town/area_collection.h"
#include "town/controller_tables.h"
#include "town/economy_design_data.h"
#include "town/houses_collection.h"
#include "town/visual_data.h"

class TownAssets : public std::enable_shared_from_this<TownAssets> {
public:
    EconomyDesignData economy;  // town/economy.json
    VisualData visual;          // town/visual.json
    ControllerTables tables;    // town/controller_tables.json
    HousesCollection houses;    // town/houses_collection.json
    AreaCollection areas;       // town/area_collection.json
    // The packing levels (packing/collections.json, packing/levels/); the town plays `gameLevels`.
    std::shared_ptr<const Packing::LevelLibrary> packingLevels;
    std::vector<MowingLayout> mowingLayouts;  // minigames/mowing.json

    // Reads every file under `folder`/town/, the lawns of `folder`/minigames/mowing.json and the
    // packing levels of `folder`/packing/. On the first problem returns null with `error` naming
    // the file and the field ("<folder>/town/economy.json: cityLevelCitizenRequirements must have
    // exactly 7 entries, has 6").
    static std::shared_ptr<const TownAssets> Load(const std::string& folder, std::string& error);
    // The assets folder of this build.
    static std::string DefaultFolder();

    // The economy data, sharing ownership with these assets (for SaveSystem).
    std::shared_ptr<const EconomyDesignData> SharedEconomy() const {
        return std::shared_ptr<const EconomyDesignData>(shared_from_this(), &economy);
    }
};
