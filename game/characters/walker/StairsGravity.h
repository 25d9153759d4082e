#pragma once

#include <memory>

#include "engine/registry/EnumNames.h"
#include "game/characters/walker/GravityVolumes.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A stairs volume (a trigger tagged "Stairs"): gravity turns from `from` to `to` along it, so stairs can lead the
// creature up onto a wall.
class StairsGravity : public Script {
public:
    enum class Gravity : int { PullY = 0, PushX = 1, PushZ = 2 };
    static constexpr engine::EnumName<Gravity> GRAVITY_NAMES[] = {
        {Gravity::PullY, "PullY"}, {Gravity::PushX, "PushX"}, {Gravity::PushZ, "PushZ"}};

    static engine::Vector3 GravityDirection(Gravity g);
    static engine::Quaternion GravityRotation(Gravity g);

    Gravity from = Gravity::PullY;
    Gravity to = Gravity::PullY;
    engine::Vector3 StartPosition;
    engine::Vector3 EndPosition;

    void Start() override;
    std::shared_ptr<StairsInformation> GetStairsInformation(float height);
    static void RegisterType(engine::TypeRegistry& registry);
};
