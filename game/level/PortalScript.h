#pragma once

#include "engine/core/GameObject.h"
#include "game/common/Script.h"

// One half of a linked pair of portals. Walkers that touch its blocking wall are put in front of it.
class PortalScript : public Script {
public:
    static constexpr float MIN_TIME_BETWEEN_TELEPORTS = 0.4f;

    bool debug = false;
    engine::Ref<engine::GameObject> linkedPortal;

    bool HasLink() const { return static_cast<bool>(linkedPortal); }
    // Half a unit in front of the portal.
    engine::Vector3 FrontPosition() { return Transform()->Position() + Transform()->Forward() * 0.5f; }
};
