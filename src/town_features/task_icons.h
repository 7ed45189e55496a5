// The pictures of the task rows: the icons their descriptions show inline (<sprite=N>) and the
// picture beside each row, by task type.
#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "town_features/task_type.h"

class TaskIcons {
public:
    // Indexes of the inline icons the descriptions name.
    static constexpr int kLevel3 = 0, kLevel2 = 1, kCitizens = 2, kDiamond = 3, kVideo = 4, kGarden = 13,
                         kHouse = 14, kCoin = 15;
    // The inline sheet, indexed as above; the unused places show a diamond.
    static std::vector<brindle::SpriteRef> InlineSheet();
    // The picture of the row and, for upgrades, the level badge shown over it (empty: none).
    static std::string PictureFor(TaskType type);
    static std::string BadgeFor(TaskType type);
};
