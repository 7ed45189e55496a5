/*
 * Checks how events and commands travel from a context's two managers to their listeners. A
 * listener is registered as an object with a method or as a delegate around a function, and firing
 * walks the list kept for the static type of the argument. The handlers append a tagged text to
 * one shared vector, so comparing that vector proves both who was called and in what order. The
 * cases also cover removal by equality, changes to a list while it is being raised, and listeners
 * whose owner has been destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "shell/core/context.h"

using namespace brindle;
using namespace Code::Core;

namespace {

// The base of a two-level family, which lets the tests tell the type an event is fired as from the
// type of the object itself.
class NamedEvent : public BaseEvent {
public:
    explicit NamedEvent(std::string name) : Name(std::move(name)) {}
    const std::string Name;
};
class SpecialNamedEvent : public NamedEvent {
public:
    using NamedEvent::NamedEvent;
};
class OtherEvent : public BaseEvent {};
class PingCommand : public BaseCommand {};
class UnheardCommand : public BaseCommand {};

// Both fields have to be set before an event arrives, since the handlers write through heard
// without a null check. MakeListener does this, and the tag tells apart listeners that share one
// output vector.
class Listener : public Component {
public:
    std::vector<std::string>* heard = nullptr;
    std::string tag;
    void HandleNamed(const NamedEvent& e) { heard->push_back(tag + ":" + e.Name); }
    void HandleSpecial(const SpecialNamedEvent& e) { heard->push_back(tag + ":special " + e.Name); }
    void HandlePing(const PingCommand&) { heard->push_back(tag + ":ping"); }
};

class BusTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    Listener* MakeListener(const std::string& tag) {
        auto* l = Node::Create(tag)->AddComponent<Listener>();
        l->heard = &heard;
        l->tag = tag;
        return l;
    }
    // Members are built in this order: the engine exists before the context and any node, and is
    // destroyed last. The two references below bind to the context, so they must stay declared
    // after it.
    Engine engine;
    Context context;
    EventsManager<BaseEvent>& events = context.EventsManager();
    CommandsManager& commands = context.CommandsManager();
    std::vector<std::string> heard;
};

TEST_F(BusTest, ListenersHearInRegistrationOrderByTheStaticTypeFired) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    // The list for NamedEvent becomes a, b, a, while b's other handler goes into a separate list
    // for SpecialNamedEvent.
    events.AddListener(*a, &Listener::HandleNamed);
    events.AddListener(*b, &Listener::HandleSpecial);
    events.AddListener(*b, &Listener::HandleNamed);
    events.AddListener(*a, &Listener::HandleNamed);  // no duplicate test: a hears twice

    events.FireEvent(NamedEvent("x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "b:x", "a:x"}));
    heard.clear();
    // Fired as the derived class: only the derived class's listeners.
    events.FireEvent(SpecialNamedEvent("y"));
    EXPECT_EQ(heard, (std::vector<std::string>{"b:special y"}));
    heard.clear();
    // Fired through a reference of the base class: the base class's list.
    const NamedEvent& asBase = SpecialNamedEvent("z");
    // The type is taken from the reference, not from the object, so b's special handler stays
    // silent although the object is a SpecialNamedEvent. The temporary lives as long as the
    // reference bound to it.
    events.FireEvent(asBase);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:z", "b:z", "a:z"}));

    heard.clear();
    events.FireEvent(OtherEvent());  // nobody listens: nothing happens
    EXPECT_TRUE(heard.empty());
}

TEST_F(BusTest, RemovingUsesEqualDelegatesAndTakesTheFirstEqualEntry) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    events.AddListener(*a, &Listener::HandleNamed);
    events.AddListener(*b, &Listener::HandleNamed);
    events.AddListener(*a, &Listener::HandleNamed);
    // A newly made delegate of the same object and method is equal to the registered one.
    events.RemoveListener(EventListenerDelegate<NamedEvent>(*a, &Listener::HandleNamed));
    // From a, b, a the first entry went, which leaves b, a. Removing the last equal entry would
    // have left a, b instead.
    events.FireEvent(NamedEvent("x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"b:x", "a:x"}));

    // Never added, another method, another object: nothing is removed.
    events.RemoveListener(*b, &Listener::HandleSpecial);
    // The new listener has the same class and method as the registered ones, so only the object
    // tells them apart.
    events.RemoveListener(*MakeListener("c"), &Listener::HandleNamed);
    events.RemoveListener(EventListenerDelegate<NamedEvent>([](const NamedEvent&) {}));
    EXPECT_EQ(events.ListenerCount<NamedEvent>(), 2u);

    // Function delegates are equal to their own copies only.
    EventListenerDelegate<NamedEvent> fn([this](const NamedEvent& e) { heard.push_back("fn:" + e.Name); });
    // The list holds a copy of fn. A different lambda leaves the count at 3, and passing fn itself
    // brings it back to 2.
    events.AddListener(fn);
    events.RemoveListener(EventListenerDelegate<NamedEvent>([](const NamedEvent&) {}));
    EXPECT_EQ(events.ListenerCount<NamedEvent>(), 3u);
    events.RemoveListener(fn);
    EXPECT_EQ(events.ListenerCount<NamedEvent>(), 2u);
}

TEST_F(BusTest, AnEmptyListenerIsSkipped) {
    events.AddListener(EventListenerDelegate<NamedEvent>());
    events.AddListener(
        EventListenerDelegate<NamedEvent>([this](const NamedEvent& e) { heard.push_back(e.Name); }));
    // The empty delegate stands first, so this also proves that the walk goes on to the next entry
    // after skipping it.
    events.FireEvent(NamedEvent("x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"x"}));
}

// Changing the list while it is raised: removed listeners are skipped, added ones first hear the
// next raise, and nothing is invalidated.
TEST_F(BusTest, ListenersMayRemoveThemselvesOrAddOthersWhileTheEventIsRaised) {
    // Has no registration yet; the adder below registers it in the middle of a raise.
    Listener* late = MakeListener("late");
    // Declared before it is assigned because the lambda captures it by reference and hands it to
    // RemoveListener. It has to outlive the raise.
    EventListenerDelegate<NamedEvent> self;
    self = EventListenerDelegate<NamedEvent>([&](const NamedEvent& e) {
        heard.push_back("self:" + e.Name);
        events.RemoveListener(self);
    });
    events.AddListener(self);
    events.AddListener(EventListenerDelegate<NamedEvent>([&](const NamedEvent& e) {
        heard.push_back("adder:" + e.Name);
        events.AddListener(*late, &Listener::HandleNamed);
    }));
    Listener* victim = MakeListener("victim");
    events.AddListener(EventListenerDelegate<NamedEvent>([&](const NamedEvent& e) {
        heard.push_back("remover:" + e.Name);
        events.RemoveListener(*victim, &Listener::HandleNamed);
    }));
    // Registered after the remover on purpose: its entry is taken out before its turn comes in the
    // same raise.
    events.AddListener(*victim, &Listener::HandleNamed);

    // The list starts as self, adder, remover, victim. This raise drops self and victim and
    // appends late, leaving adder, remover, late for the next one.
    events.FireEvent(NamedEvent("1"));
    EXPECT_EQ(heard, (std::vector<std::string>{"self:1", "adder:1", "remover:1"}));
    heard.clear();
    // The adder registers late a second time here, yet late is heard once, because the new entry
    // waits for a later raise. The remover finds no victim and changes nothing.
    events.FireEvent(NamedEvent("2"));
    EXPECT_EQ(heard, (std::vector<std::string>{"adder:2", "remover:2", "late:2"}));
}

TEST_F(BusTest, AListenerIsNeverCalledOnceItsOwnerIsDestroyed) {
    Listener* a = MakeListener("a");
    Node* owner = Node::Create("Owner");
    events.AddListener(*a, &Listener::HandleNamed);
    // A function delegate can name a node as its owner, which ties its life to that node just as a
    // component's method is tied to its component.
    events.AddListener(
        EventListenerDelegate<NamedEvent>(*owner, [this](const NamedEvent&) { heard.push_back("owned"); }));
    Node::Destroy(&a->node());
    Node::Destroy(owner);
    // No frame has run since the nodes were destroyed, so this raise covers the time when they are
    // marked as dying but not yet swept. The step below covers the time after.
    events.FireEvent(NamedEvent("before the sweep"));
    engine.Step(1.0f / 60);
    events.FireEvent(NamedEvent("after the sweep"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(events.ListenerCount<NamedEvent>(), 0u);
}

TEST_F(BusTest, AScopedConnectionRemovesItsListener) {
    {
        // Keeping the returned connection in this type is what limits the listener to the block.
        // The other tests drop the return value and their listeners stay registered.
        ScopedConnection c = events.AddListener(
            EventListenerDelegate<NamedEvent>([this](const NamedEvent& e) { heard.push_back(e.Name); }));
        events.FireEvent(NamedEvent("in scope"));
    }
    events.FireEvent(NamedEvent("out of scope"));
    EXPECT_EQ(heard, (std::vector<std::string>{"in scope"}));
}

TEST_F(BusTest, CommandsReachEveryHandlerInOrderAndACommandWithoutHandlersDoesNothing) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    commands.AddCommandListener(*a, &Listener::HandlePing);
    commands.AddCommandListener(*b, &Listener::HandlePing);
    commands.InvokeCommand(PingCommand());
    EXPECT_EQ(heard, (std::vector<std::string>{"a:ping", "b:ping"}));

    commands.RemoveCommandListener(*a, &Listener::HandlePing);
    heard.clear();
    commands.InvokeCommand(PingCommand());
    EXPECT_EQ(heard, (std::vector<std::string>{"b:ping"}));

    // Comparing the number of log lines catches a report of any wording, which a search for one
    // text would not.
    const size_t logged = Log::Captured().size();
    commands.InvokeCommand(UnheardCommand());
    EXPECT_EQ(Log::Captured().size(), logged) << "nothing is reported";
}

TEST_F(BusTest, EachContextHasItsOwnLists) {
    Context other;
    Listener* a = MakeListener("a");
    events.AddListener(*a, &Listener::HandleNamed);
    // The listener sits in the fixture's context, so an event fired in the second context must not
    // reach it.
    other.EventsManager().FireEvent(NamedEvent("elsewhere"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(BusTest, GenericEventAndCommandCarryTheirValues) {
    std::vector<std::string> seen;
    events.AddListener(
        EventListenerDelegate<PropertyChangedEvent<int>>([&](const PropertyChangedEvent<int>& e) {
            seen.push_back(std::to_string(e.PreviousValue) + ">" + std::to_string(e.NextValue));
        }));
    commands.AddCommandListener(CommandListenerDelegate<SingleParamCommand<std::string>>(
        [&](const SingleParamCommand<std::string>& c) { seen.push_back(c.Parameter); }));
    events.FireEvent(PropertyChangedEvent<int>(3, 4));
    commands.InvokeCommand(SingleParamCommand<std::string>("hello"));
    EXPECT_EQ(seen, (std::vector<std::string>{"3>4", "hello"}));
}

}  // namespace
