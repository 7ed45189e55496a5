/*
 * Keeps a fixed-size set of inactive node copies for each prefab, keyed by the prefab's address.
 * Spawn makes the pool if needed, prunes dead handles, then activates a free copy or rebuilds a
 * lost one. A copy's own active flag is the only record of whether it is in use.
 */
#include "toolkit/common_patterns/objects_pool_manager.h"

#include <algorithm>

#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace VAdiva::Modules::CommonPatterns {

brindle::Node* ObjectsPoolManager::BuildCopy(const brindle::Prefab& prefab) {
    // The copy is deactivated inside the batch, before any of its components could wake:
    // a pooled copy must not run its start-up until it is spawned.
    brindle::ActivationBatch batch;
    brindle::Node* copy = prefab.Instantiate(&node());
    if (!copy) return nullptr;
    // The copy must sit under this node to share the manager's lifetime, so it is moved if the
    // prefab put it elsewhere.
    if (copy->parent() != &node()) copy->SetParent(&node(), false);
    copy->SetActive(false);
    return copy;
}

void ObjectsPoolManager::CreatePool(const brindle::PrefabRef& prefab, int maxObjects) {
    if (!prefab) {
        brindle::Log::Error("ObjectsPoolManager: cannot create a pool without a template");
        return;
    }
    if (_pools.count(prefab.get())) return;
    Pool& pool = _pools[prefab.get()];
    pool.prefab = prefab;
    // A negative size becomes 0, which gives an empty pool whose Spawn returns null.
    pool.maxObjects = std::max(0, maxObjects);
    for (int i = 0; i < pool.maxObjects; ++i)
        if (brindle::Node* copy = BuildCopy(*prefab)) pool.instances.emplace_back(copy);
}

brindle::Node* ObjectsPoolManager::Spawn(const brindle::PrefabRef& prefab) {
    if (!prefab) {
        brindle::Log::Error("ObjectsPoolManager: cannot spawn without a template");
        return nullptr;
    }
    // Does nothing when the pool exists, so ObjectsPerPool matters only for a prefab's first Spawn
    // without an earlier CreatePool.
    CreatePool(prefab, ObjectsPerPool);
    Pool& pool = _pools[prefab.get()];
    // Dead handles go first, which makes get() below non-null and frees their slots: with 8 slots
    // and one copy destroyed, 7 remain, and 7 < 8 allows one rebuild.
    std::erase_if(pool.instances, [](const brindle::Ref<brindle::Node>& r) { return !r.alive(); });
    for (const auto& ref : pool.instances) {
        brindle::Node* copy = ref.get();
        if (!copy->activeSelf()) {
            copy->SetActive(true);
            return copy;
        }
    }
    if (static_cast<int>(pool.instances.size()) < pool.maxObjects) {
        if (brindle::Node* copy = BuildCopy(*prefab)) {
            // Recorded before activation, so the pool already counts this copy when its start-up
            // code runs.
            pool.instances.emplace_back(copy);
            copy->SetActive(true);
            return copy;
        }
    }
    return nullptr;
}

void ObjectsPoolManager::Destroy(brindle::Node* object) {
    if (object) object->SetActive(false);
}

int ObjectsPoolManager::PoolSize(const brindle::PrefabRef& prefab) const {
    // A null prefab is never a key, because CreatePool refuses it, so it gives 0.
    auto it = _pools.find(prefab.get());
    if (it == _pools.end()) return 0;
    return static_cast<int>(std::count_if(it->second.instances.begin(), it->second.instances.end(),
                                          [](const brindle::Ref<brindle::Node>& r) { return r.alive(); }));
}

}  // namespace VAdiva::Modules::CommonPatterns
