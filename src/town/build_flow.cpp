/*
 * Carries a tap on a plot through to a finished or cleared building: an offer panel, a truck
 * delivery, then the build animation and the completion steps. Houses and special buildings go
 * through a puzzle between truck and animation, while gardens skip it. Stages hand over through
 * GameControler's methods and share its gameData, processInput and panelIsActive. Whoever turns
 * processInput off relies on a later stage to turn it on again. Panels, trucks and animations
 * answer later, so their callbacks hold Refs and test them before use.
 */
#include "town/build_flow.h"

#include <algorithm>
#include <utility>

#include "platform/engine/node.h"
#include "services/analytics.h"
#include "town/game_controler.h"
#include "town/house_slot.h"
#include "town/popup_manager.h"
#include "town/rank_panel.h"
#include "town/special_house_slot.h"
#include "town/truck.h"
#include "town_features/task_manager.h"
#include "town_features/vadezizuzu.h"
#include "tutorials/tutorial.h"

namespace {

// Gives 0 for an index outside the list: with three entries, both -1 and 3 read as 0. A plot may
// have no entry yet, so reads come through here and writes go through TownRecord::Grow.
int32_t At(const std::vector<int32_t>& v, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}

// Keeps each plot in the list once, since every garden upgrade passes through here again.
void AddArea(std::vector<int32_t>& areas, int32_t g) {
    if (std::find(areas.begin(), areas.end(), g) == areas.end()) areas.push_back(g);
}

}  // namespace

// ---- offers ------------------------------------------------------------------------------

void BuildFlow::OfferBuild(HouseSlot& house) {
    GameControler& town = town_;
    PopupManager* p = town.popupManager.get();
    // With no panel there would be no closing callback to give the input back, so it is turned on
    // here.
    if (!p || !town.assets()) {
        town.processInput = true;
        return;
    }
    const int32_t cost = town.economy().UpgradeCost(house.level);
    // The player may answer after the plot or the town is gone; the callbacks then find an empty
    // Ref and do nothing.
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(&town);
    // The first two callbacks start a house or a garden. The third takes the input away for the
    // puzzle, and the fourth gives it back.
    p->ShowHouseBuildPanel(
        town.gameData.gold >= static_cast<float>(cost), cost, town.GetPopulationOfHouse(1), house.biome,
        [self, slot](int32_t type) {
            GameControler* gc = self.get();
            if (HouseSlot* h = slot.get(); gc && h) gc->BuildHouse(*h, type);
        },
        [self, slot](int32_t type) {
            GameControler* gc = self.get();
            if (HouseSlot* h = slot.get(); gc && h) gc->BuildArea(*h, type);
        },
        [self] {
            // The truck and the puzzle follow.
            if (GameControler* gc = self.get()) {
                gc->processInput = false;
                gc->panelIsActive = true;
            }
        },
        [self] {
            if (GameControler* gc = self.get()) gc->processInput = true;
        });
}

// Serves houses and gardens alike. isHouse, read when the panel opens, decides whether a yes leads
// to UpgradeHouse and its puzzle or to BuildArea, which gardens use for every level.
void BuildFlow::OfferUpgrade(HouseSlot& house) {
    GameControler& town = town_;
    PopupManager* p = town.popupManager.get();
    if (!p || !town.assets()) {
        town.processInput = true;
        return;
    }
    // A negative level counts as 0 for the price and the population.
    const int32_t lvl = std::max(0, house.level);
    const int32_t cost = town.economy().UpgradeCost(lvl);
    const int32_t g = house.generalIndex;
    const int32_t shownLevel = house.isHouse ? At(town.gameData.houseLevels, g) : house.level;
    const int32_t sprite = At(town.gameData.houseImgIndexes, g);
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(&town);
    const bool isHouse = house.isHouse;
    // The population gain is the difference between two levels: at level 2 it is the population of
    // level 3 minus that of level 2.
    p->ShowHouseUpgradePanel(
        town.gameData.gold >= static_cast<float>(cost), cost,
        town.GetPopulationOfHouse(lvl + 1) - town.GetPopulationOfHouse(lvl), town.GetPopulationOfHouse(lvl),
        shownLevel, house.biome,
        [self, slot, isHouse](int32_t) {
            GameControler* gc = self.get();
            HouseSlot* h = slot.get();
            if (!gc || !h) return;
            // An upgrade keeps the building's look, so the panel's own argument is ignored and the
            // recorded image is read at the moment of the answer.
            const int32_t type = At(gc->gameData.houseImgIndexes, h->generalIndex);
            if (isHouse)
                gc->UpgradeHouse(*h, type);
            else
                gc->BuildArea(*h, type);
        },
        [self] {
            if (GameControler* gc = self.get()) gc->processInput = true;
        },
        [self, slot] {
            GameControler* gc = self.get();
            if (HouseSlot* h = slot.get(); gc && h) gc->DestroyBuilding(*h);
        },
        isHouse, sprite);
}

