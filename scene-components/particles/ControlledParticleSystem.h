#pragma once

#include <memory>
#include <vector>

#include "core/utility/PlayState.h"
#include "engine/particles/Particle.h"
#include "scene-components/forwarders/particles/OnParticleCollisionEventForwarder.h"
#include "scene-components/forwarders/particles/OnParticleTriggerEventForwarder.h"
#include "scene-components/particles/ParticleProperty.h"
#include "scene-components/rendering/ControlledRenderer.h"
#include "scene-components/rendering/RendererMaterialCollection.h"

namespace engine {
class ParticleSystem;
class ParticleSystemRenderer;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// Wraps a particle system (acting on it alone, never on its children): play, pause, stop and clear, published as
// "Play", "Pause", "Stop" and "Clear" for the invoke-method track; emitting and simulating; the particle collision
// and trigger callbacks as events; the renderer's switch and materials.
//
// PlayState is what this wrapper last made of the system, except that a system that has stopped by itself (a
// one-shot whose last particle died, or one whose object was switched off) reads as Stopped.
//
// Record, by stateMode (a reader must have the writer's stateMode, storedParticleProperties and maximum particle
// count): three flags (one byte): f0 playing, f1 paused, f2 alive; with SimulateTime or StoreParticles and f2 the
// system's time (float); with StoreParticles and f2 then the live particle count (one byte for a maximum of up to
// 254 particles, two up to 65,534, else four) and each particle's stored properties.
//
// Reading: OnOff changes nothing when the recorded state is the one the system is in; otherwise the system is
// stopped and cleared, filled by simulating its whole duration when it is to play or pause and was alive, then
// played or paused. SimulateTime and StoreParticles stop and clear it, put back the time (and the particles), then
// play or pause it.
class ControlledParticleSystem : public ControlledRenderer {
public:
    // One buffer for every wrapper's particles, grown when needed, never shrunk.
    static std::vector<engine::Particle> PARTICLE_BUFFER;

    ControlledParticleSystemStateMode stateMode = ControlledParticleSystemStateMode::OnOff;
    ParticleProperty storedParticleProperties = ParticleProperty::None;
    // Scene data; left empty, the particle system on the same object.
    engine::Ref<engine::ParticleSystem> particleSystem;

    // The system's renderer, found on the system's object on first use.
    engine::ParticleSystemRenderer* ParticleSystemRenderer() const;
    // The renderer's switch.
    bool ControlledEnabled() const override;
    void SetControlledEnabled(bool enabled) override;

    Rendering::IMaterialCollection* Materials() override { return MaterialCollection(); }
    // Made over the renderer on first use; null without one.
    Rendering::RendererMaterialCollection* MaterialCollection();

    Utility::OnParticleCollisionEventForwarder* OnParticleCollisionEventForwarder();
    Utility::OnParticleTriggerEventForwarder* OnParticleTriggerEventForwarder();
    void AddOnParticleCollision(const Utility::OnParticleCollisionEventForwarder::Handler& handler);
    void RemoveOnParticleCollision(const Utility::OnParticleCollisionEventForwarder::Handler& handler);
    void AddOnParticleTrigger(const Utility::OnParticleTriggerEventForwarder::Handler& handler);
    void RemoveOnParticleTrigger(const Utility::OnParticleTriggerEventForwarder::Handler& handler);

    // Particles are left, or it plays and will emit more.
    bool IsAlive() const;
    Utility::PlayState PlayState() const;
    // Removes every particle; the play state stays.
    void Clear();
    void Emit(int count);
    void Pause();
    void Play();
    // Stops emitting; the live particles finish their lives.
    void Stop();
    void Simulate(float t, bool restart, bool fixedTimeStep);
    float Time() const;
    void SetTime(float seconds);

    engine::Object* ControlledObject() const override;
    // Stores a particle system, clears the field for anything else.
    void AssignControlledObject(engine::Object* value) override;
    bool SetControlledObject(engine::Object* value) override;

    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;
    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override;

    void Awake() override;

    // The record's pieces.
    static void WriteParticleCount(State::IWriter& writer, int count, int maxParticles);
    static int ReadParticleCount(State::IReader& reader, int maxParticles);
    static void WriteParticle(State::IWriter& writer, const engine::Particle& particle, ParticleProperty properties);
    // Starts from an all-zero particle and sets what the mask names.
    static engine::Particle ReadParticle(State::IReader& reader, ParticleProperty properties);
    // PARTICLE_BUFFER, at least `count` long.
    static std::vector<engine::Particle>& GetParticleBuffer(int count);

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void SystemChanged(engine::ParticleSystem* before);
    // Plays or pauses the system as the state says (nothing for Stopped).
    void Enter(Utility::PlayState state);

    mutable engine::Ref<engine::ParticleSystemRenderer> particleSystemRenderer_;
    std::unique_ptr<Rendering::RendererMaterialCollection> materialCollection_;
    Utility::ForwardedEvent<Utility::OnParticleCollisionEventForwarder> particleCollision_;
    Utility::ForwardedEvent<Utility::OnParticleTriggerEventForwarder> particleTrigger_;
    mutable Utility::PlayState playState_ = Utility::PlayState::Stopped;
};

}  // namespace CorvaneCore::Identifiable
