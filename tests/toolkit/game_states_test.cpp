/*
 * Checks the state manager's stack: which state is current, who gets Enter, Exit and Tick, and in
 * what order. The fixture puts four recording states and a manager on one node, and their
 * callbacks append text to one shared list. Tests run operations on the manager directly, stepping
 * the engine only where Start, ticking or destruction matters, then compare the list. They clear
 * it first when setup calls would otherwise mix with the calls under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "toolkit/game_states/game_states_manager.h"

using namespace VAdiva::Modules::GameStates;

namespace {

// Shared by the states of all tests, so SetUp empties it; the order of entries is the order of the
// callbacks.
std::vector<std::string> g_calls;

class NamedState : public GameStateBase {
public:
    virtual std::string Name() const = 0;
    // Null, meaning no state on the other side, reads as "none". The cast result is used
    // unchecked, so any state passed here has to derive from NamedState.
    static std::string NameOf(IGameState* s) { return s ? dynamic_cast<NamedState*>(s)->Name() : "none"; }
    // Records the state being left as well as the one entered: pushing House over City gives
    // "City.Exit(House)" and then "House.Enter(City)".
    void Enter(IGameState* from) override { g_calls.push_back(Name() + ".Enter(" + NameOf(from) + ")"); }
    void Exit(IGameState* to) override { g_calls.push_back(Name() + ".Exit(" + NameOf(to) + ")"); }
    void Tick() override { g_calls.push_back(Name() + ".Tick"); }
};
class MenuState : public NamedState {
public:
    std::string Name() const override { return "Menu"; }
};
class CityState : public NamedState {
public:
    std::string Name() const override { return "City"; }
};
class HouseState : public NamedState {
public:
    std::string Name() const override { return "House"; }
};
class SuccessState : public NamedState {
public:
    std::string Name() const override { return "Success"; }
};
// Derives from a collected state's class but is never collected: lookups are by exact class.
class SpecialCityState : public CityState {};

class GameStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        brindle::Log::ClearCapture();
    }
    brindle::Engine engine;
    void Frame() { engine.Step(1.0f / 60); }

    // The states are added before the manager, which collects them when it wakes. The batch spans
    // every addition and the _startingState assignment, and ends at return; callers find the
    // manager awake without stepping a frame. Each call builds another node and points the four
    // fields at its states.
    GameStatesManager* MakeManager(bool withStarting) {
        brindle::ActivationBatch batch;
        brindle::Node* n = brindle::Node::Create("States");
        menu = n->AddComponent<MenuState>();
        city = n->AddComponent<CityState>();
        house = n->AddComponent<HouseState>();
        success = n->AddComponent<SuccessState>();
        auto* manager = n->AddComponent<GameStatesManager>();
        if (withStarting) manager->_startingState = menu;
        return manager;
    }
    // Null until MakeManager runs; after several calls they refer to the latest node's states.
    MenuState* menu = nullptr;
    CityState* city = nullptr;
    HouseState* house = nullptr;
    SuccessState* success = nullptr;
};

TEST_F(GameStatesTest, WakeCollectsTheStatesAndBecomesTheInstance) {
    GameStatesManager* m = MakeManager(true);
    EXPECT_EQ(GameStatesManager::Instance(), m);
    for (GameStateBase* s : std::vector<GameStateBase*>{menu, city, house, success})
        EXPECT_EQ(s->Manager(), m);
    EXPECT_EQ(m->GetGameState<CityState>(), city);
    EXPECT_EQ(m->GetGameState(typeid(HouseState)), house);
    EXPECT_EQ(m->GetGameState<SpecialCityState>(), nullptr);
    EXPECT_EQ(m->CurrentState(), nullptr) << "the starting state is pushed at Start, not at wake";
}

// The first frame both enters the starting state and ticks it. PushState enters City at once, so
// that entry is cleared before the two frames, which then tick City alone and not the Menu beneath
// it.
TEST_F(GameStatesTest, StartPushesTheStartingStateThenTicksTheTopEveryFrame) {
    GameStatesManager* m = MakeManager(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Menu.Enter(none)", "Menu.Tick"}));
    m->PushState<CityState>();
    g_calls.clear();
    Frame();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"City.Tick", "City.Tick"}));
}

TEST_F(GameStatesTest, WithoutStartingStateItSaysSoAndTicksNothing) {
    GameStatesManager* m = MakeManager(false);
    Frame();
    EXPECT_TRUE(brindle::Log::Contains("There is no starting state."));
    EXPECT_EQ(m->CurrentState(), nullptr);
    EXPECT_TRUE(g_calls.empty());
}

// Each case runs its setup, clears the list, then runs one operation and compares the calls, the
// top state and the depth. Pushing City over City and House stacks the same object a second time,
// giving depth 3. Switching with three stacked exits only Success, yet leaves depth 1: City and
// House are dropped without an Exit call.
TEST_F(GameStatesTest, ExitAndEnterOrderOfEachOperation) {
    enum class Op { PushCity, PushHouse, PushSuccess, SwitchCity, SwitchMenu, Pop };
    struct Case {
        const char* name;
        std::vector<Op> setup;
        Op op;
        std::vector<std::string> calls;
        const char* top;
        int depth;
    };
    const std::vector<Case> cases = {
        {"push on empty", {}, Op::PushCity, {"City.Enter(none)"}, "City", 1},
        {"push on one", {Op::PushCity}, Op::PushHouse, {"City.Exit(House)", "House.Enter(City)"}, "House", 2},
        {"push a state already stacked",
         {Op::PushCity, Op::PushHouse},
         Op::PushCity,
         {"House.Exit(City)", "City.Enter(House)"},
         "City",
         3},
        {"switch on three exits only the top",
         {Op::PushCity, Op::PushHouse, Op::PushSuccess},
         Op::SwitchMenu,
         {"Success.Exit(Menu)", "Menu.Enter(Success)"},
         "Menu",
         1},
        {"switch on empty", {}, Op::SwitchCity, {"City.Enter(none)"}, "City", 1},
        {"switch to the current state",
         {Op::PushCity},
         Op::SwitchCity,
         {"City.Exit(City)", "City.Enter(City)"},
         "City",
         1},
        {"pop to the one below",
         {Op::PushCity, Op::PushHouse},
         Op::Pop,
         {"House.Exit(City)", "City.Enter(House)"},
         "City",
         1},
        {"pop the last exits it and enters nothing", {Op::PushCity}, Op::Pop, {"City.Exit(none)"}, "none", 0},
        {"pop on empty does nothing", {}, Op::Pop, {}, "none", 0},
    };
    // Every case gets its own manager with an empty stack. The earlier ones remain in the engine,
    // but no frame is stepped here, so none of them can add a Tick to the list.
    for (const Case& c : cases) {
        GameStatesManager* m = MakeManager(false);
        auto run = [&](Op op) {
            switch (op) {
                case Op::PushCity:
                    m->PushState<CityState>();
                    break;
                case Op::PushHouse:
                    m->PushState<HouseState>();
                    break;
                case Op::PushSuccess:
                    m->PushState<SuccessState>();
                    break;
                case Op::SwitchCity:
                    m->SwitchState<CityState>();
                    break;
                case Op::SwitchMenu:
                    m->SwitchState<MenuState>();
                    break;
                case Op::Pop:
                    m->PopState();
                    break;
            }
        };
        for (Op op : c.setup) run(op);
        g_calls.clear();
        run(c.op);
        EXPECT_EQ(g_calls, c.calls) << c.name;
        EXPECT_EQ(NamedState::NameOf(m->CurrentState()), c.top) << c.name;
        EXPECT_EQ(m->StackCount(), c.depth) << c.name;
    }
}

// Had the switch replaced only the top, this pop would uncover House and record an Enter for it.
// The single "Menu.Exit(none)" shows that nothing was left underneath.
TEST_F(GameStatesTest, SwitchLeavesJustTheNewStateSoPopEmptiesTheStack) {
    GameStatesManager* m = MakeManager(false);
    m->PushState<CityState>();
    m->PushState<HouseState>();
    m->PushState<SuccessState>();
    m->SwitchState<MenuState>();
    g_calls.clear();
    m->PopState();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Menu.Exit(none)"}));
    EXPECT_EQ(m->CurrentState(), nullptr);
}

// Both the template and the typeid form return null and log the same message once each, hence the
// count of 2. City receives no Exit, so the lookup must fail before the stack is touched.
TEST_F(GameStatesTest, UnknownStateIsLoggedAndChangesNothing) {
    GameStatesManager* m = MakeManager(false);
    m->PushState<CityState>();
    g_calls.clear();
    EXPECT_EQ(m->PushState<SpecialCityState>(), nullptr);
    EXPECT_EQ(m->SwitchState(typeid(SpecialCityState)), nullptr);
    EXPECT_EQ(brindle::Log::Count("Couldn't find state of type: SpecialCityState"), 2);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(m->CurrentState(), city);
    EXPECT_EQ(m->StackCount(), 1);
}

TEST_F(GameStatesTest, PushReturnsTheEnteredState) {
    GameStatesManager* m = MakeManager(false);
    EXPECT_EQ(m->PushState<HouseState>(), house);
    EXPECT_EQ(m->SwitchState<CityState>(), city);
    EXPECT_EQ(m->PushState(typeid(MenuState)), menu);
}

// House is on top when it is destroyed. After a frame City counts as current, and a single pop
// exits it with nothing to enter, so the dead entry costs no extra pop. The list is cleared after
// the frame, leaving out whatever was recorded during it.
TEST_F(GameStatesTest, DestroyedStateOnTheStackIsSkipped) {
    GameStatesManager* m = MakeManager(false);
    m->PushState<CityState>();
    m->PushState<HouseState>();
    brindle::Node::Destroy(house);
    Frame();
    EXPECT_EQ(m->CurrentState(), city);
    g_calls.clear();
    m->PopState();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"City.Exit(none)"}));
}

// The second manager sits on its own node and takes over as the instance on waking. When it is
// destroyed the instance becomes null; it does not fall back to the first manager, although that
// one was never destroyed.
TEST_F(GameStatesTest, InstanceIsTheLastManagerToWakeAndClearsWhenItGoes) {
    GameStatesManager* first = MakeManager(false);
    brindle::Node* other = brindle::Node::Create("Other");
    auto* second = other->AddComponent<GameStatesManager>();
    EXPECT_EQ(GameStatesManager::Instance(), second);
    brindle::Node::Destroy(other);
    Frame();
    EXPECT_EQ(GameStatesManager::Instance(), nullptr);
    EXPECT_NE(first, nullptr);
}

}  // namespace