void BuildFlow::OfferSpeedUp(HouseSlot& house) {
    // If no panel opened, nothing would give the input back later.
    if (!house.ShowSpeedUpPanel()) town_.processInput = true;
}

// Chooses the panel by the plot's state: a build offer at level 0 or below, an upgrade offer under
// kMaxLevel, and at the top level a panel that can lead to demolition. Work in progress turns the
// first two into a speed-up offer. A branch that opens no panel has to turn processInput back on.
void BuildFlow::FreePlayTap(HouseSlot& house) {
    GameControler& town = town_;
    if (Tutorial* t = town.tutorial.get()) t->clicked = true;
    if (house.clicked) {
        // A garden is on its way to this plot: a second tap must not offer (and charge for)
        // another one, whatever the plot's level.
        town.processInput = true;
    } else if (house.level <= 0) {
        if (Vadezizuzu* v = town.vadezizuzu.get(); v && v->numOfHouses == 3)
            Analytics::SendEvent("Tutorial_17");
        if (house.duringWork)
            OfferSpeedUp(house);
        else
            OfferBuild(house);
    } else if (house.level < HouseSlot::kMaxLevel) {
        if (house.duringWork)
            OfferSpeedUp(house);
        else
            OfferUpgrade(house);
    } else if (PopupManager* p = town.popupManager.get()) {
        brindle::Ref<HouseSlot> slot(&house);
        brindle::Ref<GameControler> self(&town);
        p->ShowMaxLevelPanel(
            house.isHouse, house.level, house.biome, house.houseTypeIndex,
            [self] {
                if (GameControler* gc = self.get()) gc->processInput = true;
            },
            [self, slot] {
                GameControler* gc = self.get();
                if (HouseSlot* h = slot.get(); gc && h) gc->DestroyBuilding(*h);
            });
    } else {
        town.processInput = true;
    }
}

void BuildFlow::OfferSpecialHouse(SpecialHouseSlot& specialHouse) {
    GameControler& town = town_;
    // For positions from 0 up this stays between 4 and 9: 0 gives 4, 5 gives 9, 6 starts again at
    // 4 and 8 gives 6.
    const int32_t houseIndex = specialHouse.biomeIndex % 6 + 4;
    PopupManager* p = town.popupManager.get();
    if (!p) {
        town.processInput = true;
        return;
    }
    brindle::Ref<SpecialHouseSlot> slot(&specialHouse);
    brindle::Ref<GameControler> self(&town);
    p->ShowSpecialHousePanel(
        houseIndex,
        [self, slot, houseIndex] {
            GameControler* gc = self.get();
            if (SpecialHouseSlot* s = slot.get(); gc && s) gc->BuildSpecialHouse(*s, houseIndex);
        },
        specialHouse.biome);
}

// ---- deliveries ----------------------------------------------------------------------------

brindle::Vec3 BuildFlow::TruckStop(const HouseSlot& house) {
    return house.transform().position() - brindle::Vec3{0, 0.5f, 0};
}

