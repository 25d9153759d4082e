#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "SceneComponentsTest.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "scene-components/particles/SpawnParticlesOnShape.h"

namespace {

using CorvaneCore::Particles::SpawnParticlesOnShape;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using Shape = SpawnParticlesOnShape::Shape;

// A particle on a ring around the emitter: its distance in the horizontal plane and its angle from the x axis
// (90 is the emitter's forward axis), both rounded to a thousandth.
struct Polar {
    float radius;
    float degrees;
    bool operator==(const Polar& o) const { return radius == o.radius && degrees == o.degrees; }
    bool operator<(const Polar& o) const { return std::pair(radius, degrees) < std::pair(o.radius, o.degrees); }
};

void PrintTo(const Polar& p, std::ostream* os) { *os << "(" << p.radius << " at " << p.degrees << ")"; }

float Thousandths(float v) { return std::round(v * 1000.0f) / 1000.0f; }

class SpawnParticlesOnShapeTest : public sctest::SceneComponentsTest {
protected:
    // An emitter at the origin looking along +z, with a still world-space system that emits nothing of its own and
    // keeps its particles far longer than any test runs.
    SpawnParticlesOnShape* Make(Shape shape) {
        GameObject* o = GameObject::Create("Dream dust");
        system = o->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.startLifetime = 100.0f;
        system->main.startSpeed = 0.0f;
        system->main.startSize = 2.0f;
        system->main.maxParticles = 10000;
        system->main.simulationSpace = engine::ParticleSimulationSpace::World;
        system->emission.enabled = false;
        system->shape.enabled = false;
        auto* emitter = o->AddComponent<SpawnParticlesOnShape>();
        emitter->shape = shape;
        emitter->shapedParticleSystem = system;
        return emitter;
    }
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        for (const auto& p : system->Particles()) out.push_back(p.position);
        return out;
    }
    std::vector<Polar> Rings() const {
        std::vector<Polar> out;
        for (const auto& p : system->Particles()) {
            // In (-180, 180].
            float degrees = Thousandths(std::atan2(p.position.z, p.position.x) * engine::Mathf::RAD_TO_DEG);
            if (degrees <= -180.0f) degrees += 360.0f;
            out.push_back({Thousandths(std::hypot(p.position.x, p.position.z)), degrees});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    ParticleSystem* system = nullptr;
};

// Ten steps at p = 0, 0.1 ... 0.9 and the end particle at the target; sized by the system's start size times the
// curve at p (the end particle keeps the last size). An empty first part starts at p = 0.4, not at 0 as a whole
// number division would give.
TEST_F(SpawnParticlesOnShapeTest, ALineStepsAlongTheForwardAxisToItsEnd) {
    auto* line = Make(Shape::Line);
    line->spawnInstant = true;
    line->particleSizeMultiplier = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    line->Emit();
    ASSERT_EQ(system->ParticleCount(), 11);
    for (int k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const auto& particle = system->Particles()[static_cast<size_t>(k)];
        EXPECT_NEAR(particle.position.z, static_cast<float>(k), 1e-4f);
        EXPECT_NEAR(particle.StartSize(), 2.0f * 0.1f * static_cast<float>(std::min(k, 9)), 1e-4f);
    }

    system->Clear();
    line->startLength = 4.0f;
    line->Emit();
    const std::vector<Vector3> from4 = Positions();
    ASSERT_EQ(from4.size(), 7u);
    EXPECT_NEAR(from4.front().z, 4.0f, 1e-4f);
    EXPECT_NEAR(from4.back().z, 10.0f, 1e-4f);
}

// A length or density of zero or below lays out only the end particle; counting towards a target behind the start
// would never end, and with spawnInstant it would hang the frame.
TEST_F(SpawnParticlesOnShapeTest, ALineWithoutStepsEmitsOnlyItsEndParticle) {
    const struct {
        float length, perUnit, endZ;
    } cases[] = {{-5.0f, 1.0f, -5.0f}, {10.0f, 0.0f, 10.0f}, {10.0f, -1.0f, 10.0f}, {0.5f, 1.0f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.perUnit);
        auto* line = Make(Shape::Line);
        line->spawnInstant = true;
        line->length = c.length;
        line->particlesPerUnit = c.perUnit;
        line->Emit();
        const std::vector<Vector3> at = Positions();
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(at[0].z, c.endZ, 1e-4f);
    }
}

// The disc: a centre particle, then rings at 1 and 2 units with 6 and 12 particles from the forward axis on; none
// at the full radius. The sector: both edges of every ring, so a ring of m = 3 has four particles.
TEST_F(SpawnParticlesOnShapeTest, CirclesAndConesLayOutRingsFromTheForwardAxis) {
    auto* circle = Make(Shape::Circle);
    circle->spawnInstant = true;
    circle->radius = 3.0f;
    circle->Emit();
    std::vector<Polar> expected = {{0.0f, 0.0f}};
    for (int k = 0; k < 6; ++k) expected.push_back({1.0f, Thousandths(std::remainder(90.0f + 60.0f * k, 360.0f))});
    for (int k = 0; k < 12; ++k) expected.push_back({2.0f, Thousandths(std::remainder(90.0f + 30.0f * k, 360.0f))});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Rings(), expected);

    auto* cone = Make(Shape::Cone);
    cone->spawnInstant = true;
    cone->radius = 3.0f;
    cone->angle = 90.0f;
    cone->Emit();
    // Ring 1: m = trunc(1.57) = 1, its two edges; ring 2: m = trunc(3.14) = 3.
    EXPECT_EQ(Rings(), (std::vector<Polar>{{0, 0}, {1, 45}, {1, 135}, {2, 45}, {2, 75}, {2, 105}, {2, 135}}));

    // Too short an arc for two particles: one on the forward axis.
    auto* narrow = Make(Shape::Cone);
    narrow->spawnInstant = true;
    narrow->radius = 2.0f;
    narrow->angle = 10.0f;
    narrow->startRadius = 1.0f;
    narrow->Emit();
    EXPECT_EQ(Rings(), (std::vector<Polar>{{1, 90}}));
}

// Width 5: the right line starts 2 units to the right (2.5 rounded to even), the others step from there towards
// the unrounded left edge at -2.5 without reaching it, and one more line lies at -2.
TEST_F(SpawnParticlesOnShapeTest, ARectangleIsParallelLinesBetweenItsEdges) {
    auto* rectangle = Make(Shape::Rectangle);
    rectangle->spawnInstant = true;
    rectangle->width = 5.0f;
    rectangle->length = 2.0f;
    rectangle->Emit();
    std::vector<float> xs;
    for (const Vector3& p : Positions()) xs.push_back(Thousandths(p.x));
    ASSERT_EQ(xs.size(), 6u * 3u) << "six lines of two steps and an end";
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-2.0f, -1.6f, -0.7f, 0.2f, 1.1f, 2.0f}));
}

