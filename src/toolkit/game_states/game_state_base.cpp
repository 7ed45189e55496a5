/*
 * Links a state to its manager through a handle that reads as null after the manager's
 * destruction.
 */
#include "toolkit/game_states/game_state_base.h"

#include "toolkit/game_states/game_states_manager.h"

namespace VAdiva::Modules::GameStates {

GameStatesManager* GameStateBase::Manager() const {
    // The downcast holds because SetManager, the handle's only writer, accepts nothing but a
    // GameStatesManager.
    return static_cast<GameStatesManager*>(manager_.get());
}

void GameStateBase::SetManager(GameStatesManager* manager) {
    manager_ = manager;
}

}  // namespace VAdiva::Modules::GameStates
