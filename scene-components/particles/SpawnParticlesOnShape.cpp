/*
 * Turns the shape settings into single-particle emissions spread over frames. Play reaches Emit
 * directly or through the repeating routine, and Emit starts a routine for the chosen shape. That
 * routine fills a record with world-space position, size and velocity, and EmitPrepared tests,
 * converts and emits it, so a record must be complete before that call. A rectangle is a set of
 * line routines side by side, while disc and sector share one ring routine. Each line or ring
 * routine owns its record and its Pacing, so layouts that overlap share only the component's
 * fields and the particle system.
 */
#include "scene-components/particles/SpawnParticlesOnShape.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/particles/SpawnOnShapeHelpers.h"

namespace CorvaneCore::Particles {

namespace {

using engine::Mathf;
using engine::Vector3;

constexpr float TAU = 6.2831855f;
// The ground test looks from this far above the particle, over twice the distance.
constexpr float SURFACE_CHECK_HEIGHT = 5.0f;
constexpr float SURFACE_CHECK_LENGTH = 10.0f;

// A count from a float, towards zero, without undefined behaviour for values out of range or not a number.
int Truncate(float value) { return Mathf::ToIntSaturated(std::trunc(value)); }
// Drops the sign as well, so a negative width or radius still gives a count: -2.7 becomes 2.
int TruncateAbs(float value) { return Truncate(std::fabs(value)); }

}  // namespace

std::optional<float> SpawnParticlesOnShape::Pacing::Next(float wait, float frameTime) {
    if (instant_) return std::nullopt;
    // With a frame of 0.016 s and waits of 0.005 s, the sums 0.005, 0.010 and 0.015 fit and the
    // next steps run at once; the fourth reaches 0.020, which is returned whole, and the sum
    // restarts at zero. A sum exactly equal to the frame time still fits.
    if (sum_ + wait > frameTime) {
        const float total = sum_ + wait;
        sum_ = 0.0f;
        return total;
    }
    sum_ += wait;
    return std::nullopt;
}

void SpawnParticlesOnShape::Play() {
    if (!loop) {
        Emit();
        return;
    }
    // The old repeat has to end before the handle is overwritten, or two repeats would run and
    // Stop could reach only the newer one.
    if (loopRoutine.IsRunning()) StopCoroutine(loopRoutine);
    loopRoutine = StartCoroutine(PlayLoop());
}

engine::Routine SpawnParticlesOnShape::PlayLoop() {
    for (;;) {
        Emit();
        // Emit only starts the shape's routine, so this wait counts from the start of a layout,
        // not its end. A loopTime shorter than spawnTime therefore lets layouts overlap. The field
        // is read again on each pass, so a change applies from the next wait.
        co_await engine::WaitForSeconds{loopTime};
    }
}

// The handles of the started routines are not kept, which is why a layout under way cannot be
// cancelled from here.
void SpawnParticlesOnShape::Emit() {
    switch (shape) {
        case Shape::Line: StartCoroutine(LineRoutine(Vector3::Zero())); break;
        case Shape::Rectangle: StartCoroutine(RectangleRoutine()); break;
        case Shape::Circle: StartCoroutine(RingsRoutine(false)); break;
        case Shape::Cone: StartCoroutine(RingsRoutine(true)); break;
    }
}

void SpawnParticlesOnShape::Stop() {
    if (!loop || !loopRoutine.IsRunning()) return;
    StopCoroutine(loopRoutine);
    loopRoutine = engine::RoutineHandle();
}

// The three axes are drawn independently. Callers add the result after the move to world space, so
// the scatter follows the world axes and does not turn with the object.
Vector3 SpawnParticlesOnShape::Jitter() const {
    const Vector3& o = randomPositionOffset;
    return {engine::Random::Range(-o.x, o.x), engine::Random::Range(-o.y, o.y), engine::Random::Range(-o.z, o.z)};
}

Vector3 SpawnParticlesOnShape::DrawVelocity() const {
    const Vector3 v{engine::Random::Range(startSpeedMin.x, startSpeedMax.x),
                    engine::Random::Range(startSpeedMin.y, startSpeedMax.y),
                    engine::Random::Range(startSpeedMin.z, startSpeedMax.z)};
    // The record carries world-space velocities, so a draw made in the object's axes is turned
    // into world axes here.
    return startSpeedLocalSpace ? GetTransform()->TransformDirection(v) : v;
}

float SpawnParticlesOnShape::SizeFor(float progress) const {
    const engine::ParticleSystem* system = shapedParticleSystem.Get();
    const float start = system ? system->main.startSize.Evaluate(0.0f, engine::Random::Value()) : 1.0f;
    return start * particleSizeMultiplier.Evaluate(progress);
}

// delta is one step's share of the shape. With spawnTime 2, ten steps (delta 0.1) and a curve of
// 1, each step waits 0.2 s, which adds up to 2 s.
float SpawnParticlesOnShape::StepWait(float progress, float delta) const {
    return spawnTime * spawnTimeMultiplier.Evaluate(progress) * delta;
}

void SpawnParticlesOnShape::Begin(engine::EmitParams& params) {
    params.Reset();
    if (engine::ParticleSystem* system = shapedParticleSystem.Get()) system->Play();
    if (overrideStartSpeed) params.velocity = DrawVelocity();
}

void SpawnParticlesOnShape::EmitPrepared(const engine::EmitParams& params) {
    engine::ParticleSystem* system = shapedParticleSystem.Get();
    // A record without a position is dropped, as both the tests and the conversion need one.
    if (!system || !params.position) return;
    const Vector3 world = *params.position;
    // The ray starts 5 units above the particle and runs 10 down, so ground slightly above the
    // particle counts as well as ground below it.
    if (checkForSurface && !VFX::SpawnOnShapeHelpers::CheckForSurface(world + Vector3::Up() * SURFACE_CHECK_HEIGHT,
                                                                      SURFACE_CHECK_LENGTH, collisionMask))
        return;
    if (checkCollision) {
        const Vector3 from = GetTransform()->Position() + collisionCheckOffset;
        // The offset is on both ends and cancels out in the direction: it shifts the ray sideways
        // or upwards without turning it.
        const Vector3 along = world + collisionCheckOffset - from;
        const float distance = along.Magnitude();
        // A particle exactly at the object's position has no direction to test; the distance check
        // skips the ray and avoids dividing by zero.
        if (distance > 0.0f && engine::Physics::Raycast(from, along / distance, distance, collisionMask)) return;
    }
    if (system->main.simulationSpace == engine::ParticleSimulationSpace::World) {
        system->Emit(params, 1);
        return;
    }
    const engine::Matrix4x4 toSimulation = system->SimulationToWorld().Inverse();
    // Works on a copy, because the caller reuses its record for the next particle and expects it
    // to stay in world space.
    engine::EmitParams local = params;
    local.position = toSimulation.MultiplyPoint3x4(world);
    // Unlike the position, a velocity is a direction with a length, so it must not pick up the
    // translation of the matrix.
    if (params.velocity) local.velocity = toSimulation.MultiplyVector(*params.velocity);
    system->Emit(local, 1);
}

engine::Routine SpawnParticlesOnShape::LineRoutine(Vector3 offset) {
    engine::EmitParams params;
    Begin(params);
    // The sign is kept here, so a negative length gives a negative count and skips the loop below.
    const int n = Truncate(length * particlesPerUnit);
    const engine::Transform* t = GetTransform();
    // Both ends are fixed when the routine starts, so a line laid out over several frames stays
    // put even if the object moves meanwhile.
    const Vector3 origin = t->Position() + offset;
    const Vector3 target = t->Position() + t->Forward() * length + offset;
    Pacing pacing(spawnInstant);
    // A length or density of zero or below has no steps, only the end particle (counting up towards a target
    // behind the start would never arrive).
    if (n > 0) {
        const float delta = 1.0f / static_cast<float>(n);
        // With length 10, density 1 and startLength 3, k runs from 3 to 9 and the end particle
        // follows, eight in all. A startLength beyond the line leaves only the end particle.
        for (int k = Truncate(particlesPerUnit * startLength); k < n; ++k) {
            const float p = static_cast<float>(k) / static_cast<float>(n);
            params.position = origin + (target - origin) * Mathf::Clamp01(p) + Jitter();
            params.startSize = SizeFor(p);
            if (overrideStartSpeed) params.velocity = DrawVelocity();
            EmitPrepared(params);
            if (auto wait = pacing.Next(StepWait(p, delta), engine::Time::DeltaTime()))
                co_await engine::WaitForSeconds{*wait};
        }
    }
    params.position = target + Jitter();
    if (overrideStartSpeed) params.velocity = DrawVelocity();
    EmitPrepared(params);
    co_await engine::WaitForNextFrame{};
}

engine::Routine SpawnParticlesOnShape::RectangleRoutine() {
    const int n = TruncateAbs(width * particlesPerUnit);
    // The right edge is rounded to a whole unit (halves to even), the left one is not.
    const float right = Mathf::Round(width / 2.0f);
    const engine::Transform* t = GetTransform();
    // Subtracting the position leaves just the sideways offset, with the object's rotation and
    // scale applied; LineRoutine adds the position back.
    const Vector3 a = t->TransformPoint({right, 0.0f, 0.0f}) - t->Position();
    const Vector3 b = t->TransformPoint({-width / 2.0f, 0.0f, 0.0f}) - t->Position();
    // This line closes the side that the loop stops short of. For width 10 it lies at -5, and the
    // loop, at density 1, places ten more from 5 down to -4.
    StartCoroutine(LineRoutine(a * -1.0f));
    // The lines run as parallel routines, each pacing itself over spawnTime, so the rectangle
    // grows forwards as a whole. With n at 0 the division is never reached.
    for (int k = 0; k < n; ++k)
        StartCoroutine(LineRoutine(a + (b - a) * Mathf::Clamp01(static_cast<float>(k) / static_cast<float>(n))));
    // The only co_await in this body, and what makes the function a coroutine.
    co_await engine::WaitForNextFrame{};
}

void SpawnParticlesOnShape::Ring(engine::EmitParams& params, float angleDegrees, float ringRadius, float progress,
                                 bool tilt) {
    const float c = std::cos(angleDegrees * Mathf::DEG_TO_RAD);
    const float s = std::sin(angleDegrees * Mathf::DEG_TO_RAD);
    params.position = GetTransform()->TransformPoint({c * ringRadius, 0.0f, s * ringRadius}) + Jitter();
    params.startSize = SizeFor(progress);
    if (tilt && centerRotation) {
        const Vector3 lean = centerLeanAmount > 0.0f ? Vector3(c, 0.0f, s) : Vector3(-c, 0.0f, -s);
        // Blends from straight up to the outward or inward direction: an amount of 0.5 leans the
        // particle 45 degrees.
        const Vector3 axis = Vector3::Slerp(Vector3::Up(), lean, std::fabs(centerLeanAmount));
        const float roll = centerRandomYRotation ? engine::Random::Range(0.0f, 360.0f) : centerRotationY;
        // The roll is the right-hand factor, so it applies first, about the particle's own forward
        // axis, and the look rotation then points that axis along the lean.
        const engine::Quaternion rotation = engine::Quaternion::LookRotation(axis, Vector3::Up()) *
                                            engine::Quaternion::AngleAxis(roll, Vector3::Forward());
        params.rotation3D = rotation.EulerAngles();
        params.axisOfRotation = axis;
    }
    if (overrideStartSpeed) params.velocity = DrawVelocity();
    EmitPrepared(params);
}

engine::Routine SpawnParticlesOnShape::RingsRoutine(bool sector) {
    engine::EmitParams params;
    Begin(params);
    const int rings = TruncateAbs(radius * particlesPerUnit);
    const int skipped = TruncateAbs(startRadius * particlesPerUnit);
    // Without a ring there is no step to spread over the time.
    const float delta = rings > 0 ? 1.0f / static_cast<float>(rings) : 0.0f;
    // A negative radius keeps its sign here, so ring radii turn negative and a sector opens behind
    // the object.
    const float step = rings > 0 ? radius / static_cast<float>(rings) : 0.0f;
    Pacing pacing(spawnInstant);
    int first = skipped;
    // Ring 0 would have radius zero, so the centre is a single particle and the rings start at 1.
    // A startRadius that covers at least one step leaves the centre out.
    if (skipped == 0) {
        params.position = GetTransform()->Position() + Jitter();
        params.startSize = SizeFor(0.0f);
        if (overrideStartSpeed) params.velocity = DrawVelocity();
        EmitPrepared(params);
        first = 1;
    }
    // Waits for the centre's step even when it was left empty. For ten rings this wait and those
    // of rings 1 to 9 make ten steps of 0.1, the whole spawnTime.
    if (auto wait = pacing.Next(StepWait(0.0f, delta), engine::Time::DeltaTime()))
        co_await engine::WaitForSeconds{*wait};
    // The ring at the full radius is not laid out.
    for (int i = first; i < rings; ++i) {
        const float ringRadius = step * static_cast<float>(i);
        const float progress = static_cast<float>(i) / static_cast<float>(rings);
        const float arc = sector ? angle / 360.0f : 1.0f;
        // Arc length times density. A full ring of radius 1 at density 1 gives 6.28, so 6
        // particles 60 degrees apart; a 90 degree sector at radius 4 also gives 6, so 7 particles
        // 15 degrees apart, from 45 to 135.
        const int m = TruncateAbs(particlesPerUnit * arc * ringRadius * TAU);
        if (!sector) {
            // Stops before m because 360 degrees would land on the first particle again.
            for (int k = 0; k < m; ++k)
                Ring(params, 90.0f + static_cast<float>(k) * 360.0f / static_cast<float>(m), ringRadius, progress,
                     true);
        } else if (m == 0) {
            // Too short an arc for two particles: one, on the forward axis, untilted.
            Ring(params, 90.0f, ringRadius, progress, false);
        } else {
            // Both edges of the sector get a particle.
            for (int k = 0; k <= m; ++k)
                Ring(params, 90.0f - angle / 2.0f + static_cast<float>(k) * angle / static_cast<float>(m), ringRadius,
                     progress, true);
        }
        // One wait per ring, not per particle, so a ring appears all at once.
        if (auto wait = pacing.Next(StepWait(progress, delta), engine::Time::DeltaTime()))
            co_await engine::WaitForSeconds{*wait};
    }
    co_await engine::WaitForNextFrame{};
}

// The enum numbers must match Shape. loopRoutine is left out because it is run-time state, not a
// setting.
void SpawnParticlesOnShape::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<Shape>("SpawnParticlesOnShape.Shape", {{"Line", 0}, {"Rectangle", 1}, {"Circle", 2}, {"Cone", 3}});
    registry.Register<SpawnParticlesOnShape, engine::Behaviour>("SpawnParticlesOnShape")
        .Field("shape", &SpawnParticlesOnShape::shape)
        .Field("shapedParticleSystem", &SpawnParticlesOnShape::shapedParticleSystem)
        .Field("particlesPerUnit", &SpawnParticlesOnShape::particlesPerUnit)
        .Field("spawnInstant", &SpawnParticlesOnShape::spawnInstant)
        .Field("spawnTime", &SpawnParticlesOnShape::spawnTime)
        .Field("loop", &SpawnParticlesOnShape::loop)
        .Field("loopTime", &SpawnParticlesOnShape::loopTime)
        .Field("length", &SpawnParticlesOnShape::length)
        .Field("width", &SpawnParticlesOnShape::width)
        .Field("radius", &SpawnParticlesOnShape::radius)
        .Field("angle", &SpawnParticlesOnShape::angle)
        .Field("startLength", &SpawnParticlesOnShape::startLength)
        .Field("startRadius", &SpawnParticlesOnShape::startRadius)
        .Field("randomPositionOffset", &SpawnParticlesOnShape::randomPositionOffset)
        .Field("overrideStartSpeed", &SpawnParticlesOnShape::overrideStartSpeed)
        .Field("startSpeedLocalSpace", &SpawnParticlesOnShape::startSpeedLocalSpace)
        .Field("startSpeedMin", &SpawnParticlesOnShape::startSpeedMin)
        .Field("startSpeedMax", &SpawnParticlesOnShape::startSpeedMax)
        .Field("checkCollision", &SpawnParticlesOnShape::checkCollision)
        .Field("checkForSurface", &SpawnParticlesOnShape::checkForSurface)
        .Field("collisionMask", &SpawnParticlesOnShape::collisionMask)
        .Field("collisionCheckOffset", &SpawnParticlesOnShape::collisionCheckOffset)
        .Field("particleSizeMultiplier", &SpawnParticlesOnShape::particleSizeMultiplier)
        .Field("spawnTimeMultiplier", &SpawnParticlesOnShape::spawnTimeMultiplier)
        .Field("showGizmos", &SpawnParticlesOnShape::showGizmos)
        .Field("centerRotation", &SpawnParticlesOnShape::centerRotation)
        .Field("centerRandomYRotation", &SpawnParticlesOnShape::centerRandomYRotation)
        .Field("centerRotationY", &SpawnParticlesOnShape::centerRotationY)
        .Field("centerLeanAmount", &SpawnParticlesOnShape::centerLeanAmount)
        .Method("Play", &SpawnParticlesOnShape::Play)
        .Method("Emit", &SpawnParticlesOnShape::Emit)
        .Method("Stop", &SpawnParticlesOnShape::Stop);
}

}  // namespace CorvaneCore::Particles
