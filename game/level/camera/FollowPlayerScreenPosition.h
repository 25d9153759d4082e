#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/frame/Camera.h"

namespace engine {
class TypeRegistry;
}

// Holds the main camera and the creature for turning screen points into fractions of the screen.
class FollowPlayerScreenPosition : public engine::Behaviour {
public:
    static constexpr const char* PLAYER = "Player";

    engine::Ref<engine::Camera> camera1;
    engine::Ref<engine::GameObject> player;

    // (x / screen width, y / screen height).
    static engine::Vector2 GetPercentageFromVector(const engine::Vector2& point);

    void Start() override;
    static void RegisterType(engine::TypeRegistry& registry);
};
