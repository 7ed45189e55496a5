#include "town/tutorial_gate.h"

#include <array>

#include "town/build_flow.h"
#include "town/game_controler.h"
#include "town/house_slot.h"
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
