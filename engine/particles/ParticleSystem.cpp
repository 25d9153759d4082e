/*
 * Emits, moves, collides and retires the particles of one system, and keeps its play state. Step
 * is the heart: it integrates, tests collisions and trigger volumes, drops the dead, emits what is
 * due, advances the clock and only then calls handlers. It is driven by ParticleSimulation each
 * frame or by Simulate on demand. Births all go through EmitFromModules and MakeParticle, which
 * read the modules at the system's time and draw from one seeded generator. Code that changes
 * particles_ must also set boundsDirty_ and raise version_, so that cached bounds and anyone
 * watching the version notice.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/HandlerDispatch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/IParticleCollisionHandler.h"
#include "engine/particles/IParticleTriggerHandler.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

// A particle's own pick (0..1) for one use (`salt`), from its seed alone.
float SeedBlend(uint32_t seed, uint32_t salt) {
    // The salt is mixed in so that one seed gives unrelated picks for different uses. The result
    // depends on nothing else, so a particle keeps its pick from frame to frame without storing
    // it.
    uint32_t x = seed ^ (salt * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result stays
    // below 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

constexpr uint32_t SALT_START_FRAME = 1, SALT_FRAME_OVER_TIME = 2;

// How far off a surface a bounce puts a particle back, so its next path does not start inside it.
constexpr float SURFACE_GAP = 1.0e-3f;

}  // namespace

// With a start lifetime of 4 and 3 seconds left this gives 0.25. A start lifetime of zero or less
// counts as fully aged, which also avoids the division.
float Particle::NormalizedAge() const {
    if (startLifetime <= 0.0f) return 1.0f;
    return Mathf::Clamp01(1.0f - remainingLifetime / startLifetime);
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    // Find rather than Get, so that destroying a system does not add a simulation to the runtime.
    if (ParticleSimulation* simulation = ParticleSimulation::Find()) simulation->Remove(this);
}

bool ParticleSystem::IsLive() const {
    return awoken_ && !IsDestroyRequested() && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

void ParticleSystem::RunAwake() {
    if (awoken_) return;
    // Set before the rest, because IsLive below needs it and a nested call must return at once.
    awoken_ = true;
    ParticleSimulation::Get().Add(this);
    // What draws it: users expect a system to show as soon as it is added.
    if (GameObject* object = GetGameObject(); object && !object->GetComponent<ParticleSystemRenderer>())
        object->AddComponent<ParticleSystemRenderer>();
    // On an inactive object the system is awake but not playing; RunActivate starts it later.
    if (main.playOnAwake && IsLive()) PlayOne();
}

void ParticleSystem::RunActivate(bool active) {
    // The first activation is the awakening itself, and RunAwake already handles playOnAwake, so
    // nothing more is done here.
    if (!awoken_) {
        if (active) RunAwake();
        return;
    }
    // The particles go with the object; it starts afresh when it comes back.
    if (!active) {
        StopOne(ParticleSystemStopBehavior::StopEmittingAndClear);
    } else if (main.playOnAwake) {
        PlayOne();
    }
}

// The shared path of Play, Pause, Stop, Clear and Simulate, each of which hands in the work for a
// single system.
template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* s : GetComponentsInChildren<ParticleSystem>()) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlayOne(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PauseOne(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopOne(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.ClearOne(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    // Collision and trigger handlers called on the way may destroy systems.
    std::vector<Ref<ParticleSystem>> systems;
    // Gathers references first and simulates afterwards, so a system destroyed along the way is
    // skipped by the null test below.
    ForEach(withChildren, [&systems](ParticleSystem& s) { systems.emplace_back(&s); });
    for (const Ref<ParticleSystem>& s : systems)
        if (s) s->SimulateOne(t, restart, fixedTimeStep);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Remaining particles keep a stopped system alive. A playing one also counts while it has none
    // yet, until its duration is over.
    auto alive = [](const ParticleSystem& s) { return !s.particles_.empty() || (s.playing_ && !s.finished_); };
    if (!withChildren) return alive(*this);
    for (const ParticleSystem* s : GetComponentsInChildren<ParticleSystem>())
        if (alive(*s)) return true;
    return false;
}

void ParticleSystem::Seed() {
    // With a fixed seed each restart begins the same random sequence. The multiplication below
    // spreads neighbouring seeds far apart.
    const uint32_t seed = main.useAutoRandomSeed ? static_cast<uint32_t>(Random::Range(0, INT_MAX)) : main.randomSeed;
    // A xorshift generator must not start at 0.
    rng_ = seed * 2654435761u + 0x6D2B79F5u;
    if (rng_ == 0) rng_ = 1;
}

// One xorshift step on rng_. A state that is not zero never becomes zero, so the check in Seed is
// enough. Each call moves the sequence on, so adding or removing a draw changes the later picks of
// a fixed seed.
uint32_t ParticleSystem::NextBits() {
    uint32_t x = rng_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_ = x;
    return x;
}

float ParticleSystem::NextRandom() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

// Resets the clock and the generator but leaves living particles alone; SimulateOne clears them
// separately.
void ParticleSystem::Restart() {
    time_ = 0.0f;
    emitDebt_ = 0.0;
    finished_ = false;
    Seed();
}

void ParticleSystem::PlayOne() {
    // A paused system goes on from where it was, with its time and random state kept. That
    // includes one left paused by SimulateOne. A system already playing is left untouched, and a
    // stopped one restarts.
    if (paused_ && playing_) {
        paused_ = false;
        return;
    }
    paused_ = false;
    if (playing_) return;
    Restart();
    playing_ = true;
}

// Without the clear, particles already born live on, because Step still runs for a system that is
// not playing and merely emits nothing.
void ParticleSystem::StopOne(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    paused_ = false;
    finished_ = false;
    time_ = 0.0f;
    emitDebt_ = 0.0;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ClearOne();
}

void ParticleSystem::ClearOne() {
    if (particles_.empty()) return;
    particles_.clear();
    boundsDirty_ = true;
    ++version_;
}

void ParticleSystem::SimulateOne(float t, bool restart, bool fixedTimeStep) {
    // An endless time would never be done.
    if (!std::isfinite(t)) t = 0.0f;
    if (restart) {
        ClearOne();
        Restart();
    }
    // Step does nothing while paused, so the state is forced to playing for the run.
    playing_ = true;
    paused_ = false;
    Ref<ParticleSystem> self(this);
    if (t > 0.0f) {
        const float step = Time::FixedDeltaTime() > 0.0f ? Time::FixedDeltaTime() : 0.02f;
        if (fixedTimeStep) {
            float left = t;
            // The remainder below a thousandth of a step is rounding, not time.
            while (left > step * 1.0e-3f) {
                // With a step of 0.02, a time of 0.05 is run as 0.02, 0.02 and 0.01.
                const float dt = std::min(step, left);
                Step(dt);
                // A handler called by Step may have destroyed this system, so no member may be
                // touched after that.
                if (!self) return;
                left -= dt;
            }
        } else {
            Step(t);
            if (!self) return;
        }
    }
    // Holds the result still, so the frame's own Step does not move it on until Play is called.
    paused_ = true;
}

void ParticleSystem::SetTime(float seconds) {
    // With a duration of 5, asking for 7 gives 5 and asking for -1 gives 0. The particles are not
    // moved to match; only the clock changes.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, std::max(main.duration, 0.0f)) : 0.0f;
    finished_ = !main.looping && time_ >= main.duration && playing_;
}

void ParticleSystem::Emit(int count) { EmitFromModules(count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    const size_t first = particles_.size();
    EmitFromModules(count);
    // Overrides just the particles made by this call, which are the ones appended from first on;
    // there may be fewer than count when the system is full. The 3D size and rotation are applied
    // after the scalar ones and win if both are set. A position is used as given, without the
    // object's transform.
    for (size_t i = first; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (params.position) p.position = *params.position;
        if (params.velocity) p.velocity = *params.velocity;
        if (params.startSize) p.SetStartSize(*params.startSize);
        if (params.startSize3D) p.startSize3D = *params.startSize3D;
        if (params.rotation) p.SetRotation(*params.rotation);
        if (params.rotation3D) p.rotation3D = *params.rotation3D;
        if (params.angularVelocity3D) p.angularVelocity3D = *params.angularVelocity3D;
        if (params.axisOfRotation) p.axisOfRotation = *params.axisOfRotation;
        // Both values are set, so the particle starts at age 0.
        if (params.startLifetime) p.startLifetime = p.remainingLifetime = *params.startLifetime;
        if (params.startColor) p.startColor = *params.startColor;
        if (params.randomSeed) p.randomSeed = *params.randomSeed;
    }
}

void ParticleSystem::EmitFromModules(int count) {
    // With maxParticles at 100 and 97 alive, a request for 10 makes 3. If the limit was lowered
    // below the living count, room is negative and nothing is born, but nobody is removed either.
    const int room = std::max(main.maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const float normalizedTime = main.duration > 0.0f ? Mathf::Clamp01(time_ / main.duration) : 0.0f;
    particles_.reserve(particles_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) particles_.push_back(MakeParticle(normalizedTime));
    boundsDirty_ = true;
    ++version_;
}

// Builds the place and direction in the object's space, moves them to world space if needed, then
// draws the start values. The draws follow a fixed order, which a fixed seed relies on to repeat
// itself.
Particle ParticleSystem::MakeParticle(float normalizedTime) {
    Vector3 position, direction{0.0f, 0.0f, 1.0f};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Sphere: {
                const Vector3 at{NextRandom() * 2.0f - 1.0f, NextRandom() * 2.0f - 1.0f, NextRandom() * 2.0f - 1.0f};
                // Anywhere in the ball, flying outward: points outside the unit ball are pulled onto a shell of it.
                const float length = at.Magnitude();
                direction = length > 1.0e-5f ? at / length : Vector3(0.0f, 0.0f, 1.0f);
                // With a radius of 2, a draw of (0.5, 0, 0) starts at (1, 0, 0), while (1, 1, 0)
                // lies outside the unit ball and is pulled back to about (1.41, 1.41, 0).
                position = (length > 1.0f ? direction : at) * shape.radius;
                break;
            }
            case ParticleShapeType::Cone: {
                // A point on the base disc, leaning outward in proportion to its distance from the middle.
                const float a = NextRandom() * 2.0f * Mathf::PI, r = std::sqrt(NextRandom());
                // The square root in r spreads births evenly over the disc: the inner half of the
                // radius holds a quarter of the area, and r is below 0.5 for a quarter of the
                // draws.
                const float x = std::cos(a) * r, y = std::sin(a) * r;
                position = {x * shape.radius, y * shape.radius, 0.0f};
                // The angle stops short of 90 degrees, where the tangent has no bound. With an
                // angle of 25 a particle on the rim leans by 25 degrees, and one halfway out by
                // about 13.
                const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.9f) * Mathf::DEG_TO_RAD);
                direction = Vector3(x * spread, y * spread, 1.0f).Normalized();
                break;
            }
            case ParticleShapeType::Box:
                position = {(NextRandom() - 0.5f) * shape.boxSize.x, (NextRandom() - 0.5f) * shape.boxSize.y,
                            (NextRandom() - 0.5f) * shape.boxSize.z};
                break;
        }
    }
    // In local space the values stay as they are, since SimulationToWorld applies the transform
    // later. In world space they are fixed at birth, so particles do not follow the object
    // afterwards.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        if (const Transform* t = GetTransform()) {
            position = t->TransformPoint(position);
            direction = t->TransformDirection(direction);
        }
    }
    Particle p;
    p.position = position;
    p.velocity = direction * main.startSpeed.Evaluate(normalizedTime, NextRandom());
    p.startLifetime = p.remainingLifetime = main.startLifetime.Evaluate(normalizedTime, NextRandom());
    p.SetStartSize(main.startSize.Evaluate(normalizedTime, NextRandom()));
    p.startColor = main.startColor.Evaluate(NextRandom()).ToColor32();
    // Gives the particle its own seed, from which FrameOf later derives its picks without drawing
    // from the system's generator.
    p.randomSeed = NextBits();
    return p;
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    const int n = std::min(size, ParticleCount());
    std::copy_n(particles_.begin(), n, buffer);
    return n;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return ParticleCount();
}

void ParticleSystem::SetParticles(const Particle* buffer, int count) {
    count = std::clamp(count, 0, std::max(main.maxParticles, 0));
    // A null buffer empties the system. Otherwise the caller must supply at least count readable
    // particles; those beyond maxParticles are dropped.
    particles_.assign(buffer, buffer + (buffer ? count : 0));
    boundsDirty_ = true;
    ++version_;
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    const Transform* t = GetTransform();
    if (!t || main.simulationSpace == ParticleSimulationSpace::World) return Matrix4x4::Identity();
    return t->LocalToWorldMatrix();
}

// Gravity is turned into the object's space for local systems, so that particles fall the same way
// in the world however the object is turned. Velocity changes before position: at -10 gravity, a
// particle at rest moves by -0.1 in a step of 0.1.
void ParticleSystem::Integrate(float dt) {
    Vector3 gravity = Physics::Gravity() * main.gravityModifier;
    if (main.simulationSpace == ParticleSimulationSpace::Local)
        if (const Transform* t = GetTransform()) gravity = t->InverseTransformDirection(gravity);
    const Vector3 dv = gravity * dt;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += dv;
        p.position += p.velocity * dt;
        p.rotation3D += p.angularVelocity3D * dt;
    }
}

void ParticleSystem::Step(float dt) {
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (paused_ || !(dt > 0.0f)) return;
    const bool colliding = collision.enabled && !particles_.empty();
    const bool triggering = trigger.enabled && !trigger.colliders.empty() && !particles_.empty();
    // Records where each particle was before it moves. Collide and Triggers match these by index,
    // so nothing may be added to or removed from particles_ until both are done.
    if (colliding || triggering) {
        scratch_.resize(particles_.size());
        for (size_t i = 0; i < particles_.size(); ++i) scratch_[i] = particles_[i].position;
    }
    Integrate(dt);
    std::vector<Ref<GameObject>> struck;
    bool triggered = false;
    // Collisions go first, so the trigger volumes are tested against the place a bounce left the
    // particle in.
    if (colliding) Collide(scratch_, struck);
    if (triggering) triggered = Triggers(scratch_);
    // Order is kept, so a particle's index only changes when one before it dies.
    std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });

    // Births come after the movement, so new particles spend this step at their birthplace.
    if (IsEmitting() && emission.enabled) {
        const float normalizedTime = main.duration > 0.0f ? Mathf::Clamp01(time_ / main.duration) : 0.0f;
        // Takes one random draw in each emitting step, even for a constant rate, so the picks that
        // follow also depend on how many steps were run.
        const float rate = emission.rateOverTime.Evaluate(normalizedTime, NextRandom());
        if (std::isfinite(rate) && rate > 0.0f) emitDebt_ += static_cast<double>(rate) * dt;
        // Rounding of many small steps must not lose the particle due at the end of them.
        const double owed = std::floor(emitDebt_ + 1.0e-6);
        // At 10 per second and steps of 0.016 the debt grows by 0.16; the seventh step brings it
        // to 1.12, one particle is born and 0.12 carries over.
        if (owed >= 1.0) {
            // The rounding allowance above can take slightly more than was owed, and the debt must
            // not go negative.
            emitDebt_ = std::max(emitDebt_ - owed, 0.0);
            // A full system does not store up births for later.
            const int room = std::max(main.maxParticles - ParticleCount(), 0);
            // The limit is applied before the cast, so a huge debt cannot overflow the int.
            EmitFromModules(static_cast<int>(std::min(owed, static_cast<double>(room))));
        }
    }
    if (playing_ && !finished_) {
        time_ += dt;
        if (time_ >= main.duration) {
            if (main.looping && main.duration > 0.0f) {
                // Keeps the overshoot: with a duration of 5, a time of 5.02 becomes 0.02.
                time_ = std::fmod(time_, main.duration);
            } else {
                time_ = std::max(main.duration, 0.0f);
                finished_ = true;
            }
        }
    }
    // A system that has done its duration and whose last particle died has ended by itself.
    if (finished_ && particles_.empty()) {
        playing_ = false;
        finished_ = false;
        time_ = 0.0f;
    }
    boundsDirty_ = true;
    ++version_;

    if (struck.empty() && !triggered) return;
    // Handlers may destroy anything, this system included.
    Ref<ParticleSystem> self(this);
    // Handlers run last, when the system's state is complete, so they may call back into it. The
    // struck list is a local, which such calls cannot disturb.
    Ref<GameObject> own(GetGameObject());
    if (triggered)
        SendToHandlers<IParticleTriggerHandler>(own.Get(), [](IParticleTriggerHandler& h) { h.OnParticleTrigger(); });
    for (const Ref<GameObject>& other : struck) {
        if (!own || !self) return;
        if (!other) continue;
        SendToHandlers<IParticleCollisionHandler>(own.Get(), [&other](IParticleCollisionHandler& h) {
            if (other) h.OnParticleCollision(other.Get());
        });
        if (!own || !other) continue;
        SendToHandlers<IParticleCollisionHandler>(other.Get(), [&own](IParticleCollisionHandler& h) {
            if (own) h.OnParticleCollision(own.Get());
        });
    }
}

void ParticleSystem::Collide(const std::vector<Vector3>& before, std::vector<Ref<GameObject>>& struck) {
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = SimulationToWorld();
    // Needed only to bring results back into local space, and worked out once for all particles.
    const Matrix4x4 toSimulation = local ? toWorld.Inverse() : Matrix4x4::Identity();
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (!(p.remainingLifetime > 0.0f)) continue;
        const Vector3 from = local ? toWorld.MultiplyPoint3x4(before[i]) : before[i];
        const Vector3 to = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const Vector3 path = to - from;
        const float length = path.Magnitude();
        // A particle that did not move has no direction to cast along.
        if (!(length > 0.0f)) continue;
        RaycastHit hit;
        if (!Physics::Raycast(from, path / length, hit, length, collision.collidesWith,
                              QueryTriggerInteraction::Ignore))
            continue;
        // Across the surface the speed turns round, kept by `bounce`; `dampen` takes from all of it.
        const Vector3 v = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
        // The part of the velocity along the normal. For v = (3, -4, 0) on a floor facing up it is
        // (0, -4, 0); with bounce 0.5 and dampen 0.1 the result is (2.7, 1.8, 0).
        const Vector3 across = hit.normal * Vector3::Dot(v, hit.normal);
        const Vector3 bounced = ((v - across) - across * collision.bounce) * (1.0f - Mathf::Clamp01(collision.dampen));
        const Vector3 at = hit.point + hit.normal * SURFACE_GAP;
        p.position = local ? toSimulation.MultiplyPoint3x4(at) : at;
        p.velocity = local ? toSimulation.MultiplyVector(bounced) : bounced;
        // With a start lifetime of 5 and a loss of 0.2, a hit costs one second. A particle that
        // runs out here is removed by Step.
        p.remainingLifetime -= collision.lifetimeLoss * p.startLifetime;
        // The body's object is preferred, so several colliders on one rigidbody count as a single
        // struck object.
        GameObject* other = hit.rigidbody  ? hit.rigidbody->GetGameObject()
                            : hit.collider ? hit.collider->GetGameObject()
                                           : nullptr;
        if (other && std::find(struck.begin(), struck.end(), Ref<GameObject>(other)) == struck.end())
            struck.emplace_back(other);
    }
}

bool ParticleSystem::Triggers(const std::vector<Vector3>& before) {
    std::vector<const Collider*> volumes;
    for (const Ref<Collider>& c : trigger.colliders)
        if (c && c->IsLive()) volumes.push_back(c.Get());
    // With no live collider no action is taken, not even the one for outside.
    if (volumes.empty()) return false;
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = SimulationToWorld();
    auto inside = [&volumes](const Vector3& world) {
        for (const Collider* c : volumes)
            if (c->ContainsPoint(world)) return true;
        return false;
    };
    bool callback = false;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        const bool was = inside(local ? toWorld.MultiplyPoint3x4(before[i]) : before[i]);
        const bool is = inside(local ? toWorld.MultiplyPoint3x4(p.position) : p.position);
        // The volumes count as one region, so passing straight from one into another is inside,
        // not an exit and an enter. Only the two ends of the path are tested.
        const ParticleOverlapAction action =
            is ? (was ? trigger.inside : trigger.enter) : (was ? trigger.exit : trigger.outside);
        // Marks the particle only; Step removes it once both passes are over.
        if (action == ParticleOverlapAction::Kill) p.remainingLifetime = 0.0f;
        if (action == ParticleOverlapAction::Callback) callback = true;
    }
    return callback;
}

Bounds ParticleSystem::ParticleBounds() const {
    // The bounds are in simulation space and are rebuilt only after a change.
    if (!boundsDirty_) return bounds_;
    boundsDirty_ = false;
    if (particles_.empty()) {
        bounds_ = Bounds();
        return bounds_;
    }
    Vector3 low = particles_[0].position, high = low;
    float size = 0.0f;
    for (const Particle& p : particles_) {
        low = Vector3::Min(low, p.position);
        high = Vector3::Max(high, p.position);
        size = std::max({size, std::fabs(p.startSize3D.x), std::fabs(p.startSize3D.y)});
    }
    // A quad turned about its middle reaches out to half its diagonal.
    const float reach = size * 0.7072f;
    bounds_.center = (low + high) * 0.5f;
    bounds_.extents = (high - low) * 0.5f + Vector3(reach, reach, reach);
    return bounds_;
}

int ParticleSystem::FrameOf(const Particle& p) const {
    const ParticleTextureSheetModule& sheet = textureSheetAnimation;
    const int frames = std::max(sheet.numTilesX, 1) * std::max(sheet.numTilesY, 1);
    if (!sheet.enabled || frames == 1) return 0;
    const float age = p.NormalizedAge();
    const float at = sheet.startFrame.Evaluate(0.0f, SeedBlend(p.randomSeed, SALT_START_FRAME)) +
                     sheet.frameOverTime.Evaluate(age, SeedBlend(p.randomSeed, SALT_FRAME_OVER_TIME)) *
                         static_cast<float>(frames * std::max(sheet.cycleCount, 1));
    // On a 4 x 2 sheet, start frame 6 plus half of one cycle gives 10, which wraps to frame 2. The
    // remainder of a negative value is negative, so -1 is lifted to 7 below.
    const int frame = static_cast<int>(std::floor(at)) % frames;
    return frame < 0 ? frame + frames : frame;
}

void ParticleSystem::RegisterType(TypeRegistry& registry) {
    // Registers only the modules; the play state and the living particles are not among the
    // fields.
    registry.Register<ParticleSystem, Component>("ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("textureSheetAnimation", &ParticleSystem::textureSheetAnimation)
        .Field("collision", &ParticleSystem::collision)
        .Field("trigger", &ParticleSystem::trigger);
}

}  // namespace engine
