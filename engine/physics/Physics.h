#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The physics queries and settings. Settings live for the whole run; queries act on the current runtime's world.
class Physics {
public:
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
    static constexpr int ALL_LAYERS = -1;
    // Rays of unlimited length are cast this far.
    static constexpr float MAX_RAY_DISTANCE = 1.0e5f;

    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
    static inline bool queriesHitTriggers = true;

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // The layer-pair matrix: takes effect at the next step, also for pairs already touching (they get an exit).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Bit j of the result: layer j collides with `layer`.
    static uint32_t LayerCollisionMask(int layer);
    // Every pair colliding again and gravity back to (0, -9.81, 0).
    static void ResetSettings();

    // Nearest hit along the ray. A zero direction or a negative distance finds nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first (equal distances by collider instance id).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
