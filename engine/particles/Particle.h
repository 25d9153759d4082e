#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle, as ParticleSystem::GetParticles hands it out and SetParticles takes it back. Positions and
// velocities are in the system's simulation space (its object's space, or the world); angles are degrees, turns
// degrees per second. The scalar forms read and write the parts that show on a camera-facing quad: the start size
// is the x part of the 3D size (setting it sets all three), the rotation and the turn speed are the z parts
// (setting them leaves x and y as they are).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    Vector3 startSize3D{1.0f, 1.0f, 1.0f};
    Vector3 rotation3D;
    Vector3 angularVelocity3D;
    Vector3 axisOfRotation{0.0f, 0.0f, 1.0f};
    Color32 startColor{255, 255, 255, 255};
    // Fixes the particle's own random picks (its place between two curves, its first texture-sheet frame).
    uint32_t randomSeed = 0;

    float StartSize() const { return startSize3D.x; }
    void SetStartSize(float size) { startSize3D = {size, size, size}; }
    float Rotation() const { return rotation3D.z; }
    void SetRotation(float degrees) { rotation3D.z = degrees; }
    float AngularVelocity() const { return angularVelocity3D.z; }
    void SetAngularVelocity(float degreesPerSecond) { angularVelocity3D.z = degreesPerSecond; }
    // 0 at birth, 1 at the end of its life.
    float NormalizedAge() const;
};

// What ParticleSystem::Emit(params, count) sets on the particles it makes instead of the system's own picks.
// A value stays set until it is set again or the record is reset, so one record can be reused for many emits.
struct EmitParams {
    std::optional<Vector3> position;  // simulation space
    std::optional<Vector3> velocity;
    std::optional<float> startSize;
    std::optional<Vector3> startSize3D;
    std::optional<float> rotation;
    std::optional<Vector3> rotation3D;
    std::optional<Vector3> angularVelocity3D;
    std::optional<Vector3> axisOfRotation;
    std::optional<float> startLifetime;
    std::optional<Color32> startColor;
    std::optional<uint32_t> randomSeed;

    // Back to the system's own picks for everything.
    void Reset() { *this = EmitParams(); }
};

}  // namespace engine
