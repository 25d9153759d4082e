/*
 * Keeps the gravity and layer-pair settings outside any physics world and forwards queries to the
 * current one. A setter writes the stored value first and then informs a world if Find returns
 * one, so settings can be changed while none exists. The ray overloads all end in
 * PhysicsWorld::Raycast, where the choice of output pointer decides between the nearest hit and
 * the full list.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr Vector3 DEFAULT_GRAVITY(0.0f, -9.81f, 0.0f);
std::array<uint32_t, 32> MakeAll() {
    std::array<uint32_t, 32> m{};
    m.fill(0xffffffffu);
    return m;
}
// Row i of `matrix` holds the layers that layer i collides with, one bit each. The matrix is kept
// symmetric, so either row answers for a pair.
struct PhysicsConfig {
    Vector3 gravity = DEFAULT_GRAVITY;
    std::array<uint32_t, 32> matrix = MakeAll();
};
PhysicsConfig& Config() {
    static PhysicsConfig settings;
    // A static initializer runs once, so ResetSettings is registered a single time, on the first
    // use of the settings.
    [[maybe_unused]] static const bool reset = ProcessState::Register(&Physics::ResetSettings);
    return settings;
}
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

Vector3 Physics::Gravity() { return Config().gravity; }

void Physics::SetGravity(const Vector3& gravity) {
    Config().gravity = gravity;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Logger::Error("IgnoreLayerCollision: layers must be between 0 and 31.");
        return;
    }
    uint32_t before = Config().matrix[layer1];
    if (ignore) {
        // Both rows change together to keep the symmetry. Ignoring layers 3 and 5 clears bit 5 of
        // row 3 (0xffffffdf) and bit 3 of row 5 (0xfffffff7).
        Config().matrix[layer1] &= ~(1u << layer2);
        Config().matrix[layer2] &= ~(1u << layer1);
    } else {
        Config().matrix[layer1] |= 1u << layer2;
        Config().matrix[layer2] |= 1u << layer1;
    }
    // Symmetry makes one row enough to detect a change; a repeated call with the same value
    // doesn't disturb the world.
    if (before == Config().matrix[layer1]) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->FilterChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An invalid layer counts as not ignored here, while LayerCollisionMask gives it an empty
    // mask.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (Config().matrix[layer1] & (1u << layer2)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) { return ValidLayer(layer) ? Config().matrix[layer] : 0u; }

void Physics::ResetSettings() {
    Config().matrix = MakeAll();
    Config().gravity = DEFAULT_GRAVITY;
    queriesHitTriggers = true;
    if (PhysicsWorld* w = PhysicsWorld::Find()) {
        w->SetGravity(Config().gravity);
        w->FilterChanged();
    }
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // `hit` is written only when something is found. The direction is normalized by the world, so
    // (0, 0, 2) with a `maxDistance` of 10 still reaches 10 units.
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &ignored, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // Passing a list instead of a single hit asks for every hit; the returned flag isn't needed,
    // because a miss leaves the list empty.
    PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr, &hits);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

}  // namespace engine
