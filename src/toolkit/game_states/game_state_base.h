// Abstract scene component for a game state; a GameStatesManager on the same node collects
// it when it wakes and becomes its Manager.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "toolkit/game_states/i_game_state.h"

namespace VAdiva::Modules::GameStates {

class GameStateBase : public brindle::Component, public IGameState {
public:
    // Null once the manager is destroyed.
    GameStatesManager* Manager() const override;
    void SetManager(GameStatesManager* manager) override;

private:
    brindle::Ref<brindle::Component> manager_;
};

}  // namespace VAdiva::Modules::GameStates
