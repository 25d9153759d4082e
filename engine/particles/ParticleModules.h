#pragma once

#include <vector>

#include "engine/animation/MinMaxCurve.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class Collider;
class TypeRegistry;

// The settings of a ParticleSystem, one record per part, as scene data names them (`main`, `emission`, `shape`,
// `textureSheetAnimation`, `collision`, `trigger`). The numbers of the enumerations are the ones data may use.

enum class ParticleSimulationSpace { Local = 0, World = 1 };
inline constexpr EnumName<ParticleSimulationSpace> PARTICLE_SIMULATION_SPACE_NAMES[] = {
    {ParticleSimulationSpace::Local, "Local"}, {ParticleSimulationSpace::World, "World"}};
enum class ParticleShapeType { Sphere = 0, Cone = 1, Box = 2 };
inline constexpr EnumName<ParticleShapeType> PARTICLE_SHAPE_TYPE_NAMES[] = {
    {ParticleShapeType::Sphere, "Sphere"}, {ParticleShapeType::Cone, "Cone"}, {ParticleShapeType::Box, "Box"}};
// What particles do at a trigger volume.
enum class ParticleOverlapAction { Ignore = 0, Kill = 1, Callback = 2 };
inline constexpr EnumName<ParticleOverlapAction> PARTICLE_OVERLAP_ACTION_NAMES[] = {
    {ParticleOverlapAction::Ignore, "Ignore"},
    {ParticleOverlapAction::Kill, "Kill"},
    {ParticleOverlapAction::Callback, "Callback"}};

// A colour that may vary: one colour, or a pick between two.
struct MinMaxColor {
    enum class Mode { Color = 0, TwoColors = 1 };
    static constexpr EnumName<Mode> MODE_NAMES[] = {{Mode::Color, "Color"}, {Mode::TwoColors, "TwoColors"}};
    Mode mode = Mode::Color;
    engine::Color color = engine::Color::White();
    engine::Color colorMin = engine::Color::White();
    engine::Color colorMax = engine::Color::White();

    MinMaxColor() = default;
    MinMaxColor(const engine::Color& c) : color(c) {}
    MinMaxColor(const engine::Color& min, const engine::Color& max)
        : mode(Mode::TwoColors), colorMin(min), colorMax(max) {}
    engine::Color Evaluate(float randomBlend) const;

    static void RegisterType(TypeRegistry& registry);
};

// What every particle starts with, and how the system runs. The start values are read at the system's time
// (0..1 of its duration) with a random pick per particle.
struct ParticleMainModule {
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    MinMaxColor startColor;
    // Times the physics gravity.
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // Runs on the unscaled clock (on through a paused game).
    bool useUnscaledTime = false;
    // A fixed seed makes every play the same; otherwise each play from a stop picks a new one.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    static void RegisterType(TypeRegistry& registry);
};

struct ParticleEmissionModule {
    bool enabled = true;
    // Particles per second, read at the system's time (0..1 of its duration).
    MinMaxCurve rateOverTime{10.0f};

    static void RegisterType(TypeRegistry& registry);
};

// Where particles are born and which way they fly, in the object's space: a ball of `radius` (outward), a cone
// along +z from a disc of `radius` opening by `angle` degrees, or a box of `boxSize` (along +z). Switched off, they
// start at the object's position and fly along +z.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vector3 boxSize{1.0f, 1.0f, 1.0f};

    static void RegisterType(TypeRegistry& registry);
};

// The material's picture as a sheet of numTilesX x numTilesY frames, read left to right from the top row. A
// particle shows frame (startFrame + frameOverTime(age) x frames x cycleCount) of the sheet, wrapping.
struct ParticleTextureSheetModule {
    bool enabled = false;
    int numTilesX = 1;
    int numTilesY = 1;
    // In frames.
    MinMaxCurve startFrame{0.0f};
    // 0..1 of the sheet over the particle's life.
    MinMaxCurve frameOverTime{1.0f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
    int cycleCount = 1;

    static void RegisterType(TypeRegistry& registry);
};

// Particles against the physics world: a particle whose path in a step crosses a collider of `collidesWith`
// stops at the surface and bounces off it (`bounce` of its speed across the surface kept, `dampen` of all of it
// lost), losing `lifetimeLoss` of its start lifetime. Each struck object is told once a step, and so is the system.
struct ParticleCollisionModule {
    bool enabled = false;
    int collidesWith = -1;
    float bounce = 1.0f;
    float dampen = 0.0f;
    float lifetimeLoss = 0.0f;

    static void RegisterType(TypeRegistry& registry);
};

// Trigger volumes: for particles that entered, are inside, left or are outside any of the colliders, what
// happens. Where any particle meets a Callback, the system's object is told once that step.
struct ParticleTriggerModule {
    bool enabled = false;
    std::vector<Ref<Collider>> colliders;
    ParticleOverlapAction enter = ParticleOverlapAction::Callback;
    ParticleOverlapAction exit = ParticleOverlapAction::Ignore;
    ParticleOverlapAction inside = ParticleOverlapAction::Ignore;
    ParticleOverlapAction outside = ParticleOverlapAction::Ignore;

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
