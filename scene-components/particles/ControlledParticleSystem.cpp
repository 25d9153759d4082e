/*
 * Controls one particle system and saves or restores it as a compact record. Playback calls go to
 * the system through ParticleSystemHelper and note the result in playState_, which PlayState
 * corrects when the system has ended by itself. GetState and SetState are mirror images: flags,
 * time, count and particles must be written and read in the same order and widths, since the
 * record holds no tags. Both pass particles through the one static buffer. The renderer and its
 * material collection are found when first asked for and dropped when another system is assigned.
 */
#include "scene-components/particles/ControlledParticleSystem.h"

#include <algorithm>
#include <string>

#include "core/reflection/InvokableMethodAttribute.h"
#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/utility/ErrorCheckUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/ControlledObject.h"
#include "scene-components/particles/ParticleSystemHelper.h"

namespace CorvaneCore::Identifiable {

using Utility::ParticleSystemHelper;
using Utility::PlayState;

// The contents belong to whichever GetState or SetState is running, so only one of them may use it
// at a time. Entries past that call's count are leftovers from earlier calls and must not be read.
std::vector<engine::Particle> ControlledParticleSystem::PARTICLE_BUFFER;

namespace {
// The widths of the particle count, by the system's maximum.
constexpr int BYTE_COUNT_LIMIT = 254;
// A maximum of 254 gives a one-byte count, 255 gives two bytes and 65,535 gives four. Changing
// either limit changes the record's layout, so writer and reader must share the same values.
constexpr int UINT16_COUNT_LIMIT = 65534;
}  // namespace

// A system set in scene data is kept; the lookup on the same object only fills an empty field.
void ControlledParticleSystem::Awake() {
    if (!particleSystem) particleSystem = GetComponent<engine::ParticleSystem>();
    // A system with playOnAwake starts without a call to Play, so the first state is taken from
    // that setting.
    playState_ = particleSystem && particleSystem->main.playOnAwake ? PlayState::Playing : PlayState::Stopped;
}

engine::ParticleSystemRenderer* ControlledParticleSystem::ParticleSystemRenderer() const {
    // The cached renderer is looked up again once it is empty or about to be destroyed. The cache
    // is mutable so that const callers such as ControlledEnabled can fill it.
    if ((!particleSystemRenderer_ || particleSystemRenderer_->IsDestroyRequested()) && particleSystem)
        particleSystemRenderer_ = particleSystem->GetComponent<engine::ParticleSystemRenderer>();
    return particleSystemRenderer_.Get();
}

bool ControlledParticleSystem::ControlledEnabled() const {
    const engine::ParticleSystemRenderer* renderer = ParticleSystemRenderer();
    return renderer && renderer->Enabled();
}

void ControlledParticleSystem::SetControlledEnabled(bool enabled) {
    if (engine::ParticleSystemRenderer* renderer = ParticleSystemRenderer()) renderer->SetEnabled(enabled);
}

Rendering::RendererMaterialCollection* ControlledParticleSystem::MaterialCollection() {
    // Without a renderer nothing is stored, so a later call tries again. The wrapper owns the
    // collection, and a pointer to it is good only until SystemChanged sees a different system.
    if (!materialCollection_)
        if (engine::ParticleSystemRenderer* renderer = ParticleSystemRenderer())
            materialCollection_ = std::make_unique<Rendering::RendererMaterialCollection>(renderer);
    return materialCollection_.get();
}

Utility::OnParticleCollisionEventForwarder* ControlledParticleSystem::OnParticleCollisionEventForwarder() {
    return particleCollision_.Forwarder(ForwarderHost());
}
Utility::OnParticleTriggerEventForwarder* ControlledParticleSystem::OnParticleTriggerEventForwarder() {
    return particleTrigger_.Forwarder(ForwarderHost());
}
void ControlledParticleSystem::AddOnParticleCollision(const Utility::OnParticleCollisionEventForwarder::Handler& h) {
    particleCollision_.Add(ForwarderHost(), h);
}
void ControlledParticleSystem::RemoveOnParticleCollision(const Utility::OnParticleCollisionEventForwarder::Handler& h) {
    particleCollision_.Remove(h);
}
void ControlledParticleSystem::AddOnParticleTrigger(const Utility::OnParticleTriggerEventForwarder::Handler& h) {
    particleTrigger_.Add(ForwarderHost(), h);
}
void ControlledParticleSystem::RemoveOnParticleTrigger(const Utility::OnParticleTriggerEventForwarder::Handler& h) {
    particleTrigger_.Remove(h);
}

bool ControlledParticleSystem::IsAlive() const {
    // The false here, as in the other helper calls, leaves child systems out.
    return ParticleSystemHelper::IsAliveNonAlloc(particleSystem.Get(), false);
}

// The correction goes one way, towards Stopped: a system started by other code while playState_ is
// Stopped still reads as Stopped. The corrected value is stored, so it stays even if other code
// restarts the system later.
PlayState ControlledParticleSystem::PlayState() const {
    // A state kept only from this wrapper's own calls would go on saying Playing for a system that has long ended,
    // and a record of it would then not bring the system back.
    if (playState_ != PlayState::Stopped && particleSystem && particleSystem->IsStopped())
        playState_ = PlayState::Stopped;
    return playState_;
}

void ControlledParticleSystem::Clear() { ParticleSystemHelper::ClearNonAlloc(particleSystem.Get(), false); }

void ControlledParticleSystem::Emit(int count) {
    if (particleSystem) particleSystem->Emit(count);
}

void ControlledParticleSystem::Pause() {
    ParticleSystemHelper::PauseNonAlloc(particleSystem.Get(), false);
    playState_ = PlayState::Paused;
}

void ControlledParticleSystem::Play() {
    ParticleSystemHelper::PlayNonAlloc(particleSystem.Get(), false);
    playState_ = PlayState::Playing;
}

void ControlledParticleSystem::Stop() {
    // StopEmitting leaves live particles in place, so for a while the state is Stopped while
    // IsAlive is still true. The record keeps the two apart for this reason.
    ParticleSystemHelper::StopNonAlloc(particleSystem.Get(), false, engine::ParticleSystemStopBehavior::StopEmitting);
    playState_ = PlayState::Stopped;
}

void ControlledParticleSystem::Simulate(float t, bool restart, bool fixedTimeStep) {
    ParticleSystemHelper::SimulateNonAlloc(particleSystem.Get(), t, false, restart, fixedTimeStep);
}

float ControlledParticleSystem::Time() const { return particleSystem ? particleSystem->Time() : 0.0f; }

void ControlledParticleSystem::SetTime(float seconds) {
    if (particleSystem) particleSystem->SetTime(seconds);
}

engine::Object* ControlledParticleSystem::ControlledObject() const { return particleSystem.Get(); }

// Runs after the field has been changed and gets the system it held before. Assigning the same
// system again keeps the caches; a different one must drop both, or the switch and materials would
// go on acting on the old system's renderer.
void ControlledParticleSystem::SystemChanged(engine::ParticleSystem* before) {
    if (particleSystem.Get() == before) return;
    particleSystemRenderer_.Reset();
    materialCollection_.reset();
}

void ControlledParticleSystem::AssignControlledObject(engine::Object* value) {
    // Taken before the assignment, since afterwards the field no longer tells which system it
    // held.
    engine::ParticleSystem* before = particleSystem.Get();
    ControlledObject::Assign(particleSystem, value);
    SystemChanged(before);
}

bool ControlledParticleSystem::SetControlledObject(engine::Object* value) {
    engine::ParticleSystem* before = particleSystem.Get();
    // A false result is passed on with the caches untouched.
    if (!ControlledObject::Set(particleSystem, value)) return false;
    SystemChanged(before);
    return true;
}

Utility::ErrorBuilder ControlledParticleSystem::ErrorCheck(Utility::ErrorBuilder builder) {
    return Utility::ErrorCheckUtility::AddToBuilderNotNull(std::move(builder), particleSystem);
}

// The width follows the maximum and not the count, because the reader has to know the width before
// it has the count. Ten particles in a system with a maximum of 1,000 therefore take two bytes.
void ControlledParticleSystem::WriteParticleCount(State::IWriter& writer, int count, int maxParticles) {
    if (maxParticles <= BYTE_COUNT_LIMIT) {
        writer.WriteByte(count);
    } else if (maxParticles <= UINT16_COUNT_LIMIT) {
        writer.WriteUInt16(count);
    } else {
        writer.Write(static_cast<int32_t>(count));
    }
}

int ControlledParticleSystem::ReadParticleCount(State::IReader& reader, int maxParticles) {
    // Must test the same limits in the same order as WriteParticleCount, or everything after the
    // count is read from the wrong place.
    if (maxParticles <= BYTE_COUNT_LIMIT) return reader.ReadByte();
    if (maxParticles <= UINT16_COUNT_LIMIT) return reader.ReadUInt16();
    return reader.ReadInt32();
}

void ControlledParticleSystem::WriteParticle(State::IWriter& writer, const engine::Particle& particle,
                                             ParticleProperty properties) {
    // The properties follow one another with nothing to mark them, so the order of these lines is
    // the format. Moving, adding or removing one needs the same change in ReadParticle.
    auto has = [properties](ParticleProperty p) { return ParticlePropertiesExtensions::Contains(properties, p); };
    if (has(ParticleProperty::StartSize3D)) writer.Write(particle.startSize3D);
    if (has(ParticleProperty::RandomSeed)) writer.Write(particle.randomSeed);
    if (has(ParticleProperty::StartColor)) writer.Write(particle.startColor);
    if (has(ParticleProperty::AngularVelocity3D)) writer.Write(particle.angularVelocity3D);
    if (has(ParticleProperty::AngularVelocity)) writer.Write(particle.AngularVelocity());
    if (has(ParticleProperty::Rotation3D)) writer.Write(particle.rotation3D);
    if (has(ParticleProperty::Rotation)) writer.Write(particle.Rotation());
    if (has(ParticleProperty::AxisOfRotation)) writer.Write(particle.axisOfRotation);
    if (has(ParticleProperty::StartSize)) writer.Write(particle.StartSize());
    if (has(ParticleProperty::StartLifetime)) writer.Write(particle.startLifetime);
    if (has(ParticleProperty::RemainingLifetime)) writer.Write(particle.remainingLifetime);
    if (has(ParticleProperty::Velocity)) writer.Write(particle.velocity);
    if (has(ParticleProperty::Position)) writer.Write(particle.position);
}

engine::Particle ControlledParticleSystem::ReadParticle(State::IReader& reader, ParticleProperty properties) {
    auto has = [properties](ParticleProperty p) { return ParticlePropertiesExtensions::Contains(properties, p); };
    engine::Particle p;
    // Cleared by hand so that a property missing from the mask comes back as zero whatever the
    // particle type starts with. A mask of Position alone, for example, gives a particle whose
    // startSize3D is zero.
    p.startSize3D = engine::Vector3::Zero();
    p.axisOfRotation = engine::Vector3::Zero();
    p.startColor = engine::Color32{};
    if (has(ParticleProperty::StartSize3D)) p.startSize3D = reader.ReadVector3();
    if (has(ParticleProperty::RandomSeed)) p.randomSeed = reader.ReadUInt32();
    if (has(ParticleProperty::StartColor)) p.startColor = reader.ReadColor32();
    if (has(ParticleProperty::AngularVelocity3D)) p.angularVelocity3D = reader.ReadVector3();
    // The single-value setters run after their 3D counterparts, so if the mask names both, the
    // single value has the last word on whatever they share.
    if (has(ParticleProperty::AngularVelocity)) p.SetAngularVelocity(reader.ReadSingle());
    if (has(ParticleProperty::Rotation3D)) p.rotation3D = reader.ReadVector3();
    if (has(ParticleProperty::Rotation)) p.SetRotation(reader.ReadSingle());
    if (has(ParticleProperty::AxisOfRotation)) p.axisOfRotation = reader.ReadVector3();
    if (has(ParticleProperty::StartSize)) p.SetStartSize(reader.ReadSingle());
    if (has(ParticleProperty::StartLifetime)) p.startLifetime = reader.ReadSingle();
    if (has(ParticleProperty::RemainingLifetime)) p.remainingLifetime = reader.ReadSingle();
    if (has(ParticleProperty::Velocity)) p.velocity = reader.ReadVector3();
    if (has(ParticleProperty::Position)) p.position = reader.ReadVector3();
    return p;
}

std::vector<engine::Particle>& ControlledParticleSystem::GetParticleBuffer(int count) {
    // A buffer of 100 stays at 100 for a count of 40 and grows to 150 for a count of 150; zero or
    // less leaves it alone. Growing can move the elements, so pointers into the buffer must be
    // taken after this call.
    if (count > 0 && PARTICLE_BUFFER.size() < static_cast<size_t>(count))
        PARTICLE_BUFFER.resize(static_cast<size_t>(count));
    return PARTICLE_BUFFER;
}

void ControlledParticleSystem::GetState(State::IWriter& writer) const {
    const Utility::PlayState state = PlayState();
    const bool alive = IsAlive();
    State::BooleanWriter flags(writer);
    // Stopped has no flag of its own: it is what remains when neither playing nor paused is set.
    flags.Write(state == PlayState::Playing);
    flags.Write(state == PlayState::Paused);
    flags.Write(alive);
    // The flags share one byte, which has to be finished before the time follows it.
    flags.Close();
    // The record ends here for OnOff or a system with nothing alive, and SetState reads no further
    // under the same conditions.
    if (stateMode == ControlledParticleSystemStateMode::OnOff || !alive) return;
    writer.Write(Time());
    if (stateMode != ControlledParticleSystemStateMode::StoreParticles) return;
    const int maxParticles = particleSystem->main.maxParticles;
    std::vector<engine::Particle>& buffer = GetParticleBuffer(particleSystem->ParticleCount());
    int count = particleSystem->GetParticles(buffer.data(), particleSystem->ParticleCount());
    // More live particles than the maximum (it was lowered since) would not fit the count's width; a system
    // cannot take back more than its maximum anyway.
    count = std::clamp(count, 0, std::max(maxParticles, 0));
    // With 300 live particles and a maximum since lowered to 200, 200 are written, with a one-byte
    // count.
    WriteParticleCount(writer, count, maxParticles);
    for (int i = 0; i < count; ++i) WriteParticle(writer, buffer[static_cast<size_t>(i)], storedParticleProperties);
}

// Calls the helper and not Play or Pause, leaving playState_ to SetState. Stopped needs no action
// because SetState has already stopped the system by then.
void ControlledParticleSystem::Enter(Utility::PlayState state) {
    if (state == PlayState::Playing) ParticleSystemHelper::PlayNonAlloc(particleSystem.Get(), false);
    if (state == PlayState::Paused) ParticleSystemHelper::PauseNonAlloc(particleSystem.Get(), false);
}

void ControlledParticleSystem::SetState(State::IReader& reader) {
    State::BooleanReader flags(reader);
    // Read in the order GetState writes them: playing, paused, alive.
    const bool playing = flags.Read();
    const bool paused = flags.Read();
    const bool alive = flags.Read();
    const Utility::PlayState state = playing ? PlayState::Playing : paused ? PlayState::Paused : PlayState::Stopped;
    engine::ParticleSystem* system = particleSystem.Get();

    if (stateMode == ControlledParticleSystemStateMode::OnOff) {
        // PlayState and not the bare field is compared, so a one-shot that has ended counts as
        // Stopped and a record of it playing starts it again.
        if (state == PlayState()) return;
        ParticleSystemHelper::StopNonAlloc(system, false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        // Simulating one full duration from a restart fills the system as if it had been running:
        // with a duration of 5, it gets five seconds of emission at once. A state recorded as
        // Stopped skips this, so its leftover particles are not brought back.
        if (state != PlayState::Stopped && alive && system)
            ParticleSystemHelper::SimulateNonAlloc(system, system->main.duration, false, true, true);
        Enter(state);
        playState_ = state;
        return;
    }

    // Done even when the recorded state equals the current one, because the time or the particles
    // may still differ. If nothing was alive, the system stays empty and a recorded Playing starts
    // from the beginning.
    ParticleSystemHelper::StopNonAlloc(system, false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (alive) {
        const float time = reader.ReadSingle();
        int count = 0;
        if (stateMode == ControlledParticleSystemStateMode::StoreParticles) {
            const int maxParticles = system ? system->main.maxParticles : 0;
            count = ReadParticleCount(reader, maxParticles);
            // The width alone does not bound the count: with a maximum of 100 the single byte
            // could still say 180, and the four-byte form can be negative. Without a system the
            // maximum is 0, so the count ends up 0.
            if (count < 0 || count > std::max(maxParticles, 0)) {
                // Not a record of a system like this one: its particles cannot even be told apart.
                engine::Logger::Error("Particle count " + std::to_string(count) + " is beyond the maximum of " +
                                      std::to_string(maxParticles) + "; no particles are restored.");
                count = 0;
            }
            std::vector<engine::Particle>& buffer = GetParticleBuffer(count);
            for (int i = 0; i < count; ++i)
                buffer[static_cast<size_t>(i)] = ReadParticle(reader, storedParticleProperties);
        }
        // Playing from a stop starts over at time 0, so a system that is to go on runs from a restart (at time 0,
        // paused) first, and gets its time after that.
        if (state != PlayState::Stopped) ParticleSystemHelper::SimulateNonAlloc(system, 0.0f, false, true, true);
        // A record that is Stopped but alive skips the restart above and still gets its time and
        // particles here.
        if (system) {
            system->SetTime(time);
            // Comes after the restart, which would otherwise wipe the restored particles. The
            // static buffer is the one filled by the loop above, and just its first count entries
            // are handed over.
            if (count > 0) system->SetParticles(PARTICLE_BUFFER.data(), count);
        }
    }
    Enter(state);
    // Set last and directly, since neither Enter nor the helper calls above touch it.
    playState_ = state;
}

void ControlledParticleSystem::RegisterType(engine::TypeRegistry& registry) {
    using Utility::InvokableMethodAttribute;
    registry.Enum<ControlledParticleSystemStateMode>("ControlledParticleSystemStateMode",
                                                     {{"OnOff", 0}, {"SimulateTime", 1}, {"StoreParticles", 2}});
    // Each property has a bit of its own, so a mask is the sum of its parts: StartColor and
    // Position together are 4 + 4096 = 4100. The numbers must match the enum, because the stored
    // mask decides what a particle's record contains.
    registry.Enum<ParticleProperty>("ParticleProperty", {{"None", 0},
                                                         {"StartSize3D", 1},
                                                         {"RandomSeed", 2},
                                                         {"StartColor", 4},
                                                         {"AngularVelocity3D", 8},
                                                         {"AngularVelocity", 16},
                                                         {"Rotation3D", 32},
                                                         {"Rotation", 64},
                                                         {"AxisOfRotation", 128},
                                                         {"StartSize", 256},
                                                         {"StartLifetime", 512},
                                                         {"RemainingLifetime", 1024},
                                                         {"Velocity", 2048},
                                                         {"Position", 4096}});
    // Just the four calls without arguments are published as methods; emitting, simulating and
    // setting the time stay reachable from code alone.
    registry.Register<ControlledParticleSystem, ControlledRenderer>("ControlledParticleSystem")
        .Field("stateMode", &ControlledParticleSystem::stateMode)
        .Field("storedParticleProperties", &ControlledParticleSystem::storedParticleProperties)
        .Field("particleSystem", &ControlledParticleSystem::particleSystem)
        .Method("Clear", &ControlledParticleSystem::Clear)
        .Attribute(InvokableMethodAttribute::KIND, "Clear", "Remove all particles in the particle system")
        .Method("Pause", &ControlledParticleSystem::Pause)
        .Attribute(InvokableMethodAttribute::KIND, "Pause",
                   "Pauses the system so no new particles are emitted and the existing particles are not updated")
        .Method("Play", &ControlledParticleSystem::Play)
        .Attribute(InvokableMethodAttribute::KIND, "Play", "Starts the particle system")
        .Method("Stop", &ControlledParticleSystem::Stop)
        .Attribute(InvokableMethodAttribute::KIND, "Stop", "Stops emitting particles");
}

}  // namespace CorvaneCore::Identifiable
