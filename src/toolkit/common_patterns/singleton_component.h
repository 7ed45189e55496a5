// Base of a scene component of which one instance is wanted. Finding it and making it are two
// calls: Find() never makes a node behind the caller's back; Create() is asked for by name.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/engine/object.h"
#include "toolkit/utils/type_name.h"

namespace VAdiva::Modules::CommonPatterns {

// Main thread only. T derives from SingletonComponent<T>.
template <class T>
class SingletonComponent : public brindle::Component {
public:
    // The held instance while it lives; else the first T on an active node of the loaded scenes
    // (held from then on); else null, and nothing is made. An instance waiting for its
    // end-of-frame destruction counts as gone, so nobody keeps writing into a dying object.
    // Null with no engine.
    static T* Find() {
        brindle::Engine* engine = brindle::Engine::TryCurrent();
        if (!engine) return nullptr;
        brindle::Ref<T>& held = engine->Owned<Held>().instance;
        if (T* h = held.get(); h && !h->IsDestroyPending()) return h;
        T* found = brindle::FindObjectOfType<T>();
        held = found;
        return found;
    }

    // The instance Find() gives, or else a new node "Instance of {full type name}" carrying a
    // new T, so there is never a second one. Null while the engine shuts down, when nothing new
    // may be made.
    static T* Create() {
        if (T* existing = Find()) return existing;
        brindle::Engine& engine = brindle::Engine::Current();
        if (engine.shuttingDown()) return nullptr;
        brindle::Node* node = brindle::Node::Create(brindle::Format("Instance of {0}", Utils::TypeName<T>()));
        T* made = node->template AddComponent<T>();
        engine.Owned<Held>().instance = made;
        return made;
    }

    // True when an instance is held and alive, without finding or making one.
    static bool HasInstance() {
        brindle::Engine* engine = brindle::Engine::TryCurrent();
        return engine && engine->Owned<Held>().instance.alive();
    }

protected:
    SingletonComponent() = default;

private:
    // Each engine holds its own instance, so one of an ended run is never handed out.
    struct Held {
        brindle::Ref<T> instance;
    };
};

}  // namespace VAdiva::Modules::CommonPatterns

// Game code across the subsystems names it without the toolkit's namespace.
using VAdiva::Modules::CommonPatterns::SingletonComponent;
