#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace CorvaneCore::Utility {

class GameObjectExtensions {
public:
    // The object exists (not destroyed) and belongs to that scene, or to the active scene.
    static bool IsPartOfScene(const engine::GameObject* object, const engine::Scene* scene);
    static bool IsPartOfActiveScene(const engine::GameObject* object);
};

}  // namespace CorvaneCore::Utility