// Without a truck, arrive runs before this returns, so callers must first set whatever state it
// reads or clears.
void BuildFlow::Deliver(const brindle::Vec3& stop, std::function<void()> arrive) {
    if (Truck* t = town_.truck.get())
        t->Play(stop, std::move(arrive));
    else
        arrive();
}

void BuildFlow::DeliverToMinigame(const brindle::Vec3& stop, std::function<void(GameControler&)> load) {
    // The puzzle follows the delivery: the town takes no taps meanwhile, whatever the closing
    // panel does with the input.
    town_.processInput = false;
    town_.panelIsActive = true;
    // Set before Deliver, because without a truck the arrival runs inside that call and clears the
    // flag; the other order would leave it set.
    houseDelivery_ = true;
    brindle::Ref<GameControler> self(&town_);
    Deliver(stop, [self, load = std::move(load)] {
        GameControler* gc = self.get();
        if (!gc) return;
        gc->buildFlow().houseDelivery_ = false;
        load(*gc);
    });
}

// Nothing is recorded yet: spriteIndex travels with the delivery into the puzzle, and
// CompleteHouseBuild writes it down.
void BuildFlow::BuildHouse(HouseSlot& house, int32_t spriteIndex) {
    brindle::Ref<HouseSlot> slot(&house);
    DeliverToMinigame(TruckStop(house), [slot, spriteIndex](GameControler& gc) {
        if (HouseSlot* h = slot.get()) gc.LoadBuildMinigame(*h, spriteIndex);
    });
}

void BuildFlow::UpgradeHouse(HouseSlot& house, int32_t spriteIndex) {
    brindle::Ref<HouseSlot> slot(&house);
    DeliverToMinigame(TruckStop(house), [slot, spriteIndex](GameControler& gc) {
        // The puzzle level is read when the truck arrives, not when the upgrade is chosen.
        if (HouseSlot* h = slot.get())
            gc.LoadUpgradeMinigame(*h, gc.gameData.upgradeMiniGameLvl, spriteIndex);
    });
}

// A garden has no puzzle, so play goes on while the truck drives. clicked marks the plot until the
// arrival, which is how FreePlayTap knows to refuse a second order.
void BuildFlow::BuildArea(HouseSlot& house, int32_t spriteIndex) {
    house.clicked = true;
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(&town_);
    auto arrive = [self, slot, spriteIndex] {
        GameControler* gc = self.get();
        HouseSlot* h = slot.get();
        if (!gc || !h) return;
        h->clicked = false;
        // The plot is set up at its present level; AreaCompletion records the new one after the
        // animation.
        h->Setup(h->biome, spriteIndex, h->level, h->generalIndex, false, h->biomeIndex);
        const int32_t g = h->generalIndex;
        TownRecord::Grow(gc->gameData.houseImgIndexes, g) = spriteIndex;
        AddArea(gc->gameData.areasGeneralIndexes, g);
        h->PlayBuildAnimation([self, slot, spriteIndex] {
            GameControler* c = self.get();
            if (HouseSlot* p = slot.get(); c && p) c->AreaCompletion(*p, spriteIndex);
        });
    };
    Deliver(TruckStop(house), arrive);
    // The input returns at once, whether or not the truck has arrived.
    town_.processInput = true;
    if (auto* cam = town_.cameraObject.get()) cam->SetActive(true);
}

void BuildFlow::BuildSpecialHouse(SpecialHouseSlot& specialHouse, int32_t index) {
    brindle::Ref<SpecialHouseSlot> slot(&specialHouse);
    DeliverToMinigame(specialHouse.transform().position() + brindle::Vec3{0, 0.8f, 0},
                      [slot, index](GameControler& gc) {
                          if (SpecialHouseSlot* s = slot.get()) gc.LoadSpecialBuildingMiniGame(*s, index);
                      });
}

