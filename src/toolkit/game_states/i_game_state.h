// One state of a GameStatesManager's stack: told when it is entered and left (with the
// state on the other side of the change, or none) and ticked every frame while on top.
#pragma once

namespace VAdiva::Modules::GameStates {

class GameStatesManager;

class IGameState {
public:
    virtual ~IGameState() = default;
    // `from` is the state that was current before, or null.
    virtual void Enter(IGameState* from) = 0;
    // `to` is the state that becomes current, or null.
    virtual void Exit(IGameState* to) = 0;
    virtual void Tick() = 0;
    virtual GameStatesManager* Manager() const = 0;
    virtual void SetManager(GameStatesManager* manager) = 0;
};

}  // namespace VAdiva::Modules::GameStates
