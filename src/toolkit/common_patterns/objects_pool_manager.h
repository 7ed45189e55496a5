// Pools of inactive copies of templates: Spawn activates a free copy instead of building a
// new one, and Destroy only deactivates it so it can be spawned again.
#pragma once

#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/prefab.h"

namespace brindle {
class Node;
}

namespace VAdiva::Modules::CommonPatterns {

class ObjectsPoolManager : public brindle::Component {
public:
    // Size of the pools that Spawn creates on first use.
    int ObjectsPerPool = 8;

    // When `prefab` has no pool yet, builds `maxObjects` inactive copies of it under this
    // manager's node (so they go when the manager goes). A template already pooled keeps its pool.
    void CreatePool(const brindle::PrefabRef& prefab, int maxObjects);

    // The first inactive copy, activated; null when every copy is in use (the pool does not
    // grow). A copy that scene code destroyed outright is rebuilt, so the pool keeps its size.
    brindle::Node* Spawn(const brindle::PrefabRef& prefab);

    // Deactivates the copy, which returns it to its pool.
    void Destroy(brindle::Node* object);

    // Copies alive in the pool of `prefab` (0 when it has none).
    int PoolSize(const brindle::PrefabRef& prefab) const;

private:
    struct Pool {
        brindle::PrefabRef prefab;  // keeps the key's address from being reused
        int maxObjects = 0;
        std::vector<brindle::Ref<brindle::Node>> instances;
    };
    brindle::Node* BuildCopy(const brindle::Prefab& prefab);

    std::map<const brindle::Prefab*, Pool> _pools;
};

}  // namespace VAdiva::Modules::CommonPatterns
