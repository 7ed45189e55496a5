// The build flow of the town's plots: the offers a tap opens (build, upgrade, speed-up, the
// last level's panel, a landmark's), the truck's deliveries that follow a purchase, and the
// completion steps each finished build takes through the record, the tasks, the panels and the
// ranking. Each delivery pays nothing itself: the offer's panel took the price.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/math.h"

class GameControler;
class HouseSlot;
class SpecialHouseSlot;

class BuildFlow {
public:
    explicit BuildFlow(GameControler& town) : town_(town) {}

    // A house or landmark is on the truck; its puzzle follows, and taps wait for it.
    bool delivering() const { return houseDelivery_; }

    // Offers. Each gives the town's input back when it cannot open.
    void OfferBuild(HouseSlot& house);
    void OfferUpgrade(HouseSlot& house);
    void OfferSpeedUp(HouseSlot& house);
    // A tap on a plot once the tutorial is over: what the plot's state asks for.
    void FreePlayTap(HouseSlot& house);
    void OfferSpecialHouse(SpecialHouseSlot& specialHouse);

    // Deliveries: the truck drives to the plot and the step runs on its arrival.
    void BuildHouse(HouseSlot& house, int32_t spriteIndex);
    void BuildArea(HouseSlot& house, int32_t spriteIndex);
    void UpgradeHouse(HouseSlot& house, int32_t spriteIndex);
    void BuildSpecialHouse(SpecialHouseSlot& specialHouse, int32_t index);
    void DestroyBuilding(HouseSlot& house);

    // A puzzle handed back: the plot's construction timer starts.
    void CompleteHouseBuild(HouseSlot& house, int32_t spriteIndex);
    void CompleteSpecialHouseBuild(SpecialHouseSlot& specialHouse, int32_t index);
    // What a finished timer does to the record and the town.
    void HouseCompletion(HouseSlot& house, int32_t spriteIndex);
    void AreaCompletion(HouseSlot& house, int32_t spriteIndex);
    void HouseCallback(HouseSlot& house, int32_t spriteIndex);
    void AreaCallback(HouseSlot& house, int32_t spriteIndex);
    void SpecialCompletion(SpecialHouseSlot& specialHouse, int32_t index);

private:
    static brindle::Vec3 TruckStop(const HouseSlot& house);
    // The truck drives to `stop` and `arrive` runs when it is there (at once without a truck).
    void Deliver(const brindle::Vec3& stop, std::function<void()> arrive);
    // A delivery that ends in a minigame: the town is held until `load` starts it.
    void DeliverToMinigame(const brindle::Vec3& stop, std::function<void(GameControler&)> load);

    GameControler& town_;
    bool houseDelivery_ = false;
};
