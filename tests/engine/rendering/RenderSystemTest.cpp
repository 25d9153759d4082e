/*
 * Drives whole frames through the render system on the null device and checks its counters: draws,
 * batches, objects considered and culled, and cameras. The fixture supplies one camera at z = -10
 * looking along +z; tests place boxes in front of it or behind it, change something, draw a frame
 * and compare numbers. Further tests cover state that must follow scene loads and new runtimes,
 * such as ambient light and the null device's counting default. The last ones check mesh data
 * directly, reading the text format and the winding of built-in shapes.
 */
#include "engine/rendering/frame/RenderSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/NullRenderDevice.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/frame/SceneLighting.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderSystemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderSystem::Get();
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;  // counts below are of objects, not the sky
    }
    // Builds a cube with the given material on the given layer. Every cube uses the same mesh
    // name, which lets boxes of one material go into one batch.
    MeshRenderer* MakeBox(Material* m, const Vector3& at, int layer = 0) {
        GameObject* o = GameObject::Create("Box");
        o->SetLayer(layer);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<MeshFilter>()->SetMeshName("Cube");
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }
    // Returns a reference to the device's counters, which the next call resets. Copy the result
    // when two frames are to be compared.
    const RenderDevice::Stats& DrawFrame() {
        RenderSystem::Get().Device().ResetStats();
        Frames(1);
        return RenderSystem::Get().Device().GetStats();
    }
    // Belongs to the runtime that SetUp ran in, so a test that makes a new runtime must not use it
    // afterwards.
    Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, OpaqueObjectsAreGroupedByMaterialWhateverTheirOrder) {
    Material* a = Material::Create(Shader::Find("Lit"));
    Material* b = Material::Create(Shader::Find("Unlit"));
    // Forty boxes in rows of eight, x from -4 to 3 and y from -2 to 2. The two materials
    // alternate, so drawing in creation order would change material at every box.
    for (int i = 0; i < 40; ++i)
        MakeBox(i % 2 ? a : b, {static_cast<float>(i % 8) - 4, static_cast<float>(i / 8) - 2, 0});
    const auto& stats = DrawFrame();
    EXPECT_EQ(stats.draws, 40);
    // One change for each material, against 40 without grouping.
    EXPECT_EQ(stats.materialChanges, 2);
    EXPECT_EQ(stats.batches, 2);  // one mesh: each material's boxes go over as one draw
}

TEST_F(RenderSystemTest, WhatIsDrawnFollowsEnabledFlagsLayersAndTheViewVolume) {
    Material* m = Material::Create(nullptr);
    MeshRenderer* seen = MakeBox(m, {0, 0, 0});
    MeshRenderer* off = MakeBox(m, {1, 0, 0});
    MeshRenderer* hidden = MakeBox(m, {-1, 0, 0});
    MakeBox(m, {0, 0, -20});   // behind the camera
    MakeBox(m, {0, 0, 5}, 8);  // on a layer the camera leaves out
    off->SetEnabled(false);
    hidden->GetGameObject()->SetActive(false);
    // Clears bit 8 and leaves the other layers on.
    camera->cullingMask = ~(1 << 8);
    EXPECT_EQ(DrawFrame().draws, 1);
    // Just the box behind the camera counts as culled. The disabled, the inactive and the masked
    // one drop out before the view test.
    EXPECT_EQ(RenderSystem::Get().LastFrame().culled, 1);
    seen->SetEnabled(false);
    // -1 has every bit set, so all layers are drawn again.
    camera->cullingMask = -1;
    EXPECT_EQ(DrawFrame().draws, 1);  // only the one on layer 8 now
    camera->SetEnabled(false);
    EXPECT_EQ(DrawFrame().draws, 0);
    camera->Render();  // a disabled camera still draws when asked
    // DrawFrame reset the counter and drew nothing, so this one draw comes from the direct
    // Render() call.
    EXPECT_EQ(RenderSystem::Get().Device().GetStats().draws, 1);
}

