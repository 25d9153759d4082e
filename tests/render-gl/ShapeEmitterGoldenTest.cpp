#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/Texture2D.h"
#include "render-gl/GlFixture.h"
#include "scene-components/particles/SpawnParticlesOnShape.h"

using namespace engine;
using CorvaneCore::Particles::SpawnParticlesOnShape;

namespace {

class ShapeEmitterGoldenTest : public testsupport::GlTest {
protected:
    // A still system of small square motes with an emitter laying out `shape` at once, turned so that its plane
    // faces the camera (its forward axis points up the screen).
    SpawnParticlesOnShape* MakeEmitter(SpawnParticlesOnShape::Shape shape, const Vector3& at, const Color& color) {
        GameObject* o = GameObject::Create("Emitter");
        o->GetTransform()->SetPosition(at);
        o->GetTransform()->SetRotation(Quaternion::Euler(-90, 0, 0));
        auto* system = o->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.startLifetime = 100.0f;
        system->main.startSpeed = 0.0f;
        system->main.startSize = 0.14f;
        system->main.simulationSpace = ParticleSimulationSpace::World;
        system->emission.enabled = false;
        o->GetComponent<ParticleSystemRenderer>()->SetSharedMaterial(MakeMaterial("Transparent", color));
        auto* emitter = o->AddComponent<SpawnParticlesOnShape>();
        emitter->shape = shape;
        emitter->shapedParticleSystem = system;
        emitter->spawnInstant = true;
        emitter->particlesPerUnit = 5.0f;
        return emitter;
    }
    static int Lit(Texture2D* picture, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (picture->GetPixel(x, y).r + picture->GetPixel(x, y).g + picture->GetPixel(x, y).b > 1.0f) ++n;
        return n;
    }
};

// The four shapes side by side, left to right: a line, a rectangle of lines (its right edge rounded to a whole
// unit), a disc of rings (no ring at the full radius) and a 90 degree sector with both edges.
TEST_F(ShapeEmitterGoldenTest, TheFourShapesLayOutTheirParticles) {
    MakeCamera({0, 0, -10}, {}, true, 3.0f);  // 20 pixels a unit
    auto* line = MakeEmitter(SpawnParticlesOnShape::Shape::Line, {-3.2f, -1.2f, 0}, {1, 0.85f, 0.4f});
    line->length = 2.4f;
    auto* rectangle = MakeEmitter(SpawnParticlesOnShape::Shape::Rectangle, {-0.9f, -1.2f, 0}, {0.5f, 1, 0.6f});
    rectangle->width = 1.2f;
    rectangle->length = 2.4f;
    auto* circle = MakeEmitter(SpawnParticlesOnShape::Shape::Circle, {1.0f, 0.6f, 0}, {0.5f, 0.75f, 1});
    circle->radius = 1.0f;
    auto* cone = MakeEmitter(SpawnParticlesOnShape::Shape::Cone, {2.9f, -1.2f, 0}, {1, 0.5f, 0.9f});
    cone->radius = 1.4f;
    for (SpawnParticlesOnShape* emitter : {line, rectangle, circle, cone}) emitter->Emit();

    int particles = 0;
    for (SpawnParticlesOnShape* emitter : {line, rectangle, circle, cone})
        particles += emitter->shapedParticleSystem->ParticleCount();
    RenderSystem::Get().Device().ResetStats();
    Texture2D* picture = DrawAndRead();
    EXPECT_EQ(RenderSystem::Get().Device().GetStats().quads, particles);
    // The disc's centre mote is drawn; a ring's width beyond its outermost ring (at 0.8 units) nothing is.
    EXPECT_GT(Lit(picture, 98, 102, 70, 74), 0);
    EXPECT_EQ(Lit(picture, 98, 102, 90, 94), 0);
    ExpectMatchesGolden(picture, "shape-emitter-shapes");
}

}  // namespace
