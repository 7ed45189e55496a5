/*
 * Chooses the art of a task row from tables fixed in code and keeps no state. InlineSheet builds
 * the list that a description's <sprite=N> indexes, while PictureFor and BadgeFor return art-book
 * names for the row's main picture and the badge over it. An upgrade to level 2 of a garden, for
 * example, gets the garden picture with town/level_badge/1 on top.
 */
#include "town_features/task_icons.h"

#include "platform/render/art_book.h"

using brindle::ArtBook;

std::vector<brindle::SpriteRef> TaskIcons::InlineSheet() {
    // The sheet runs to the highest index, kCoin. Filling it with diamonds also supplies kDiamond
    // itself, which has no line of its own below.
    std::vector<brindle::SpriteRef> sheet(kCoin + 1, ArtBook::Get("icon/diamond"));
    sheet[kLevel3] = ArtBook::Get("town/level_badge/2");
    sheet[kLevel2] = ArtBook::Get("town/level_badge/1");
    sheet[kCitizens] = ArtBook::Get("icon/citizens");
    sheet[kVideo] = ArtBook::Get("icon/video");
    sheet[kGarden] = ArtBook::Get("garden/0/1");
    sheet[kHouse] = ArtBook::Get("icon/town");
    sheet[kCoin] = ArtBook::Get("icon/coin");
    return sheet;
}

std::string TaskIcons::PictureFor(TaskType type) {
    switch (type) {
        case TaskType::buildHouse:
        case TaskType::upgradeHouse2:
        case TaskType::upgradeHouse3:
        case TaskType::buildPremiumHouse:
            return "house/forest/0/1";
        case TaskType::buildArea:
        case TaskType::upgradeArea2:
        case TaskType::upgradeArea3:
        case TaskType::buildPremiumArea:
            return "garden/0/1";
        case TaskType::population:
            return "icon/citizens";
        case TaskType::upgradeAnything2:
        case TaskType::upgradeAnything3:
            return "icon/arrow_up";
    }
    // Reached only by a value outside the enumeration, since the cases above name all eleven
    // types.
    return "icon/tasks";
}

std::string TaskIcons::BadgeFor(TaskType type) {
    switch (type) {
        case TaskType::upgradeHouse2:
        case TaskType::upgradeArea2:
        case TaskType::upgradeAnything2:
            return "town/level_badge/1";
        case TaskType::upgradeHouse3:
        case TaskType::upgradeArea3:
        case TaskType::upgradeAnything3:
            return "town/level_badge/2";
        case TaskType::buildPremiumHouse:
        case TaskType::buildPremiumArea:
            return "icon/video";
        default:
            return "";
    }
}