// What a renderer is culled by is kept between frames: every change that moves what it draws must show in the
// next frame (its parent moved, the mesh's vertices changed, another mesh), and the world box says the same.
TEST_F(RenderSystemTest, CullingFollowsMovesOfTheParentAndChangesOfTheMesh) {
    Material* m = Material::Create(nullptr);
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({0, 0, -20});  // behind the camera
    MeshRenderer* box = MakeBox(m, {0, 0, -20});
    // The box keeps its world place when it gets a parent: -20 under a holder at -20 leaves it at
    // the holder's origin. From here on it is wherever the holder is.
    box->GetTransform()->SetParent(holder->GetTransform());
    Mesh* grown = Mesh::Create();
    // A small triangle on an object at z = -20, so it starts out entirely behind the camera.
    grown->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    GameObject* other = GameObject::Create("Other");
    other->GetTransform()->SetPosition({0, 0, -20});
    auto* filter = other->AddComponent<MeshFilter>();
    filter->SetMesh(grown);
    other->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    struct Step {
        const char* what;
        std::function<void()> change;
        int draws;
    };
    // The steps run in order on the same objects. A bound kept from the step before would give the
    // wrong count in each step that changes something.
    const std::vector<Step> steps = {
        {"both behind the camera", [] {}, 0},
        {"the holder moves in front",
         [&] {
             holder->GetTransform()->SetPosition({0, 0, 0});
         },
         1},
        {"the holder moves back, further",
         [&] {
             holder->GetTransform()->SetPosition({0, 0, -50});
         },
         0},
        {"the other mesh reaches into view",
         [&] {
             // The object stays at z = -20, but the mesh now reaches from there to -20 + 40 = 20,
             // past the camera at -10. The holder's box is at -50, so the one draw is this mesh.
             grown->SetVertices({{0, 0, 0}, {0, 0, 40}, {0, 1, 0}});
         },
         1},
        {"the other object gets a small mesh again",
         [&] {
             // Another mesh on the same filter, not an edit of the old one, so the kept bounds
             // must also notice the swap.
             Mesh* small = Mesh::Create();
             small->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
             filter->SetMesh(small);
         },
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(DrawFrame().draws, step.draws);
    }
    const Bounds world = box->WorldBounds();
    EXPECT_FLOAT_EQ(world.center.z, -50.0f);
    // No frame is drawn after this move, so WorldBounds() has to follow the parent by itself.
    holder->GetTransform()->SetPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(box->WorldBounds().center.x, 3.0f);
    EXPECT_FLOAT_EQ(box->WorldBounds().center.z, 0.0f);
}

// A null device nobody reads the counts of (a run of the game) is handed no draws; what the frame culls, counts and
// tells the renderers is the same. A new runtime's device counts again.
TEST_F(RenderSystemTest, ANullDeviceThatKeepsNoCountsGetsNoDrawsAndTheFrameIsTheSame) {
    Material* lit = Material::Create(Shader::Find("Lit"));
    Material* glass = Material::Create(Shader::Find("Transparent"));
    MeshRenderer* front = MakeBox(lit, {0, 0, 0});
    MakeBox(glass, {1, 0, 0});
    MeshRenderer* behind = MakeBox(lit, {0, 0, -20});
    // The sky is drawn here too, so the check that the quiet device gets no draws covers it as
    // well.
    camera->clearFlags = CameraClearFlags::Skybox;
    // Copied, not referenced: the next DrawFrame resets these counters. The frame stats are copied
    // for the same reason.
    const RenderDevice::Stats counted = DrawFrame();
    // Two boxes in view plus the sky make more than two draws. This guards against comparing with
    // an empty frame.
    ASSERT_GT(counted.draws, 2);
    const RenderSystem::FrameStats frame = RenderSystem::Get().LastFrame();

    auto& device = static_cast<NullRenderDevice&>(RenderSystem::Get().Device());
    device.SetCounts(false);
    EXPECT_FALSE(device.TakesDraws());
    EXPECT_EQ(DrawFrame().draws, 0);
    const RenderSystem::FrameStats& quiet = RenderSystem::Get().LastFrame();
    EXPECT_EQ(quiet.considered, frame.considered);
    EXPECT_EQ(quiet.culled, frame.culled);
    EXPECT_EQ(quiet.opaque, frame.opaque);
    EXPECT_EQ(quiet.transparent, frame.transparent);
    // Visibility has to be right even though the device was handed nothing to draw.
    EXPECT_TRUE(front->IsVisible());
    EXPECT_FALSE(behind->IsVisible());

    // The default applies to devices made from now on, so the render system is given null to have
    // it make a new one. That replaces the device referred to above, which is not used again.
    NullRenderDevice::SetCountsByDefault(false);
    RenderSystem::Get().SetDevice(nullptr);
    EXPECT_FALSE(RenderSystem::Get().Device().TakesDraws()) << "a device made after the default changed";
    // Shutdown and Create must also undo the changed default, or later tests would count no draws.
    Runtime::Shutdown();
    Runtime::Create();
    EXPECT_TRUE(RenderSystem::Get().Device().TakesDraws()) << "a new runtime starts from the default again";
}

// A tree going away takes every renderer and camera of it out of the pass at once, and nothing else.
TEST_F(RenderSystemTest, ADestroyedTreeTakesOnlyItsOwnPartsOutOfThePass) {
    Material* lit = Material::Create(Shader::Find("Lit"));
    MakeBox(lit, {-3, 0, 0});
    GameObject* tree = GameObject::Create("Tree");
    // The tree's root stands at the origin, so the three boxes stay in view at x = 0, 1 and 2.
    for (int i = 0; i < 3; ++i) MakeBox(lit, {static_cast<float>(i), 0, 0})->GetTransform()->SetParent(tree->GetTransform());
    GameObject* eye = GameObject::Create("Second eye");
    eye->GetTransform()->SetParent(tree->GetTransform());
    eye->AddComponent<Camera>();
    MakeBox(lit, {3, 0, 0});
    DrawFrame();
    EXPECT_EQ(RenderSystem::Get().LastFrame().cameras, 2);
    // Five boxes, each considered once by each of two cameras: 5 * 2 = 10.
    EXPECT_EQ(RenderSystem::Get().LastFrame().considered, 10);
    // Removed at once, so the next frame must already run without the tree's three boxes and its
    // camera, leaving 2 boxes * 1 camera = 2.
    Object::DestroyImmediate(tree);
    DrawFrame();
    EXPECT_EQ(RenderSystem::Get().LastFrame().cameras, 1);
    EXPECT_EQ(RenderSystem::Get().LastFrame().considered, 2);
    ASSERT_EQ(RenderSystem::Get().Cameras().size(), 1u);
    EXPECT_EQ(RenderSystem::Get().Cameras()[0], camera);
}

TEST_F(RenderSystemTest, ARendererMadeOnAnInactiveObjectIsDrawnOnceTheObjectIsActivated) {
    Material* m = Material::Create(nullptr);
    GameObject* lamp = GameObject::Create("Lamp");
    // Inactive before the bulb is attached, so the bulb's renderer is added while its object is
    // off through its parent.
    lamp->SetActive(false);
    GameObject* bulb = GameObject::Create("Bulb");
    bulb->GetTransform()->SetParent(lamp->GetTransform());
    bulb->AddComponent<MeshFilter>()->SetMeshName("Cube");
    bulb->AddComponent<MeshRenderer>()->SetSharedMaterial(m);  // no creation call yet: the object is inactive
    EXPECT_EQ(DrawFrame().draws, 0);
    // Activating the parent must bring the child's renderer into the pass by itself; nothing
    // touches the bulb.
    lamp->SetActive(true);
    EXPECT_EQ(DrawFrame().draws, 1);
    lamp->SetActive(false);
    EXPECT_EQ(DrawFrame().draws, 0);
}

TEST_F(RenderSystemTest, AmbientLightReturnsToTheScenesValueOnEveryLoad) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    Scenes::SetSource(source);
    const Color night{0.05f, 0.05f, 0.2f, 1.0f};
    // The builder runs on every load of "Night", so each load makes a new lighting component with
    // the same colour.
    source->scenes["Night"] = [&](Scene& s) {
        auto* lighting = testsupport::BuildObject(s, "Lighting")->AddComponent<SceneLighting>();
        lighting->ambientLight = night;
    };
    source->scenes["Plain"] = [](Scene& s) { testsupport::BuildObject(s, "Nothing"); };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Night"));
    EXPECT_EQ(RenderSettings::AmbientLight(), night);
    RenderSettings::SetAmbientLight(Color::Red());  // a death flash
    // Loading the same scene again must still apply its light: the red set in between may not
    // survive.
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Night"));
    EXPECT_EQ(RenderSettings::AmbientLight(), night);
    RenderSettings::SetAmbientLight(Color::Red());
    // "Plain" has no lighting component, so the result has to be the default, neither the red just
    // set nor the colour of "Night".
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Plain"));
    EXPECT_EQ(RenderSettings::AmbientLight(), RenderSettings::DEFAULT_AMBIENT);
}

