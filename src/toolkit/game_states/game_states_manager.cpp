/*
 * Runs a stack of states found on the manager's own node. Awake collects them, Start pushes the
 * starting one and Update ticks the top. Push and switch look a state up by class, change the
 * stack, then call Exit on the old state and Enter on the new one. Stack entries are handles, so
 * destroyed states are skipped or dropped.
 */
#include "toolkit/game_states/game_states_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "toolkit/utils/type_name.h"

namespace VAdiva::Modules::GameStates {

namespace {
// The last manager the current engine woke.
struct LastManager {
    brindle::Ref<GameStatesManager> woken;
};
brindle::Ref<GameStatesManager>& LastWoken() {
    return brindle::Engine::Current().Owned<LastManager>().woken;
}
}  // namespace

GameStatesManager* GameStatesManager::Instance() {
    return LastWoken().get();
}

void GameStatesManager::Awake() {
    // A manager that wakes later replaces this one as Instance().
    LastWoken() = this;
    _gameStates.clear();
    // States are collected only here, so one added to the node afterwards is not found by the
    // lookups.
    for (GameStateBase* state : node().GetComponents<GameStateBase>()) {
        state->SetManager(this);
        _gameStates.emplace_back(state);
    }
}

void GameStatesManager::Start() {
    GameStateBase* starting = _startingState.get();
    if (!starting) {
        brindle::Log::Info("There is no starting state.");
        return;
    }
    // Only the class of the starting state is passed on: the state entered is the first one of
    // that class on this node, and if there is none, an error is logged.
    PushState(std::type_index(typeid(*starting)));
}

void GameStatesManager::Update() {
    if (IGameState* current = CurrentState()) current->Tick();
}

GameStateBase* GameStatesManager::GetGameState(std::type_index type) const {
    for (const auto& ref : _gameStates) {
        GameStateBase* state = ref.get();
        // typeid compares exact classes, so asking for a base class does not find a state derived
        // from it.
        if (state && std::type_index(typeid(*state)) == type) return state;
    }
    return nullptr;
}

GameStateBase* GameStatesManager::FindOrLog(std::type_index type) const {
    GameStateBase* state = GetGameState(type);
    if (!state)
        brindle::Log::Error("Couldn't find state of type: " +
                            Utils::ShortTypeName(Utils::DemangledTypeName(type)));
    return state;
}

void GameStatesManager::DropDeadStates() {
    std::erase_if(_gameStatesStack, [](const brindle::Ref<GameStateBase>& r) { return !r; });
}

GameStateBase* GameStatesManager::Top() const {
    // A const read cannot drop dead handles, so it walks down past them to the highest living
    // state.
    for (auto it = _gameStatesStack.rbegin(); it != _gameStatesStack.rend(); ++it)
        if (GameStateBase* state = it->get()) return state;
    return nullptr;
}

IGameState* GameStatesManager::PushState(std::type_index type) {
    GameStateBase* to = FindOrLog(type);
    if (!to) return nullptr;
    DropDeadStates();
    GameStateBase* from = Top();
    // The stack changes before the callbacks, so CurrentState() already gives the new state inside
    // Exit and Enter. Pushing the current state's class again stacks the same object twice, and it
    // exits and enters itself.
    _gameStatesStack.emplace_back(to);
    if (from) from->Exit(to);
    to->Enter(from);
    return to;
}

IGameState* GameStatesManager::SwitchState(std::type_index type) {
    GameStateBase* to = FindOrLog(type);
    if (!to) return nullptr;
    DropDeadStates();
    // Read before the clear, which would lose it. Switching [A, B] to C leaves [C] and calls
    // B.Exit(C), then C.Enter(B); A gets no call.
    GameStateBase* from = Top();
    _gameStatesStack.clear();
    _gameStatesStack.emplace_back(to);
    if (from) from->Exit(to);
    to->Enter(from);
    return to;
}

void GameStatesManager::PopState() {
    DropDeadStates();
    if (_gameStatesStack.empty()) return;
    // Not null, because dead handles were just dropped. Popping [A, B] calls B.Exit(A), then
    // A.Enter(B); popping [A] calls A.Exit(null) and leaves nothing to tick.
    GameStateBase* from = _gameStatesStack.back().get();
    _gameStatesStack.pop_back();
    GameStateBase* to = Top();
    from->Exit(to);
    if (to) to->Enter(from);
}

IGameState* GameStatesManager::CurrentState() const {
    return Top();
}

int GameStatesManager::StackCount() const {
    return static_cast<int>(std::count_if(_gameStatesStack.begin(), _gameStatesStack.end(),
                                          [](const brindle::Ref<GameStateBase>& r) { return bool(r); }));
}

}  // namespace VAdiva::Modules::GameStates
