/*
 * Ties the separate art classes together behind two static functions, one that registers painters
 * and one that lists picture names. RegisterAll only forwards to each class in turn, while Names
 * rebuilds its list from loops, fixed strings and the lists of four of those classes. The two are
 * not derived from each other, so a new picture needs both a painter and a matching entry in
 * Names.
 */
#include "town/art/town_art.h"

#include "platform/engine/format.h"
#include "town/art/biome_art.h"
#include "town/art/biome_style.h"
#include "town/art/garden_art.h"
#include "town/art/guide_art.h"
#include "town/art/house_art.h"
#include "town/art/icon_art.h"
#include "town/art/landmark_art.h"
#include "town/art/mowing_art.h"
#include "town/art/street_life_art.h"
#include "town/art/town_piece_art.h"
#include "town/art/ui_skin_art.h"

namespace town::art {

using brindle::Format;

void TownArt::RegisterAll() {
    HouseArt::Register();
    LandmarkArt::Register();
    BiomeArt::Register();
    GardenArt::Register();
    TownPieceArt::Register();
    StreetLifeArt::Register();
    IconArt::Register();
    UiSkinArt::Register();
    GuideArt::Register();
    MowingArt::Register();
}

std::vector<std::string> TownArt::Names() {
    std::vector<std::string> names;
    // Thirty names per biome: ten types times three levels. House levels count from 1, as garden
    // levels do below, whereas bank levels count from 0.
    for (ArtBiome b : BiomeStyle::All())
        for (int type = 0; type < 10; ++type)
            for (int level = 1; level <= 3; ++level)
                names.push_back(Format("house/{0}/{1}/{2}", BiomeStyle::Of(b).name, type, level));
    for (ArtBiome b : BiomeStyle::All()) {
        const std::string k = BiomeStyle::Of(b).name;
        for (const char* piece : {"background", "road_long", "road"})
            names.push_back("biome/" + k + "/" + piece);
        // Adds 2 * kDecorations names per biome, with the index restarting at 0 for each set.
        for (const char* set : {"odd", "even"})
            for (int i = 0; i < BiomeArt::kDecorations; ++i)
                names.push_back(Format("biome/{0}/deco/{1}/{2}", k, set, i));
    }
    names.push_back("biome/bridge");
    names.push_back("biome/bridge_plain");
    for (int type = 0; type < GardenArt::kTypes; ++type)
        for (int level = 1; level <= 3; ++level) names.push_back(Format("garden/{0}/{1}", type, level));
    for (int level = 0; level < TownPieceArt::kBankLevels; ++level)
        names.push_back(Format("town/bank/{0}", level));
    // These strings must match the registered names exactly, as "parcel/empty" and "town/alert" do
    // in TownPieceArt::Register.
    for (const char* n :
         {"parcel/empty", "town/special_plot", "town/construction", "town/lock/panel",
          "town/lock/padlock_locked", "town/lock/padlock_unlocked", "town/truck", "town/alert"})
        names.push_back(n);
    // Heads and bodies are separate pictures, so four of each give sixteen different walkers.
    for (int i = 0; i < StreetLifeArt::kWalkerParts; ++i) names.push_back(Format("town/walker/head/{0}", i));
    for (int i = 0; i < StreetLifeArt::kWalkerParts; ++i) names.push_back(Format("town/walker/body/{0}", i));
    for (int i = 0; i < TownPieceArt::kBadges; ++i) names.push_back(Format("town/level_badge/{0}", i));
    for (int i = 0; i < TownPieceArt::kClouds; ++i) names.push_back(Format("town/cloud/{0}", i));
    for (const std::string& n : IconArt::Names()) names.push_back(n);
    for (const std::string& n : UiSkinArt::Names()) names.push_back(n);
    for (const std::string& n : GuideArt::Names()) names.push_back(n);
    for (const std::string& n : MowingArt::Names()) names.push_back(n);
    return names;
}

}  // namespace town::art
