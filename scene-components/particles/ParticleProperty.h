#pragma once

#include <cstdint>

namespace CorvaneCore::Identifiable {

// How much of a particle system a ControlledParticleSystem records: whether it plays, also its time, or also every
// live particle.
enum class ControlledParticleSystemStateMode : int32_t { OnOff = 0, SimulateTime = 1, StoreParticles = 2 };

// The properties recorded per particle (a mask; written in the order of the bits).
enum class ParticleProperty : int32_t {
    None = 0,
    StartSize3D = 1,
    RandomSeed = 2,
    StartColor = 4,
    AngularVelocity3D = 8,
    AngularVelocity = 16,
    Rotation3D = 32,
    Rotation = 64,
    AxisOfRotation = 128,
    StartSize = 256,
    StartLifetime = 512,
    RemainingLifetime = 1024,
    Velocity = 2048,
    Position = 4096,
};

constexpr ParticleProperty operator|(ParticleProperty a, ParticleProperty b) {
    return static_cast<ParticleProperty>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class ParticlePropertiesExtensions {
public:
    // Whether the two share a bit.
    static constexpr bool Contains(ParticleProperty mask, ParticleProperty property) {
        return (static_cast<int32_t>(mask) & static_cast<int32_t>(property)) != 0;
    }
};

}  // namespace CorvaneCore::Identifiable
