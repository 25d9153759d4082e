#pragma once

#include <optional>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class TypeRegistry;
struct EmitParams;
}  // namespace engine

namespace CorvaneCore::Particles {

// Emits the particles of a particle system one by one along a shape laid out around its own object: a line ahead
// of it (its forward axis), a rectangle of parallel lines, a filled disc of rings or a fan-shaped sector of rings
// (in the object's local horizontal plane, starting from its forward axis, following its scale). The shape is laid
// out over `spawnTime` seconds of game time (or at once), sized along the way by a curve; particles hidden behind
// a collider or without ground below can be left out, and ring particles tilted about the centre.
//
// Scene data places it and calls Play, Emit and Stop (registered methods: animation events, callback lists).
// Positions and velocities are worked out in world space and handed to the system in its simulation space.
class SpawnParticlesOnShape : public engine::Behaviour {
public:
    enum class Shape { Line = 0, Rectangle = 1, Circle = 2, Cone = 3 };

    // How a shape's steps are spread over frames. Each step has a nominal wait; steps shorter than a frame are
    // gathered: while the waits added up still fit in the current frame's time the next step runs at once, and
    // once they do not, the routine waits for all of them together and starts adding again. Laid out at once
    // (`instant`), nothing ever waits.
    class Pacing {
    public:
        explicit Pacing(bool instant) : instant_(instant) {}
        // The wait after a step of nominal wait `wait`, in a frame of `frameTime` seconds; none to go straight on.
        std::optional<float> Next(float wait, float frameTime);

    private:
        bool instant_;
        float sum_ = 0.0f;
    };

    Shape shape = Shape::Line;
    engine::Ref<engine::ParticleSystem> shapedParticleSystem;
    // Particles per unit along lines and rings.
    float particlesPerUnit = 1.0f;
    // Lays the whole shape out in the frame of the call.
    bool spawnInstant = false;
    // Seconds for the whole shape where the time curve is 1.
    float spawnTime = 1.0f;
    // Play repeats the shape every loopTime seconds, until Stop.
    bool loop = false;
    float loopTime = 1.0f;
    float length = 10.0f;
    float width = 10.0f;
    float radius = 10.0f;
    // The sector's angle in degrees.
    float angle = 90.0f;
    // The first part of the line, or the inner rings, stay empty.
    float startLength = 0.0f;
    float startRadius = 0.0f;
    // Each position moves by up to this much on each axis, at random.
    engine::Vector3 randomPositionOffset;
    // A start velocity per particle, each axis at random between the two (in the object's axes when
    // startSpeedLocalSpace).
    bool overrideStartSpeed = false;
    bool startSpeedLocalSpace = false;
    engine::Vector3 startSpeedMin;
    engine::Vector3 startSpeedMax;
    // Leave out particles that a line from this object to them meets a collider of the mask on the way
    // (checkCollision; both ends of that line moved by collisionCheckOffset), or that have no collider of the mask
    // within 5 units below or above (checkForSurface).
    bool checkCollision = false;
    bool checkForSurface = false;
    int collisionMask = 0;
    engine::Vector3 collisionCheckOffset;
    // Size and wait factors by progress along the shape (0..1).
    engine::AnimationCurve particleSizeMultiplier = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve spawnTimeMultiplier = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // The editing tool's preview; nothing at run time.
    bool showGizmos = true;
    // Ring particles lean away from (or towards, for a negative amount) the centre by centerLeanAmount (0..1 of
    // a right angle, as a spherical blend) and are rolled by centerRotationY degrees, or at random.
    bool centerRotation = false;
    bool centerRandomYRotation = false;
    float centerRotationY = 0.0f;
    float centerLeanAmount = 0.0f;

    // The running repeat, while there is one.
    engine::RoutineHandle loopRoutine;

    // Emit once, or (with loop) start the repeat again from now.
    void Play();
    // Repeatedly Emit, then wait loopTime seconds, until stopped.
    engine::Routine PlayLoop();
    // Lays out the current shape once; shapes already under way go on.
    void Emit();
    // Ends the repeat (with loop); shapes already under way finish.
    void Stop();

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine LineRoutine(engine::Vector3 offset);
    engine::Routine RectangleRoutine();
    // The disc (Circle) or the sector (Cone) of rings.
    engine::Routine RingsRoutine(bool sector);
    // Resets the routine's record, plays the system and draws a first velocity.
    void Begin(engine::EmitParams& params);
    // One ring particle at the angle (90 is the forward axis) on the ring of that radius.
    void Ring(engine::EmitParams& params, float angleDegrees, float ringRadius, float progress, bool tilt);
    // Emits one particle at the record's (world) position unless a test leaves it out.
    void EmitPrepared(const engine::EmitParams& params);
    engine::Vector3 Jitter() const;
    engine::Vector3 DrawVelocity() const;
    float SizeFor(float progress) const;
    float StepWait(float progress, float delta) const;
};

}  // namespace CorvaneCore::Particles
