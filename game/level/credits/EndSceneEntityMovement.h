#pragma once

#include "game/characters/walker/EntityMovement.h"

namespace engine {
class TypeRegistry;
}

// Rir's walker in the credits scene: the game's grid walker with the credits' differences, so the game's
// components that look for a walker (the fall controller, the route preview, the hazards) find this one too.
// What differs, each in one override:
// - no ground collider is looked for and no plank detector is made (so the IgnoreWalls trigger only switches the
//   flag, and nothing is placed in the physics step);
// - it moves in Playing and Outro, and in ShortPause unless it pauses on respawn, never in Losing, whatever the
//   sleepwalker's state;
// - a collision turns and snaps but skips no step and leaves a pending blow or jump pending;
// - a snap moves the transform only, never through the body;
// - a blow's end is reached without checking the fan's range; no wind sound plays;
// - there are no collision callbacks: no Landing and no gravity switch on ramps.
class EndSceneEntityMovement : public EntityMovement {
public:
    void Awake() override;
    void Start() override;
    void Collide(bool left = false) override { Turn(left); }
    void StartWindSound() override {}
    void StopWindSound() override {}
    void OnCollisionEnter(const engine::Collision&) override {}
    void OnCollisionExit(const engine::Collision&) override {}

protected:
    bool MayMove() const override;
    engine::Rigidbody* SnapBody() const override { return nullptr; }
    bool BlowEndIsLegal() const override { return true; }
    bool TurnDropsPendingRecord() const override { return false; }

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
