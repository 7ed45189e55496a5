// Base of a scene component of which one instance is wanted: Instance() finds it in the
// loaded scenes, or makes a node for it, and keeps a handle that notices when it is destroyed.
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
    // The held instance while it lives; else the first T in the loaded scenes; else a new
    // node "Instance of {full type name}" carrying a new T. An instance waiting for its
    // end-of-frame destruction counts as gone, so nobody keeps writing into a dying object.
    // While the engine shuts down nothing new is made: the answer is then null once the
    // instance is gone, and callers in OnDestroy must check it.
    static T* Instance() {
        if (T* held = instance_.get(); held && !held->IsDestroyPending()) return held;
        if (brindle::Engine::Current().shuttingDown()) return nullptr;
        T* found = brindle::FindObjectOfType<T>();
        if (!found) {
            brindle::Node* node =
                brindle::Node::Create(brindle::Format("Instance of {0}", Utils::TypeName<T>()));
            found = node->template AddComponent<T>();
        }
        instance_ = found;
        return found;
    }

    // True when an instance is held and alive, without finding or creating one.
    static bool HasInstance() { return instance_.alive(); }

protected:
    SingletonComponent() = default;

private:
    static inline brindle::Ref<T> instance_;
};

}  // namespace VAdiva::Modules::CommonPatterns

// Game code across the subsystems names it without the toolkit's namespace.
using VAdiva::Modules::CommonPatterns::SingletonComponent;
