#include "town/tutorial_gate.h"

#include <array>

#include "town/biome.h"
#include "town/build_flow.h"
#include "town/game_controler.h"
#include "town/house_slot.h"
#include "town_features/task_manager.h"
#include "tutorials/tutorial.h"

namespace {

using State = Tutorial::TutorialState;

enum class Offer {
    Build,
    Upgrade,
    SpeedUp,
    // The garden was too dear when chosen and its offer closed: it is offered again, or the
    // tutorial could never go on; once it is on its way its timer can be sped up.
    BuildOrSpeedUp,
};

struct Step {
    State state;
    int32_t plot;               // the general index of the one plot the step waits for
    bool needsTimer;            // the plot's timer must be running
    void (Tutorial::*guide)();  // how the guide moves on, if she does
    Offer offer;
};

constexpr std::array<Step, 6> kSteps{{
    {State::StartBuildHouse, 0, false, &Tutorial::SelectHouseInfo, Offer::Build},
    {State::SpeedUp, 0, true, &Tutorial::AfterSpeedUp, Offer::SpeedUp},
    {State::AfterTask, 0, false, &Tutorial::UpgradeHouse, Offer::Upgrade},
    {State::UpgradeHouse, 0, false, nullptr, Offer::SpeedUp},
    {State::StartBuildGarden, 1, false, &Tutorial::SelectGarden, Offer::Build},
    {State::SelectGarden, 1, false, nullptr, Offer::BuildOrSpeedUp},
}};

}  // namespace

void TutorialGate::Tap(HouseSlot& house) {
    Tutorial* t = town_.tutorial.get();
    const State state = t ? t->tutorialState : State::Done;
    if (state == State::Done) {
        build_.FreePlayTap(house);
        return;
    }
    for (const Step& step : kSteps) {
        if (step.state != state) continue;
        if (house.generalIndex != step.plot || (step.needsTimer && !house.duringWork)) break;
        if (step.guide) (t->*step.guide)();
        switch (step.offer) {
            case Offer::Build:
                build_.OfferBuild(house);
                return;
            case Offer::Upgrade:
                build_.OfferUpgrade(house);
                return;
            case Offer::SpeedUp:
                build_.OfferSpeedUp(house);
                return;
            case Offer::BuildOrSpeedUp:
                if (!house.duringWork && house.level <= 0)
                    build_.OfferBuild(house);
                else
                    build_.OfferSpeedUp(house);
                return;
        }
    }
    town_.processInput = true;
}

void TutorialGate::Resume(int32_t stage) {
    Tutorial* t = town_.tutorial.get();
    if (!t) return;
    auto slotOf = [this](size_t biome, size_t slot) -> HouseSlot* {
        const auto& biomes = town_.biomes;
        if (biome >= biomes.size() || !biomes[biome]) return nullptr;
        auto& hs = biomes[biome]->houses;
        return slot < hs.size() ? hs[slot].get() : nullptr;
    };
    HouseSlot* first = slotOf(0, 0);
    HouseSlot* second = slotOf(0, 1);
    switch (stage) {
        case 1:
            if (first && first->duringWork) {
                t->tutorialState = Tutorial::TutorialState::SpeedUp;
                t->AfterSpeedUp();
            } else {
                t->OpenTasksInfoDelayed();
            }
            break;
        case 2:
            t->OpenTasksInfoDelayed();
            break;
        case 3:
            t->AfterTask();
            break;
        case 4:
            if (first && first->level == 2)
                t->StartBuildGardenInfo();
            else if (first && first->duringWork)
                t->UpgradeHouse();
            else
                t->AfterTask();
            break;
        case 5:
            // A biome opened before the checkpoint was written (a record of an older release)
            // has nothing left to unlock: the guide goes on from there.
            if (town_.gameData.biomesUnlocked >= 2) {
                t->AfterUnlockBiome();
                town_.SaveTutorialStage(6);
                break;
            }
            if (second && second->duringWork)
                t->AfterSelectGarden();
            else
                t->UnlockBiomeInfo();
            if (TaskManager* tm = town_.taskMgr.get()) tm->LoadTasks();
            break;
        case 6:
            t->AfterUnlockBiome();
            break;
        case 7:
            t->RankPanel();
            break;
        case 8:
            t->Ending();
            break;
        case 9:
            t->TutorialDoneAlready();
            break;
        default:
            break;
    }
}
