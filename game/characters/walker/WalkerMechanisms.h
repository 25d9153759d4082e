#pragma once

#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
}  // namespace engine

class BlowInformation;
class JumpInformation;

// What a walker meets on the board, as the level's mechanisms offer it. The walker, its route preview and its
// records know these and no mechanism by name, so the mechanisms may include the walker and never the other way
// round. The mechanisms' components implement them; the walker finds one with GetComponent<I...>() as it would the
// component itself.

// A fan: it blows a walker along its facing over a run of cells.
class IWalkerFan {
public:
    // A new record for a walker at `position` whose body is `height` above the ground.
    virtual std::shared_ptr<BlowInformation> GetBlowInformation(const engine::Vector3& position, float height) = 0;
    // Where its blow ends now; the range follows what stands in front of the fan, frame by frame.
    virtual engine::Vector3 BlowEnd() const = 0;
    // The grid direction it blows in.
    virtual engine::Vector3 BlowHeading() const = 0;
    // It blows at least one cell.
    virtual bool Blows() const = 0;

protected:
    ~IWalkerFan() = default;
};

// A trampoline: it launches a walker in a parabola onto its target's cell.
class IWalkerTrampoline {
public:
    virtual std::shared_ptr<JumpInformation> GetJumpInformation(float height) const = 0;
    // Where the jump starts and where it lands.
    virtual engine::Vector3 JumpStart() const = 0;
    virtual engine::Vector3 JumpEnd() const = 0;

protected:
    ~IWalkerTrampoline() = default;
};

// One half of a pair of portals.
class IWalkerPortal {
public:
    // Half a unit in front of the portal: where a walker that touches its closed wall is put.
    virtual engine::Vector3 FrontPosition() = 0;
    // The direction that walker goes on in.
    virtual engine::Vector3 ExitHeading() const = 0;
    // The wall that closes the portal while its exit is blocked; null when it has none.
    virtual const engine::Collider* Wall() const = 0;
    // The other half's root; null while the pair is not linked.
    virtual engine::GameObject* OtherHalf() const = 0;

protected:
    ~IWalkerPortal() = default;
};

// The sound a walker makes when it bumps into a solid object and turns.
class IWalkerBumpSound {
public:
    // The clip it started, or null when it started none.
    virtual engine::AudioClip* PlayBumpSound() = 0;

protected:
    ~IWalkerBumpSound() = default;
};
