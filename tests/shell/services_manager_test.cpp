/*
 * Checks how a context's services manager registers services under an interface, hands them out,
 * fills their slots and initialises them. Get matches the registered interface exactly, while a
 * slot also accepts an interface that extends its own type. InitializeServices fills slots before
 * a service's Initialize runs, so BetaService can record there what it was given. The order of
 * calls is read from a log that the fixture lends to the services through a global pointer.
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

// ServiceInterfaceInfo states which interface this is and, in the fancy one below, which interface
// it extends. Slot matching depends on that second argument.
class IAlphaService : public IService {
public:
    using ServiceInterfaceInfo = ServiceInterface<IAlphaService>;
};
class IBetaService : public IService {
public:
    using ServiceInterfaceInfo = ServiceInterface<IBetaService>;
};
// An interface that extends another, for the matching rule of slots.
class IFancyAlphaService : public IAlphaService {
public:
    using ServiceInterfaceInfo = ServiceInterface<IFancyAlphaService, IAlphaService>;
};

// Set only while a fixture is alive, since it points at the fixture's own vector. Initialize tests
// it for null before writing.
std::vector<std::string>* initLog = nullptr;

class AlphaService : public Component, public IFancyAlphaService, public Injectable {
public:
    std::string label = "alpha";
    void Initialize() override {
        if (initLog) initLog->push_back(label);
    }
};

// Records, when it is initialised, what its slots hold and which services were ready.
class BetaService : public Component, public IBetaService, public Injectable {
public:
    void Initialize() override {
        if (initLog) initLog->push_back("beta");
        // Both slots are copied now because later injections could change them, and the test needs
        // their content at this moment.
        alphaAtInitialize = _alpha.get();
        anyAtInitialize = _any.get();
    }
    IAlphaService* alphaAtInitialize = nullptr;
    IService* anyAtInitialize = nullptr;
    IAlphaService* alpha() const { return _alpha.get(); }

protected:
    // Each slot is given this so that injecting the object can find it. They are filled from
    // outside, and the constructor leaves the work to the manager.
    ServiceSlot<IAlphaService> _alpha{this};
    ServiceSlot<IService> _any{this};
};

// Not a component, so it has no node to own it and is registered through a shared pointer. It
// counts its calls and writes nothing to initLog.
class PlainService : public IAlphaService {
public:
    void Initialize() override { ++initialized; }
    int initialized = 0;
};

class ShellServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        initLog = &log;
    }
    // The vector is destroyed with the fixture, so the global pointer must not be left aimed at
    // it.
    void TearDown() override { initLog = nullptr; }
    template <class T>
    T* Make(const std::string& name) {
        return Node::Create(name)->AddComponent<T>();
    }
    Engine engine;
    Context context;
    ServicesManager& services = context.ServicesManager();
    std::vector<std::string> log;
};

TEST_F(ShellServicesTest, FindsAServiceByExactlyItsInterfaceAndLogsEveryMiss) {
    auto* alpha = Make<AlphaService>("Alpha");
    services.Register<IFancyAlphaService>(*alpha);
    EXPECT_EQ(services.Get<IFancyAlphaService>(), alpha);
    EXPECT_FALSE(Log::Contains("Couldn't find service of type"));

    struct Miss {
        IService* found;
        const char* name;
    };
    // All three lookups run while this list is being built, so their log lines are already there
    // when the first check is made.
    for (Miss m :
         {Miss{services.Get<IAlphaService>(), "IAlphaService"},   // a base of the registered interface
          Miss{services.Get<AlphaService>(), "AlphaService"},     // the class itself
          Miss{services.Get<IBetaService>(), "IBetaService"}}) {  // nothing registered
        EXPECT_EQ(m.found, nullptr) << m.name;
        EXPECT_TRUE(Log::Contains(std::string("Couldn't find service of type: ") + m.name)) << m.name;
    }
}

TEST_F(ShellServicesTest, RegisteringAgainReplacesTheServiceAndKeepsItsPlace) {
    auto* first = Make<AlphaService>("First");
    auto* second = Make<AlphaService>("Second");
    auto* beta = Make<BetaService>("Beta");
    services.Register<IFancyAlphaService>(*first);
    services.Register<IBetaService>(*beta);
    services.Register<IFancyAlphaService>(*second);
    EXPECT_EQ(services.Get<IFancyAlphaService>(), second);
    // Replacing keeps the first position: the fancy alpha still stands ahead of beta, although its
    // second registration came last.
    EXPECT_EQ(services.RegisteredNames(), (std::vector<std::string>{"IFancyAlphaService", "IBetaService"}));
}

TEST_F(ShellServicesTest, InitialisesInRegistrationOrderAfterFillingEachServicesSlots) {
    auto* beta = Make<BetaService>("Beta");
    auto* alpha = Make<AlphaService>("Alpha");
    auto plain = std::make_shared<PlainService>();
    // Beta first: its Initialize runs before Alpha's, yet its slot already holds Alpha.
    services.Register<IBetaService>(*beta);
    services.Register<IFancyAlphaService>(*alpha);
    services.Register<IAlphaService>(plain);
    services.InitializeServices();
    // The plain service is missing here because it only counts, which is why it has its own check
    // below.
    EXPECT_EQ(log, (std::vector<std::string>{"beta", "alpha"}));
    EXPECT_EQ(plain->initialized, 1);
    // The first service whose interface is the slot's type or extends it: the fancy alpha,
    // registered before the plain one under the slot's own type.
    EXPECT_EQ(beta->alphaAtInitialize, alpha);
    // A slot of IService takes the first service registered.
    EXPECT_EQ(beta->anyAtInitialize, static_cast<IService*>(beta));
}

TEST_F(ShellServicesTest, ASlotNothingMatchesKeepsItsValueAndASlotOfADestroyedServiceReadsNull) {
    auto* beta = Make<BetaService>("Beta");
    auto* alpha = Make<AlphaService>("Alpha");
    Context other;
    other.ServicesManager().Register<IFancyAlphaService>(*alpha);
    // Fills beta's slot from the second context, so there is a value to lose when the fixture's
    // context has no match.
    other.ServicesManager().Inject(*beta);
    ASSERT_EQ(beta->alpha(), alpha);

    services.Register<IBetaService>(*beta);  // nothing for an alpha slot here
    services.Inject(*beta);
    EXPECT_EQ(beta->alpha(), alpha) << "left unchanged";

    Node::Destroy(&alpha->node());
    EXPECT_EQ(beta->alpha(), nullptr) << "a dying service is not handed out";
    // The slot is read once before this step, while the service is only marked as destroyed, and
    // once after the sweep.
    engine.Step(1.0f / 60);
    EXPECT_EQ(beta->alpha(), nullptr);
    EXPECT_EQ(other.ServicesManager().Get<IFancyAlphaService>(), nullptr);
}

TEST_F(ShellServicesTest, InjectingANodeFillsEveryComponentOnIt) {
    auto* alpha = Make<AlphaService>("Alpha");
    services.Register<IFancyAlphaService>(*alpha);
    Node* node = Node::Create("Views");
    // Two components of one class on the same node, neither of them registered: injection needs
    // only the slots, and must not stop at the first component.
    auto* a = node->AddComponent<BetaService>();
    auto* b = node->AddComponent<BetaService>();
    services.Inject(*node);
    EXPECT_EQ(a->alpha(), alpha);
    EXPECT_EQ(b->alpha(), alpha);
}

TEST_F(ShellServicesTest, ContextMakesItsFourRegistriesOnceAndKeepsThem) {
    // The reference was taken when the fixture was built, so an equal address now shows that the
    // manager was not made anew.
    EXPECT_EQ(&context.ServicesManager(), &services);
    EXPECT_EQ(context.ModelLocator().count(), 0u);
    EXPECT_EQ(&context.EventsManager(), &context.EventsManager());
    EXPECT_EQ(&context.CommandsManager(), &context.CommandsManager());
}

}  // namespace
