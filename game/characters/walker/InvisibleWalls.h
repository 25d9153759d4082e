#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// Builds invisible wall boxes on the object's top face, just outside the chosen edges, each as long as its edge.
class InvisibleWalls : public Script {
public:
    engine::Ref<engine::GameObject> invisibleWall;
    bool addLeft = false;
    bool addRight = false;
    bool addTop = false;
    bool addButtom = false;
    float leftWidth = 1.0f, rightWidth = 1.0f, topWidth = 1.0f, buttomWidth = 1.0f;
    float leftHeight = 1.0f, rightHeight = 1.0f, topHeight = 1.0f, buttomHeight = 1.0f;
    engine::Vector3 leftPosition, rightPosition, topPosition, buttomPosition;
    engine::Vector3 leftScale, rightScale, topScale, buttomScale;
    // 0 left, 1 right, 2 top, 3 buttom.
    std::array<engine::Ref<engine::GameObject>, 4> walls;
    bool gameStarted = false;

    void Start() override;
    void InitiateWalls();
    static void RegisterType(engine::TypeRegistry& registry);
};
