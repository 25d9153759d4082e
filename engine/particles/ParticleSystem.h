#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleModules.h"

namespace engine {

class GameObject;
class TypeRegistry;

enum class ParticleSystemStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

// Particles born on a shape, flying, turning and falling for their lifetime, drawn as camera-facing quads by the
// ParticleSystemRenderer on the same object (one is added when the object has none). The engine steps every
// live system once a frame, after the after-frame calls, on the scaled clock (the unscaled one when the main
// settings ask).
//
// A system is playing (it emits, until its duration ends when it does not loop), paused (nothing moves) or
// stopped (no emission; the particles left go on to the end of their lives). The operations that take
// `withChildren` act on the systems of the object's active children too.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleTextureSheetModule textureSheetAnimation;
    ParticleCollisionModule collision;
    ParticleTriggerModule trigger;

    // From a stop: starts at time 0 (with a new seed unless the seed is fixed); from a pause: goes on.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every particle; the play state stays as it is.
    void Clear(bool withChildren = true);
    // Moves the system on by `t` seconds at once and leaves it paused there: from time 0 with no particles
    // (and its seed set again) when `restart`, in fixed steps of the physics step when `fixedTimeStep` (else
    // one step of t).
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Particles are left, or it is playing and will emit more.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_; }
    bool IsEmitting() const { return playing_ && !finished_; }

    // Makes `count` particles now, whatever the play state (up to the maximum).
    void Emit(int count);
    // The same with the record's values in place of the system's own picks.
    void Emit(const EmitParams& params, int count);

    // Seconds into the duration.
    float Time() const { return time_; }
    void SetTime(float seconds);
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Copies up to `size` live particles into the buffer; returns how many.
    int GetParticles(Particle* buffer, int size) const;
    int GetParticles(std::vector<Particle>& out) const;
    // Makes the first `count` (up to the maximum) of the buffer the live particles; one whose remaining lifetime
    // is not above 0 goes at the next step.
    void SetParticles(const Particle* buffer, int count);
    void SetParticles(const std::vector<Particle>& particles) {
        SetParticles(particles.data(), static_cast<int>(particles.size()));
    }
    const std::vector<Particle>& Particles() const { return particles_; }

    // One step of `dt` seconds of this system alone (the engine calls it every frame).
    void Step(float dt);
    // The box around the particles in simulation space (their sizes included); empty without particles.
    Bounds ParticleBounds() const;
    // Simulation space to world space.
    Matrix4x4 SimulationToWorld() const;
    // Changes with every change of the particles, so their quads are made again only when needed.
    uint64_t Version() const { return version_; }
    // The texture-sheet frame a particle shows now.
    int FrameOf(const Particle& p) const;

    static void RegisterType(TypeRegistry& registry);

    bool IsLive() const;

protected:
    void RunAwake() override;
    void RunActivate(bool active) override;

private:
    void PlayOne();
    void PauseOne() { paused_ = true; }
    void StopOne(ParticleSystemStopBehavior behavior);
    void ClearOne();
    void SimulateOne(float t, bool restart, bool fixedTimeStep);
    void Restart();
    void Seed();
    template <class F>
    void ForEach(bool withChildren, F&& f);
    Particle MakeParticle(float normalizedTime);
    void EmitFromModules(int count);
    void Integrate(float dt);
    // Bounces the particles whose path from `before` crossed a collider; adds what they struck.
    void Collide(const std::vector<Vector3>& before, std::vector<Ref<GameObject>>& struck);
    // Applies the trigger actions; true when a particle met a Callback.
    bool Triggers(const std::vector<Vector3>& before);
    uint32_t NextBits();
    float NextRandom();

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    double emitDebt_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool awoken_ = false;
    uint32_t rng_ = 1;
    uint64_t version_ = 1;
    mutable bool boundsDirty_ = true;
    mutable Bounds bounds_;
    std::vector<Vector3> scratch_;
};

}  // namespace engine