// The building stays until the truck arrives. Only then are the plot and its record cleared
// together and saved, so an arrival that finds the plot gone changes nothing.
void BuildFlow::DestroyBuilding(HouseSlot& house) {
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(&town_);
    auto arrive = [self, slot] {
        GameControler* gc = self.get();
        HouseSlot* h = slot.get();
        if (!gc || !h) return;
        const int32_t g = h->generalIndex;
        // isHouse has to be read before the Setup below, which treats the plot as a garden. Houses
        // are not in this list.
        if (!h->isHouse) std::erase(gc->gameData.areasGeneralIndexes, g);
        // Set up empty by the garden rules, which show the parcel.
        h->Setup(h->biome, 0, 0, g, false, h->biomeIndex);
        // An empty plot is stored as 0 in both lists, the same value At gives for a plot without
        // an entry.
        TownRecord::Grow(gc->gameData.houseImgIndexes, g) = 0;
        TownRecord::Grow(gc->gameData.houseLevels, g) = 0;
        h->AfterDestroy();
        if (Analytics* a = gc->analytics.get()) a->LogBuildingDestroyed();
        gc->SaveGame();
        gc->SetTopPanel();
        gc->SetLockPanel();
        gc->SetupHouseAlerts();
    };
    Deliver(TruckStop(house), arrive);
}

// ---- completion steps ----------------------------------------------------------------------

void BuildFlow::CompleteHouseBuild(HouseSlot& house, int32_t spriteIndex) {
    // Ends the pause that DeliverToMinigame began: panelIsActive is cleared here and the input
    // comes back at the end. Only the look is recorded now; the level waits for HouseCompletion,
    // after the animation.
    GameControler& town = town_;
    town.panelIsActive = false;
    house.Setup(house.biome, spriteIndex, house.level, house.generalIndex, true, house.biomeIndex);
    TownRecord::Grow(town.gameData.houseImgIndexes, house.generalIndex) = spriteIndex;
    brindle::Ref<HouseSlot> slot(&house);
    brindle::Ref<GameControler> self(&town);
    house.PlayBuildAnimation([self, slot, spriteIndex] {
        GameControler* gc = self.get();
        if (HouseSlot* h = slot.get(); gc && h) gc->HouseCompletion(*h, spriteIndex);
    });
    // Only the tutorial step in which the player picks a house goes on to the speed-up hint.
    if (Tutorial* t = town.tutorial.get(); t && t->tutorialState == Tutorial::TutorialState::SelectHouse)
        t->SpeedUpInfo();
    town.processInput = true;
    if (auto* cam = town.cameraObject.get()) cam->SetActive(true);
}

void BuildFlow::CompleteSpecialHouseBuild(SpecialHouseSlot& specialHouse, int32_t index) {
    GameControler& town = town_;
    town.panelIsActive = false;
    specialHouse.Setup(index, true);
    // The building was paid for before its puzzle: it is in the record at once, so closing the
    // app during its three-second animation cannot lose it.
    if (!town.gameData.specialBuildings) town.gameData.specialBuildings.emplace();
    (*town.gameData.specialBuildings)[specialHouse.biomeIndex] = index;
    town.SaveGame();
    brindle::Ref<SpecialHouseSlot> slot(&specialHouse);
    brindle::Ref<GameControler> self(&town);
    // The building is already saved, so the end of the animation only has the completion steps
    // left to run.
    specialHouse.playBuildAnimation(SpecialHouseSlot::kBuildSeconds, [self, slot, index] {
        GameControler* gc = self.get();
        if (SpecialHouseSlot* s = slot.get(); gc && s) gc->SpecialCompletion(*s, index);
    });
    town.processInput = true;
    if (auto* cam = town.cameraObject.get()) cam->SetActive(true);
}

