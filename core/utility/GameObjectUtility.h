#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace CorvaneCore {

class GameObjectUtility {
public:
    // Every component of class T in one scene, root by root in the scene's order, each root's tree in pre-order,
    // inactive objects included.
    template <class T>
    static std::vector<T*> FindComponentsInScene(const engine::Scene* scene) {
        std::vector<T*> results;
        FindComponentsInScene(scene, results);
        return results;
    }

    template <class T>
    static void FindComponentsInScene(const engine::Scene* scene, std::vector<T*>& results) {
        if (!scene) return;
        // A copy of the roots: a component's lookup may not change the scene, but the walk must not care.
        std::vector<engine::GameObject*> roots = scene->RootObjects();
        for (engine::GameObject* root : roots) {
            if (!root || root->Control()->object == nullptr) continue;
            for (T* t : root->GetComponentsInChildren<T>(true)) results.push_back(t);
        }
    }
};

}  // namespace CorvaneCore
