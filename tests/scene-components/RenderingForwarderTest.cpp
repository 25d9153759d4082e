/*
 * Runs whole frames on a headless runtime and checks that what the renderer and the particle
 * system report arrives at the forwarder components, on the right object and in the right order.
 * Handlers added through Listen append a line to the shared list heard, and Frame clears that
 * list, runs one frame and returns what came in. The picture test reads the device's blit counter
 * instead. The particle test runs many frames at a time and lets heard gather over them, so it
 * clears the list itself between its two halves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "scene-components/forwarders/particles/OnParticleCollisionEventForwarder.h"
#include "scene-components/forwarders/particles/OnParticleTriggerEventForwarder.h"
#include "scene-components/forwarders/rendering/OnBecameInvisibleEventForwarder.h"
#include "scene-components/forwarders/rendering/OnBecameVisibleEventForwarder.h"
#include "scene-components/forwarders/rendering/OnPostRenderEventForwarder.h"
#include "scene-components/forwarders/rendering/OnPreCullEventForwarder.h"
#include "scene-components/forwarders/rendering/OnPreRenderEventForwarder.h"
#include "scene-components/forwarders/rendering/OnRenderImageEventForwarder.h"
#include "scene-components/forwarders/rendering/OnWillRenderObjectEventForwarder.h"

namespace {

using namespace CorvaneCore::Utility;
using engine::GameObject;

// The drawing and particle moments, on the null device's small screen.
class RenderingForwarderTest : public sctest::SceneComponentsTest {
protected:
    // The runtime and its types come from the base class and must exist before components are
    // added. The width of 160 set here is the one the picture test expects of its source texture.
    void SetUp() override {
        SceneComponentsTest::SetUp();
        engine::Screen::SetSize(160, 120);
        engine::RenderSystem::Get();
    }
    // The screen size is set through a static call and not through the fixture, so it is put back
    // here, or it would carry over into later tests.
    void TearDown() override {
        SceneComponentsTest::TearDown();
        engine::Screen::Reset();
    }
    // The camera stands 10 units behind the origin, so an object left at its default place, such
    // as the box below, is in front of it.
    engine::Camera* MakeCamera(const char* name) {
        GameObject* eye = GameObject::Create(name);
        eye->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        return camera;
    }
    // A forwarder of an event without further arguments, noting "<object> <what>".
    template <class TForwarder>
    TForwarder* Listen(GameObject* o, const std::string& what) {
        // The handler keeps its own copy of the text, since it is called long after this method
        // returns. It writes the name of the object it is handed, so a forwarder that passes the
        // wrong sender shows up in the list.
        auto* forwarder = o->AddComponent<TForwarder>();
        forwarder->Subscribe(TForwarder::Handler::template Callable(
            [this, what](GameObject* self) { heard.push_back(self->name + " " + what); }));
        return forwarder;
    }
    // Clearing first means the result holds the lines of this one frame, with nothing left from
    // setup or earlier frames.
    Lines Frame() {
        heard.clear();
        Frames(1);
        return heard;
    }
    Lines heard;
};

// Three frames cover the box coming into view, staying there and leaving. The lists are compared
// whole, so an extra, missing or misplaced event fails the test.
TEST_F(RenderingForwarderTest, CameraAndRendererMomentsReachTheirForwardersInTheFramesOrder) {
    GameObject* eye = MakeCamera("Eye")->GetGameObject();
    Listen<OnPreCullEventForwarder>(eye, "pre-cull");
    Listen<OnPreRenderEventForwarder>(eye, "pre-render");
    Listen<OnPostRenderEventForwarder>(eye, "post-render");
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::MeshFilter>()->SetMeshName("Cube");
    auto* renderer = box->AddComponent<engine::MeshRenderer>();
    Listen<OnWillRenderObjectEventForwarder>(box, "will-render");
    Listen<OnBecameVisibleEventForwarder>(box, "visible");
    Listen<OnBecameInvisibleEventForwarder>(box, "invisible");
    // The change of visibility is told after the camera has finished, so it stands last. In the
    // second frame nothing changes and that line is absent.
    EXPECT_EQ(Frame(), (Lines{"Eye pre-cull", "Box will-render", "Eye pre-render", "Eye post-render", "Box visible"}));
    EXPECT_EQ(Frame(), (Lines{"Eye pre-cull", "Box will-render", "Eye pre-render", "Eye post-render"}));
    // A disabled renderer is no longer announced as about to render, while the camera's own three
    // moments go on as before.
    renderer->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"Eye pre-cull", "Eye pre-render", "Eye post-render", "Box invisible"}));
}

// With nobody listening the forwarder passes the camera's picture on; a handler makes the picture itself.
TEST_F(RenderingForwarderTest, TheRenderImageForwarderCopiesThePictureWhileNobodyListens) {
    engine::Camera* camera = MakeCamera("Eye");
    auto* forwarder = camera->GetGameObject()->AddComponent<OnRenderImageEventForwarder>();
    auto& device = engine::RenderSystem::Get().Device();
    // The counter adds up over frames, so it is reset right before each measured frame.
    device.ResetStats();
    Frames(1);
    EXPECT_EQ(device.GetStats().blits, 2);  // its copy, then the result onto the camera's rectangle
    EXPECT_EQ(engine::RenderSystem::Get().LastFrame().imageEffects, 1);

    // The handler holds these by reference, so no frame may run after the test body has ended.
    int width = 0;
    GameObject* sender = nullptr;
    bool twoPictures = false;
    forwarder->AddRenderImage(OnRenderImageEventForwarder::Handler::Callable(
        [&](GameObject* o, engine::RenderTexture* source, engine::RenderTexture* destination) {
            sender = o;
            // A missing source gives width 0, which fails the check below instead of crashing
            // inside the frame.
            width = source ? source->width : 0;
            twoPictures = source && destination && source != destination;
        }));
    device.ResetStats();
    Frames(1);
    EXPECT_EQ(device.GetStats().blits, 1);  // the handler wrote nothing: the forwarder copied nothing either
    EXPECT_EQ(sender, camera->GetGameObject());
    EXPECT_EQ(width, 160);
    EXPECT_TRUE(twoPictures);
}

// Collisions are checked from both sides, then triggers from the emitter's side, with the same
// particle system.
TEST_F(RenderingForwarderTest, ParticleCollisionsAndTriggersReachTheirForwarders) {
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    GameObject* emitter = GameObject::Create("Sparks");
    emitter->GetTransform()->SetPosition({0, 2, 0});
    auto* system = emitter->AddComponent<engine::ParticleSystem>();
    // Five seconds outlast the 50 frames of both halves, so no particle dies on its way. With no
    // emission rate and no shape, the particles are just those from Emit, and they start at the
    // emitter's position.
    system->main.startLifetime = 5.0f;
    system->main.startSpeed = 0.0f;
    system->main.useAutoRandomSeed = false;
    system->main.simulationSpace = engine::ParticleSimulationSpace::World;
    system->emission.rateOverTime = 0.0f;
    system->shape.enabled = false;
    system->collision.enabled = true;
    // Both objects share this handler, and the order of the names tells which side reported the
    // hit.
    auto struck = [this](GameObject* self, GameObject* other) {
        heard.push_back(self->name + " struck " + other->name);
    };
    emitter->AddComponent<OnParticleCollisionEventForwarder>()->AddParticleCollision(
        OnParticleCollisionEventForwarder::Handler::Callable(struck));
    floor->AddComponent<OnParticleCollisionEventForwarder>()->AddParticleCollision(
        OnParticleCollisionEventForwarder::Handler::Callable(struck));
    engine::EmitParams down;
    // The floor's top is at 0.5 and the emitter at 2, so at 6 units a second the fall of 1.5 takes
    // about 0.25 s, or 15 of the 20 frames. The three particles fall together, and each side is
    // expected to report them once.
    down.velocity = engine::Vector3(0, -6, 0);
    system->Emit(down, 3);
    Frames(20);
    EXPECT_EQ(heard, (Lines{"Sparks struck Floor", "Floor struck Sparks"}));

    heard.clear();
    // The old particles and the collision test must go, or further hits could add lines to the
    // trigger half.
    system->collision.enabled = false;
    system->Clear();
    GameObject* volume = GameObject::Create("Volume");
    volume->GetTransform()->SetPosition({0, 2, 2});
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    system->trigger.enabled = true;
    system->trigger.colliders.emplace_back(box);
    Listen<OnParticleTriggerEventForwarder>(emitter, "trigger");
    engine::EmitParams ahead;
    // The volume's centre is 2 units ahead, reached after a third of a second, or 20 of the 30
    // frames. One line is expected for both particles together.
    ahead.velocity = engine::Vector3(0, 0, 6);
    system->Emit(ahead, 2);
    Frames(30);
    EXPECT_EQ(heard, (Lines{"Sparks trigger"}));
}

}  // namespace