// Ends every house build and upgrade, including those whose timer was resumed through
// HouseCallback. The new level is recorded before the checks and panel refreshes, so whatever
// reads the record sees it.
void BuildFlow::HouseCompletion(HouseSlot& house, int32_t spriteIndex) {
    GameControler& town = town_;
    // The record follows the plot, which has just risen one level.
    TownRecord::Grow(town.gameData.houseLevels, house.generalIndex) = house.level;
    town.LevelUpCheck();
    if (TaskManager* t = town.taskMgr.get()) t->DisplayProgress();
    town.SetTopPanel();
    town.CheckPopulation();
    town.SetLockPanel();
    town.SetupHouseAlerts();
    // Level 1 means the plot was empty before, so this is a new build; from 2 up it is an upgrade.
    if (house.level == 1) {
        if (Analytics* a = town.analytics.get()) a->LogBuild(spriteIndex, true);
    } else {
        Analytics::SendEvent("Upgrade_building");
    }
    if (RankPanel* r = town.rankPanel.get()) r->CheckIfFirstPlace(town.Population());
    // Must come before the save, so that the stored record includes this building's height.
    town.record().RaiseLastBuildingY(house.transform().position().y);
    town.SaveGame();
}

// The garden counterpart of HouseCompletion. Level 1 is logged as a garden build; higher levels
// log both the upgrade with its level and a separate event.
void BuildFlow::AreaCompletion(HouseSlot& house, int32_t spriteIndex) {
    GameControler& town = town_;
    TownRecord::Grow(town.gameData.houseLevels, house.generalIndex) = house.level;
    town.LevelUpCheck();
    if (TaskManager* t = town.taskMgr.get()) t->DisplayProgress();
    town.record().RaiseLastBuildingY(house.transform().position().y);
    if (house.level == 1) {
        if (Analytics* a = town.analytics.get()) a->LogBuild(spriteIndex, false);
    } else {
        if (Analytics* a = town.analytics.get()) a->LogUpgrade(house.level);
        Analytics::SendEvent("Upgrade_garden");
    }
    town.SaveGame();
    town.SetTopPanel();
    town.CheckPopulation();
    town.SetLockPanel();
    town.SetupHouseAlerts();
    if (RankPanel* r = town.rankPanel.get()) r->CheckIfFirstPlace(town.Population());
}

// A timer resumed at a set-up ends with the same steps as one its flow started: every upgrade
// ends here (the town is set up again after its packing puzzle, restarting the timer), and so
// does any build the app closed or left in the background meanwhile.
void BuildFlow::HouseCallback(HouseSlot& house, int32_t spriteIndex) {
    // The look is written again because CompleteHouseBuild need not have run since the app was
    // started.
    TownRecord::Grow(town_.gameData.houseImgIndexes, house.generalIndex) = spriteIndex;
    HouseCompletion(house, spriteIndex);
}

// Repeats what BuildArea records on the truck's arrival, in case the app was closed in between.
// AddArea keeps a plot that is already listed from appearing twice.
void BuildFlow::AreaCallback(HouseSlot& house, int32_t spriteIndex) {
    const int32_t g = house.generalIndex;
    TownRecord::Grow(town_.gameData.houseImgIndexes, g) = spriteIndex;
    AddArea(town_.gameData.areasGeneralIndexes, g);
    AreaCompletion(house, spriteIndex);
}

// Stores the same entry as CompleteSpecialHouseBuild, so a repeat changes nothing.
// specialBuildings is optional and has to be created before its first entry. The save comes last,
// once the building's height is in the record.
void BuildFlow::SpecialCompletion(SpecialHouseSlot& specialHouse, int32_t index) {
    GameControler& town = town_;
    if (!town.gameData.specialBuildings) town.gameData.specialBuildings.emplace();
    (*town.gameData.specialBuildings)[specialHouse.biomeIndex] = index;
    town.LevelUpCheck();
    if (TaskManager* t = town.taskMgr.get()) t->DisplayProgress();
    town.SetTopPanel();
    town.CheckPopulation();
    town.SetLockPanel();
    if (RankPanel* r = town.rankPanel.get()) r->CheckIfFirstPlace(town.Population());
    town.record().RaiseLastBuildingY(specialHouse.transform().position().y);
    town.SaveGame();
}
