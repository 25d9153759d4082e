#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Lookups of named parts that scenery and camera views share.
class SceneLookup {
public:
    // The first object named `name` in the tree below `root`, the root itself included (parents before their
    // children, children in order); null when there is none.
    static engine::Transform* FindSelfOrDescendant(engine::Transform* root, std::string_view name) {
        if (!root) return nullptr;
        if (root->GetGameObject()->name == name) return root;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (engine::Transform* found = FindSelfOrDescendant(root->GetChild(i), name)) return found;
        return nullptr;
    }

    // That component on the scene object named `objectName`; null when either is missing.
    template <class T>
    static T* FindOn(std::string_view objectName) {
        engine::GameObject* o = engine::GameObject::Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
};