TEST_F(RenderSystemTest, ARuntimeMadeAgainKeepsItsScenesAmbientLight) {
    // The first runtime's render system must leave nothing behind that answers the next one's scene loads.
    Runtime::Create();
    RenderSystem::Get();
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    Scenes::SetSource(source);
    const Color dusk{0.4f, 0.3f, 0.5f, 1.0f};
    source->scenes["Dusk"] = [&](Scene& s) {
        testsupport::BuildObject(s, "Lighting")->AddComponent<SceneLighting>()->ambientLight = dusk;
    };
    // The load happens with the second runtime in place. A reset still hooked up from the first
    // one could put another colour over dusk, and the check below would catch it.
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Dusk"));
    EXPECT_EQ(RenderSettings::AmbientLight(), dusk);
}

TEST_F(RenderSystemTest, MeshTextReadsVerticesAndFacesAndNamesTheBrokenLine) {
    struct Case {
        const char* text;
        bool ok;
        // The start of the expected message. For text that reads well it is empty, which matches
        // anything.
        const char* error;
    };
    const Case cases[] = {
        {"# a square\nv 0 0 0\nv 1 0 0  0 0 -1  1 0\nv 1 1 0\nv 0 1 0\nf 0 1 2 3\n", true, ""},
        {"v 0 0 0\nv 1 0 0\nf 0 1 2\n", false, "line 3:"},
        {"v 0 0\n", false, "line 1:"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 x\n", false, "line 3:"},
        {"v 0 0 0\nvt 1 1\n", false, "line 2:"},
        // Vertex numbers are whole numbers from 0 that name a vertex above, and say so when they are not.
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 1.5\n", false, "line 4: '1.5' is not a vertex number"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 1e30\n", false, "line 4: '1e30' is not a vertex number"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 -1\n", false, "line 4: '-1' is not a vertex number"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 3\n", false, "line 4: face vertex 3 is not a vertex above"},
        {"", false, "line 1: the mesh has no faces"},
        {"# cut off before its faces\nv 0 0 0\nv 1 0 0\nv 0 1 0\n", false, "line 5: the mesh has no faces"},
    };
    for (const Case& c : cases) {
        // A new mesh for each case, so that nothing read earlier can hide a failure.
        Mesh mesh;
        std::string error;
        EXPECT_EQ(mesh.ReadMeshText(c.text, error), c.ok) << c.text;
        // rfind with position 0 looks just at the start, so this tests that the error begins with
        // the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
        if (c.ok) {
            EXPECT_EQ(mesh.Vertices().size(), 4u);
            // The four-cornered face is split into two triangles of three indices each.
            EXPECT_EQ(mesh.Triangles().size(), 6u);
            EXPECT_EQ(mesh.GetBounds().Size(), Vector3(1, 1, 0));
        }
    }
}

TEST_F(RenderSystemTest, BuiltInShapesAreClosedWithFrontFacesOutward) {
    // The plane is left out because it is flat: its triangles' centres lie in the plane itself and
    // give no outward direction.
    for (PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const Mesh* mesh = Mesh::GetPrimitive(type);
        ASSERT_FALSE(mesh->Triangles().empty()) << mesh->name;
        const auto& v = mesh->Vertices();
        const auto& t = mesh->Triangles();
        // Three indices make one triangle.
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            // The order of the corners decides which way this vector points, so swapping two of
            // them turns the face inward. On the cube's top, for example, both the triangle's
            // centre and this vector must point up. A triangle without area gives a zero vector
            // and fails too.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // The shapes surround their centre: every front face looks away from it.
            ASSERT_GT(Vector3::Dot(face, centre), 0.0f) << mesh->name << " triangle " << i / 3;
        }
    }
    // The capsule is twice as tall as it is wide, and the plane has no height at all.
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Capsule)->GetBounds().Size(), Vector3(1, 2, 1));
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Plane)->GetBounds().Size(), Vector3(10, 0, 10));
}

}  // namespace
