#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/IParticleCollisionHandler.h"
#include "engine/particles/IParticleTriggerHandler.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/scene/SceneFiles.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Hears what particles do to its object.
class ParticleProbe : public Behaviour, public IParticleCollisionHandler, public IParticleTriggerHandler {
public:
    std::vector<GameObject*> struck;
    int triggers = 0;
    void OnParticleCollision(GameObject* other) override { struck.push_back(other); }
    void OnParticleTrigger() override { ++triggers; }
};

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    // A still system that emits `rate` a second of particles living `lifetime` seconds, from a fixed seed.
    ParticleSystem* MakeSystem(float rate = 10.0f, float lifetime = 0.55f, const char* name = "Sparks") {
        GameObject* o = GameObject::Create(name);
        auto* s = o->AddComponent<ParticleSystem>();
        s->main.startLifetime = lifetime;
        s->main.startSpeed = 0.0f;
        s->main.useAutoRandomSeed = false;
        s->main.randomSeed = 7;
        s->emission.rateOverTime = rate;
        return s;
    }
};

TEST_F(ParticleSystemTest, EmissionCountsAndLifetimesFollowTheVirtualClock) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&)> setUp;
        int frames;
        int count;
        bool alive;
    } cases[] = {
        // 10 a second at 60 frames a second: one every 6 frames, each living 33 frames.
        {"a second of emission keeps those of the last 0.55 s", [](ParticleSystem&) {}, 60, 6, true},
        {"long-lived particles all stay", [](ParticleSystem& s) { s.main.startLifetime = 10.0f; }, 60, 10, true},
        {"a system whose one-second duration is over ends by itself",
         [](ParticleSystem& s) {
             s.main.looping = false;
             s.main.duration = 1.0f;
         },
         120, 0, false},
        {"emission switched off makes nothing", [](ParticleSystem& s) { s.emission.enabled = false; }, 60, 0, true},
        {"the maximum caps the count",
         [](ParticleSystem& s) {
             s.main.startLifetime = 10.0f;
             s.main.maxParticles = 4;
         },
         60, 4, true},
        {"stopped game time stops it", [](ParticleSystem&) { Time::SetTimeScale(0.0f); }, 60, 0, true},
        {"unless it runs on the unscaled clock",
         [](ParticleSystem& s) {
             Time::SetTimeScale(0.0f);
             s.main.useUnscaledTime = true;
         },
         60, 6, true},
        {"play at creation off waits for Play", [](ParticleSystem& s) { s.Stop(); }, 60, 0, false},
    };
    for (const Case& c : cases) {
        Runtime::Shutdown();
        Runtime::Create();
        ParticleSystem* s = MakeSystem();
        c.setUp(*s);
        Frames(c.frames);
        EXPECT_EQ(s->ParticleCount(), c.count) << c.what;
        EXPECT_EQ(s->IsAlive(), c.alive) << c.what;
        for (const Particle& p : s->Particles()) {
            EXPECT_GT(p.remainingLifetime, 0.0f) << c.what;
            EXPECT_LE(p.remainingLifetime, p.startLifetime) << c.what;
        }
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(ParticleSystemTest, ParticlesReadOutAndWrittenBackKeepEveryField) {
    ParticleSystem* s = MakeSystem(0.0f);
    EmitParams params;
    params.position = Vector3(1, 2, 3);
    params.velocity = Vector3(0, 1, 0);
    params.startSize3D = Vector3(0.5f, 0.75f, 1.0f);
    params.rotation3D = Vector3(10, 20, 30);
    params.angularVelocity3D = Vector3(0, 0, 90);
    params.axisOfRotation = Vector3(0, 1, 0);
    params.startLifetime = 4.0f;
    params.startColor = Color32(10, 20, 30, 40);
    params.randomSeed = 1234u;
    s->Emit(params, 2);
    // The record keeps its values for the next emit until reset.
    params.position = Vector3(-1, 0, 0);
    s->Emit(params, 1);

    std::vector<Particle> out;
    ASSERT_EQ(s->GetParticles(out), 3);
    const Particle& p = out[0];
    EXPECT_EQ(p.position, Vector3(1, 2, 3));
    EXPECT_EQ(p.velocity, Vector3(0, 1, 0));
    EXPECT_EQ(p.startSize3D, Vector3(0.5f, 0.75f, 1.0f));
    EXPECT_FLOAT_EQ(p.StartSize(), 0.5f);
    EXPECT_EQ(p.rotation3D, Vector3(10, 20, 30));
    EXPECT_FLOAT_EQ(p.Rotation(), 30.0f);
    EXPECT_FLOAT_EQ(p.AngularVelocity(), 90.0f);
    EXPECT_EQ(p.axisOfRotation, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(p.startLifetime, 4.0f);
    EXPECT_FLOAT_EQ(p.remainingLifetime, 4.0f);
    EXPECT_EQ(p.startColor.a, 40);
    EXPECT_EQ(p.randomSeed, 1234u);
    EXPECT_EQ(out[2].position, Vector3(-1, 0, 0));
    EXPECT_FLOAT_EQ(out[2].startLifetime, 4.0f);
    params.Reset();
    s->Emit(params, 1);
    EXPECT_EQ(s->Particles().back().startColor.r, 255) << "a reset record gives the system's own picks";

    // Changed and written back, the particles are exactly what was written; they fly on from there.
    out.resize(3);
    out[1].position = Vector3(5, 5, 5);
    out[2].remainingLifetime = 0.0f;
    s->SetParticles(out);
    std::vector<Particle> again;
    ASSERT_EQ(s->GetParticles(again), 3);
    EXPECT_EQ(again[1].position, Vector3(5, 5, 5));
    EXPECT_EQ(again[0].randomSeed, 1234u);
    Frames(1);
    ASSERT_EQ(s->ParticleCount(), 2) << "one with no life left goes at the next step";
    EXPECT_NEAR(s->Particles()[0].position.y, 2.0f + 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(s->Particles()[0].Rotation(), 30.0f + 1.5f, 1e-3f);

    // A short buffer takes what fits; the maximum caps what is written.
    Particle two[2];
    EXPECT_EQ(s->GetParticles(two, 2), 2);
    EXPECT_EQ(s->GetParticles(two, 1), 1);
    s->main.maxParticles = 1;
    s->SetParticles(again);
    EXPECT_EQ(s->ParticleCount(), 1);
}

TEST_F(ParticleSystemTest, StopPauseClearAndPlayLeaveTheStatesTheySay) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&)> act;
        int countRightAfter;
        int countLater;  // 20 frames on: the survivors die at 33 frames old, nothing new unless playing
        bool playing;
        bool paused;
        bool stopped;
        bool alive;
    } cases[] = {
        {"stop emitting lets the particles finish", [](ParticleSystem& s) { s.Stop(); }, 6, 3, false, false, true,
         true},
        {"stop and clear empties it at once",
         [](ParticleSystem& s) { s.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear); }, 0, 0, false, false,
         true, false},
        {"pause freezes everything", [](ParticleSystem& s) { s.Pause(); }, 6, 6, false, true, false, true},
        {"clear keeps it playing", [](ParticleSystem& s) { s.Clear(); }, 0, 3, true, false, false, true},
        {"play after a pause goes on",
         [](ParticleSystem& s) {
             s.Pause();
             s.Play();
         },
         6, 6, true, false, false, true},
    };
    for (const Case& c : cases) {
        Runtime::Shutdown();
        Runtime::Create();
        ParticleSystem* s = MakeSystem();
        Frames(60);
        ASSERT_EQ(s->ParticleCount(), 6);
        c.act(*s);
        EXPECT_EQ(s->ParticleCount(), c.countRightAfter) << c.what;
        std::vector<Particle> before = s->Particles();
        Frames(20);
        EXPECT_EQ(s->ParticleCount(), c.countLater) << c.what;
        EXPECT_EQ(s->IsPlaying(), c.playing) << c.what;
        EXPECT_EQ(s->IsPaused(), c.paused) << c.what;
        EXPECT_EQ(s->IsStopped(), c.stopped) << c.what;
        EXPECT_EQ(s->IsAlive(), c.alive) << c.what;
        if (c.paused) {
            EXPECT_FLOAT_EQ(s->Particles()[0].remainingLifetime, before[0].remainingLifetime) << c.what;
        }
    }
}