// Steps shorter than a frame are gathered: at 1/60 s every 0.1 s step waits on its own; at 0.25 s the waits of
// three steps are taken together. Laid out at once, nothing waits.
TEST_F(SpawnParticlesOnShapeTest, PacingGathersStepsShorterThanAFrame) {
    const struct {
        float frame;
        std::vector<std::optional<float>> waits;
    } cases[] = {
        {1.0f / 60.0f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        {0.25f, {{}, {}, 0.3f, {}, {}, 0.3f, {}, {}, 0.3f, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        SpawnParticlesOnShape::Pacing pacing(false);
        for (size_t step = 0; step < c.waits.size(); ++step) {
            const std::optional<float> wait = pacing.Next(0.1f, c.frame);
            ASSERT_EQ(wait.has_value(), c.waits[step].has_value()) << "step " << step;
            if (wait) {
                EXPECT_NEAR(*wait, *c.waits[step], 1e-6f) << "step " << step;
            }
        }
    }
    SpawnParticlesOnShape::Pacing instant(true);
    EXPECT_FALSE(instant.Next(10.0f, 0.0f).has_value());
}

class SpawnParticlesOnShapeQuarterSecondTest : public SpawnParticlesOnShapeTest {
protected:
    SpawnParticlesOnShapeQuarterSecondTest() { frameSeconds = 0.25; }
};

// In quarter-second frames a line of ten 0.1 s steps comes out three particles at a time (each batch then waits
// its 0.3 s, two frames), with its last step and the end particle together.
TEST_F(SpawnParticlesOnShapeQuarterSecondTest, ALineIsLaidOutInBatchesOfFrames) {
    auto* line = Make(Shape::Line);
    Frames(1);
    line->Emit();
    std::vector<int> counts = {system->ParticleCount()};
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        if (system->ParticleCount() != counts.back()) counts.push_back(system->ParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 6, 9, 11}));
}

// In frames of 1/60 s every step waits its own 0.1 s: the whole line takes its second, a step at a time.
TEST_F(SpawnParticlesOnShapeTest, ALineTakesItsSpawnTime) {
    auto* line = Make(Shape::Line);
    Frames(1);
    line->Emit();
    std::vector<int> arrivals;  // the frames in which particles came out
    for (int frame = 1; frame <= 90; ++frame) {
        const int before = system->ParticleCount();
        Frames(1);
        if (system->ParticleCount() != before) arrivals.push_back(frame);
    }
    EXPECT_EQ(system->ParticleCount(), 11);
    ASSERT_EQ(arrivals.size(), 10u) << "a particle after each 0.1 s wait, the end particle after the last";
    // Each wait is 0.1 s: six frames, or seven where the game clock's rounding falls short of it.
    int previous = 0;
    for (int frame : arrivals) {
        EXPECT_TRUE(frame - previous == 6 || frame - previous == 7) << testing::PrintToString(arrivals);
        previous = frame;
    }

    // Twice the time where the curve says 2.
    system->Clear();
    line->spawnTimeMultiplier = engine::AnimationCurve::Constant(0.0f, 1.0f, 2.0f);
    line->Emit();
    Frames(60);
    EXPECT_NEAR(system->ParticleCount(), 6, 1);
}

// Play with loop repeats the shape every loopTime seconds; Stop ends the repeats but not the shapes under way.
// Without loop, Play emits once and Stop does nothing.
TEST_F(SpawnParticlesOnShapeTest, StopEndsTheRepeatsButNotTheShapesUnderWay) {
    auto* line = Make(Shape::Line);
    line->loop = true;
    line->loopTime = 0.5f;
    Frames(1);
    line->Play();
    Frames(40);  // the second line has begun
    line->Stop();
    EXPECT_FALSE(line->loopRoutine.IsRunning());
    Frames(120);
    EXPECT_EQ(system->ParticleCount(), 22);

    auto* once = Make(Shape::Line);
    once->spawnInstant = true;
    once->Play();
    once->Stop();
    Frames(120);
    EXPECT_EQ(system->ParticleCount(), 11);
}

// With the ground test, a particle with no collider within 5 units below or above is left out: over a floor
// reaching 4.5 units ahead, only the first five steps of the line come out.
TEST_F(SpawnParticlesOnShapeTest, TheGroundTestLeavesOutParticlesWithNothingBelow) {
    GameObject* floor = GameObject::Create("Floor");
    floor->GetTransform()->SetPosition({0, -1, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 9});
    Frames(1);
    auto* line = Make(Shape::Line);
    line->spawnInstant = true;
    line->checkForSurface = true;
    line->collisionMask = ~0;
    line->Emit();
    const std::vector<Vector3> at = Positions();
    ASSERT_EQ(at.size(), 5u);
    EXPECT_NEAR(at.back().z, 4.0f, 1e-4f);
}

}  // namespace
