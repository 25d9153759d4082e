/*
 * Answers the ground test with a single downward physics raycast, passing length and mask straight
 * through.
 */
#include "scene-components/particles/SpawnOnShapeHelpers.h"

#include "engine/physics/Physics.h"

namespace CorvaneCore::VFX {

bool SpawnOnShapeHelpers::CheckForSurface(const engine::Vector3& position, float rayLength, int mask) {
    return engine::Physics::Raycast(position, engine::Vector3::Down(), rayLength, mask);
}

}  // namespace CorvaneCore::VFX