TEST_F(ParticleSystemTest, SimulateMovesOnAtOnceAndLeavesTheSystemPaused) {
    ParticleSystem* s = MakeSystem(10.0f, 10.0f);
    s->main.startSpeed = 1.0f;
    s->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);

    s->Simulate(1.0f);
    EXPECT_TRUE(s->IsPaused());
    EXPECT_NEAR(s->Time(), 1.0f, 1e-4f);
    EXPECT_EQ(s->ParticleCount(), 10);
    const std::vector<Particle> first = s->Particles();

    // From a restart with a fixed seed the same particles come again.
    s->Simulate(1.0f, true, true);
    ASSERT_EQ(s->ParticleCount(), 10);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(s->Particles()[i].position, first[i].position);
        EXPECT_EQ(s->Particles()[i].randomSeed, first[i].randomSeed);
    }
    // Without a restart it goes on from where it is.
    s->Simulate(0.5f, true, false);
    EXPECT_NEAR(s->Time(), 1.5f, 1e-4f);
    EXPECT_EQ(s->ParticleCount(), 15);
    // A paused system stays where Simulate left it until played.
    Frames(30);
    EXPECT_EQ(s->ParticleCount(), 15);
    s->Play();
    Frames(6);
    EXPECT_EQ(s->ParticleCount(), 16);

    // One step of the whole time: the particles are all born at its end, none has moved yet.
    s->Simulate(1.0f, true, true, false);
    ASSERT_EQ(s->ParticleCount(), 10);
    for (const Particle& p : s->Particles()) EXPECT_FLOAT_EQ(p.remainingLifetime, 10.0f);
}

