// A stack of game states on one node: push, switch and pop with Exit/Enter calls in a fixed
// order, and Tick() on the current (top) state every frame.
#pragma once

#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "toolkit/game_states/game_state_base.h"

namespace VAdiva::Modules::GameStates {

class GameStatesManager : public brindle::Component {
public:
    // The last manager that woke, or null once it is destroyed.
    static GameStatesManager* Instance();

    // Scene-set: the state pushed at Start.
    brindle::Ref<GameStateBase> _startingState;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The first collected state whose exact class is `type`, or null.
    GameStateBase* GetGameState(std::type_index type) const;
    template <class T>
    T* GetGameState() const {
        return static_cast<T*>(GetGameState(std::type_index(typeid(T))));
    }

    // Pushes the state of that class over the current one: current.Exit(new), then
    // new.Enter(current). Null (and an error log) when no such state was collected.
    IGameState* PushState(std::type_index type);
    template <class T>
    T* PushState() {
        return dynamic_cast<T*>(PushState(std::type_index(typeid(T))));
    }

    // Replaces the whole stack by the state of that class: only the current state exits.
    IGameState* SwitchState(std::type_index type);
    template <class T>
    T* SwitchState() {
        return dynamic_cast<T*>(SwitchState(std::type_index(typeid(T))));
    }

    // Pops the current state: it exits toward the state below, which is entered again.
    void PopState();

    // The top of the stack, or null.
    IGameState* CurrentState() const;
    int StackCount() const;

private:
    GameStateBase* FindOrLog(std::type_index type) const;
    GameStateBase* Top() const;
    void DropDeadStates();

    std::vector<brindle::Ref<GameStateBase>> _gameStates;
    // Top at the back. Handles, so a state destroyed while stacked reads as gone instead of dangling.
    std::vector<brindle::Ref<GameStateBase>> _gameStatesStack;
};

}  // namespace VAdiva::Modules::GameStates
