// Implementation of FindObjectOfType / FindObjectsOfType (included by engine.h).
#pragma once

#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace brindle {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : Engine::Current().scenes().loadedScenes())
        for (Node* root : s->GetRootNodes())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                if (includeInactive || t->enabled()) out.push_back(t);
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Scene* s : Engine::Current().scenes().loadedScenes())
        for (Node* root : s->GetRootNodes())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                if (includeInactive || t->enabled()) return t;
    return nullptr;
}

}  // namespace brindle