TEST_F(ParticleSystemTest, BadTimesAndRatesAndAFullSystemLeaveNothingOwed) {
    ParticleSystem* s = MakeSystem(60.0f, 10.0f);
    s->main.maxParticles = 3;
    Frames(60);
    ASSERT_EQ(s->ParticleCount(), 3);
    // A full system does not store up the births it had no room for.
    s->Clear();
    Frames(1);
    EXPECT_EQ(s->ParticleCount(), 1);

    s->emission.rateOverTime = std::numeric_limits<float>::quiet_NaN();
    s->Clear();
    Frames(30);
    EXPECT_EQ(s->ParticleCount(), 0) << "a rate that is not a number makes nothing";
    s->emission.rateOverTime = 60.0f;
    Frames(1);
    EXPECT_EQ(s->ParticleCount(), 1) << "and leaves nothing behind";

    s->Simulate(std::numeric_limits<float>::infinity(), true, false);
    EXPECT_TRUE(s->IsPaused()) << "an endless simulation ends at once";
    s->SetTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->Time(), 0.0f);
}

TEST_F(ParticleSystemTest, ChildrenFollowWhenAsked) {
    ParticleSystem* parent = MakeSystem(10.0f, 10.0f, "Parent");
    ParticleSystem* child = MakeSystem(10.0f, 10.0f, "Child");
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    Frames(12);
    parent->Stop(false);
    EXPECT_TRUE(parent->IsStopped());
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->IsStopped());
    EXPECT_FALSE(parent->IsAlive(true));
    parent->Simulate(0.6f, true);
    EXPECT_EQ(parent->ParticleCount(), 6);
    EXPECT_EQ(child->ParticleCount(), 6);
    child->Clear(false);
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(child->IsAlive(false) && child->ParticleCount() > 0);
}

TEST_F(ParticleSystemTest, ParticlesBounceOffCollidersAndTellBothObjects) {
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    auto* floorProbe = floor->AddComponent<ParticleProbe>();
    ParticleSystem* s = MakeSystem(0.0f, 5.0f);
    auto* emitterProbe = s->GetGameObject()->AddComponent<ParticleProbe>();
    s->GetTransform()->SetPosition({0, 2, 0});
    s->shape.enabled = false;
    s->main.simulationSpace = ParticleSimulationSpace::World;
    s->collision.enabled = true;
    s->collision.bounce = 0.5f;
    EmitParams params;
    params.velocity = Vector3(0, -6, 0);
    s->Emit(params, 3);
    Frames(20);
    // The floor's top is at 0.5: the particles stop there and rise at half their speed.
    ASSERT_EQ(s->ParticleCount(), 3);
    EXPECT_GT(s->Particles()[0].velocity.y, 0.0f);
    EXPECT_NEAR(s->Particles()[0].velocity.y, 3.0f, 0.01f);
    EXPECT_GT(s->Particles()[0].position.y, 0.5f);
    // Once for the step they struck in, on both objects, whatever the number of particles.
    ASSERT_EQ(emitterProbe->struck.size(), 1u);
    EXPECT_EQ(emitterProbe->struck[0], floor);
    ASSERT_EQ(floorProbe->struck.size(), 1u);
    EXPECT_EQ(floorProbe->struck[0], s->GetGameObject());
    // Lifetime loss takes from what is left.
    s->collision.lifetimeLoss = 1.0f;
    s->Clear();
    s->Emit(params, 1);
    Frames(20);
    EXPECT_EQ(s->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TriggerVolumesCallBackOrKillAsSet) {
    GameObject* volume = GameObject::Create("Volume");
    volume->GetTransform()->SetPosition({0, 0, 2});
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    ParticleSystem* s = MakeSystem(0.0f, 5.0f);
    auto* probe = s->GetGameObject()->AddComponent<ParticleProbe>();
    s->shape.enabled = false;
    s->trigger.enabled = true;
    s->trigger.colliders.emplace_back(box);
    EmitParams params;
    params.velocity = Vector3(0, 0, 6);
    s->Emit(params, 2);
    Frames(30);
    // Entering calls back once for that step; being inside or outside does nothing by default.
    EXPECT_EQ(probe->triggers, 1);
    EXPECT_EQ(s->ParticleCount(), 2);
    s->trigger.enter = ParticleOverlapAction::Kill;
    s->Clear();
    s->Emit(params, 2);
    Frames(30);
    EXPECT_EQ(probe->triggers, 1);
    EXPECT_EQ(s->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TextureSheetFramesRunOverTheLifetimeFromTheTopLeft) {
    ParticleSystem* s = MakeSystem(0.0f, 1.0f);
    s->textureSheetAnimation.enabled = true;
    s->textureSheetAnimation.numTilesX = 2;
    s->textureSheetAnimation.numTilesY = 2;
    Particle p;
    p.startLifetime = 1.0f;
    struct Case {
        float remaining;
        float startFrame;
        int frame;
    } cases[] = {{1.0f, 0, 0}, {0.7f, 0, 1}, {0.4f, 0, 2}, {0.1f, 0, 3}, {0.7f, 1, 2}, {0.1f, 2, 1}};
    for (const Case& c : cases) {
        p.remainingLifetime = c.remaining;
        s->textureSheetAnimation.startFrame = c.startFrame;
        EXPECT_EQ(s->FrameOf(p), c.frame) << "age " << 1.0f - c.remaining << " from frame " << c.startFrame;
    }
    // What the quads show: frame 1 is the top row's right half (texture rows run from the bottom).
    s->textureSheetAnimation.startFrame = 1.0f;
    s->textureSheetAnimation.frameOverTime = 0.0f;
    s->Emit(1);
    int count = 0;
    const BillboardQuad* quads = s->GetGameObject()->GetComponent<ParticleSystemRenderer>()->DrawQuads(count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(quads[0].uv, Vector4(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(ParticleSystemTest, EachSystemIsOneDrawOfItsQuads) {
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    ParticleSystem* near = MakeSystem(0.0f, 5.0f);
    near->Emit(40);
    ParticleSystem* far = MakeSystem(0.0f, 5.0f);
    far->GetTransform()->SetPosition({500, 0, 0});
    far->Emit(10);
    MakeSystem(0.0f, 5.0f);  // nothing to draw
    RenderDevice& device = RenderSystem::Get().Device();
    device.ResetStats();
    Frames(1);
    EXPECT_EQ(device.GetStats().batches, 1) << "the one in view, all its particles in one draw";
    EXPECT_EQ(device.GetStats().quads, 40);
}

TEST_F(ParticleSystemTest, SceneDataNamesEverySetting) {
    RegisterAllEngineTypes(TypeRegistry::Get());
    ASSERT_TRUE(RegisterSceneText("Particles", R"(
objects:
  - name: Dust
    components:
      - type: ParticleSystem
        main:
          duration: 2
          looping: false
          maxParticles: 50
          startLifetime: {mode: TwoConstants, constantMin: 1, constantMax: 2}
          startSize: {constant: 0.25}
          startColor: {color: [1, 0.5, 0, 1]}
          simulationSpace: World
        emission: {rateOverTime: {constant: 20}}
        shape: {shapeType: Box, boxSize: [2, 0, 2]}
        textureSheetAnimation: {enabled: true, numTilesX: 4, startFrame: {mode: TwoConstants, constantMin: 0, constantMax: 4}}
      - type: ParticleSystemRenderer
)"));
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Particles", LoadSceneMode::Single))
        << testing::PrintToString(log.AllTexts());
    auto* s = GameObject::Find("Dust")->GetComponent<ParticleSystem>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->main.maxParticles, 50);
    EXPECT_EQ(s->main.startLifetime.mode, MinMaxCurveMode::TwoConstants);
    EXPECT_FLOAT_EQ(s->main.startLifetime.constantMax, 2.0f);
    EXPECT_EQ(s->shape.shapeType, ParticleShapeType::Box);
    EXPECT_EQ(s->textureSheetAnimation.numTilesX, 4);
    EXPECT_EQ(s->GetGameObject()->GetComponents<ParticleSystemRenderer>().size(), 1u);
    Frames(30);
    ASSERT_EQ(s->ParticleCount(), 10);
    for (const Particle& p : s->Particles()) {
        EXPECT_GE(p.startLifetime, 1.0f);
        EXPECT_LE(p.startLifetime, 2.0f);
        EXPECT_FLOAT_EQ(p.StartSize(), 0.25f);
        EXPECT_LE(std::fabs(p.position.x), 1.0f);
        EXPECT_FLOAT_EQ(p.position.y, 0.0f);
    }
}

}  // namespace
