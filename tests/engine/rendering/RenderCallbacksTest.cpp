/*
 * Checks which drawing callbacks reach an object's components, in what order and how often.
 * Listener components append "<object> <moment>" lines to one shared list, and the fixture's
 * Frame() empties that list, runs a frame and returns what was heard, which tests compare with an
 * expected list. Other tests count how often a renderer was prepared, to show when culling is
 * skipped on a device that takes no draws and that the answers stay the same. Image effects are
 * also checked for picture size, copies made and temporary textures given back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ICameraRenderHandler.h"
#include "engine/graphics/IRenderImageHandler.h"
#include "engine/graphics/IVisibilityHandler.h"
#include "engine/graphics/IWillRenderObjectHandler.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/frame/NullRenderDevice.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by the listeners of all objects, so the order of its lines is the order of calls across
// objects. It outlives a test, which is why SetUp and Frame() clear it.
std::vector<std::string> g_heard;

// Hears every drawing moment on its object, as "<object> <moment>".
class Listener : public Behaviour,
                 public ICameraRenderHandler,
                 public IRenderImageHandler,
                 public IVisibilityHandler,
                 public IWillRenderObjectHandler {
public:
    // Set by a test to make this listener destroy its own object in the middle of the camera's
    // drawing.
    bool destroyCameraOnPreRender = false;
    // Size of the source picture in the last OnRenderImage call, or 0 when there was none.
    int sourceWidth = 0;
    int sourceHeight = 0;
    void OnPreCull() override { Note("pre-cull"); }
    // The note has to come first: it reads the object's name, and DestroyImmediate takes away that
    // object together with this listener. Nothing may touch a member after it.
    void OnPreRender() override {
        Note("pre-render");
        if (destroyCameraOnPreRender) Object::DestroyImmediate(GetGameObject());
    }
    void OnPostRender() override { Note("post-render"); }
    // A missing picture, or the same one passed as source and destination, is noted under
    // different words, so a comparison with the expected list fails. The Blit here is one of the
    // two copies the picture size test counts.
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        Note(source && destination && source != destination ? "render-image" : "render-image without pictures");
        sourceWidth = source ? source->width : 0;
        sourceHeight = source ? source->height : 0;
        Graphics::Blit(source, destination, Material::Create(Shader::Find("Image Effects/Tint")));
    }
    void OnBecameVisible() override { Note("visible"); }
    void OnBecameInvisible() override { Note("invisible"); }
    void OnWillRenderObject() override { Note("will-render"); }

private:
    void Note(const char* moment) { g_heard.push_back(GetGameObject()->name + " " + moment); }
};

// Hears only whether its object's renderer came into or went out of sight.
class SightListener : public Behaviour, public IVisibilityHandler {
public:
    // Being no will-render handler, this listener adds no line for a frame in which the box is
    // merely drawn.
    void OnBecameVisible() override { g_heard.push_back(GetGameObject()->name + " visible"); }
    void OnBecameInvisible() override { g_heard.push_back(GetGameObject()->name + " invisible"); }
};

// A box that counts how often a camera got it ready to be drawn.
class CountedRenderer : public MeshRenderer {
public:
    int prepared = 0;
    // Counts the call and then does the normal work, so culling behaves as for a plain
    // MeshRenderer.
    void PrepareForCamera(const Vector3& eye) override {
        ++prepared;
        MeshRenderer::PrepareForCamera(eye);
    }
};

class RenderCallbacksTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_heard.clear();
        // A fixed size makes picture sizes predictable: half of 160 is 80.
        Screen::SetSize(160, 120);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }
    // Cameras look along +z from z = -10, so a box at the origin is in view. A lower depth draws
    // first. Without a listener the camera adds no lines, which leaves just the box's lines to
    // compare.
    Camera* MakeCamera(const char* name, float depth, bool listening) {
        GameObject* eye = GameObject::Create(name);
        eye->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->depth = depth;
        if (listening) eye->AddComponent<Listener>();
        return camera;
    }
    // The box carries a full Listener, so its will-render and visibility calls are both heard. The
    // renderer is returned as the handle for switching and moving it.
    MeshRenderer* MakeBox(const char* name, const Vector3& at) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<MeshFilter>()->SetMeshName("Cube");
        auto* r = o->AddComponent<MeshRenderer>();
        o->AddComponent<Listener>();
        return r;
    }
    // Clears the list first, so lines noted between frames are dropped and the result holds one
    // frame's calls. A change made just before this call must therefore be reported by the frame
    // itself to be seen.
    std::vector<std::string> Frame() {
        g_heard.clear();
        Frames(1);
        return g_heard;
    }
};

TEST_F(RenderCallbacksTest, EachMomentReachesItsObjectInTheFramesOrder) {
    MakeCamera("Left", 0, true);
    Camera* right = MakeCamera("Right", 1, true);
    // At x = 100 the box is out of this camera's sight, so no "Box will-render" follows "Right
    // pre-cull".
    right->GetTransform()->SetPosition({100, 0, -10});
    MakeBox("Box", {0, 0, 0});
    // Will-render comes between the camera's pre-cull and pre-render, once culling has found the
    // box. "Box visible" comes last, after both cameras, because visibility is settled for the
    // frame as a whole.
    const std::vector<std::string> first = {
        "Left pre-cull",  "Box will-render",  "Left pre-render",   "Left post-render",   "Left render-image",
        "Right pre-cull", "Right pre-render", "Right post-render", "Right render-image", "Box visible",
    };
    EXPECT_EQ(Frame(), first);
    // Seen again: told it will be drawn, but it did not become visible again.
    const std::vector<std::string> second = {
        "Left pre-cull",  "Box will-render",  "Left pre-render",   "Left post-render",   "Left render-image",
        "Right pre-cull", "Right pre-render", "Right post-render", "Right render-image",
    };
    EXPECT_EQ(Frame(), second);
}

TEST_F(RenderCallbacksTest, VisibilityChangesAreToldOnceEach) {
    MakeCamera("Eye", 0, false);
    MeshRenderer* box = MakeBox("Box", {0, 0, 0});
    // The steps share one box, and each starts from the state the one before left, so their order
    // matters.
    struct Step {
        const char* what;
        void (*act)(MeshRenderer*);
        std::vector<std::string> heard;
    } steps[] = {
        {"comes into view", [](MeshRenderer*) {}, {"Box will-render", "Box visible"}},
        {"stays in view", [](MeshRenderer*) {}, {"Box will-render"}},
        {"switched off", [](MeshRenderer* r) { r->SetEnabled(false); }, {"Box invisible"}},
        {"stays off", [](MeshRenderer*) {}, {}},
        {"switched on", [](MeshRenderer* r) { r->SetEnabled(true); }, {"Box will-render", "Box visible"}},
        {"moved out of view",
         [](MeshRenderer* r) {
             // z = -50 lies behind the camera at z = -10.
             r->GetTransform()->SetPosition({0, 0, -50});
         },
         {"Box invisible"}},
    };
    for (const Step& s : steps) {
        s.act(box);
        EXPECT_EQ(Frame(), s.heard) << s.what;
    }
    EXPECT_FALSE(box->IsVisible());
}

// The pass asks no object for will-render handlers while none has one: one added to a box already drawn, or to a
// box switched on later, is told from its next frame, and one whose destroy was asked is told no more.
TEST_F(RenderCallbacksTest, AWillRenderHandlerAddedToADrawnObjectIsToldFromTheNextFrame) {
    MakeCamera("Eye", 0, false);
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<MeshFilter>()->SetMeshName("Cube");
    plain->AddComponent<MeshRenderer>();
    GameObject* later = GameObject::Create("Later");
    later->AddComponent<MeshFilter>()->SetMeshName("Cube");
    later->AddComponent<MeshRenderer>();
    // Switched off before the first frame, so this box has not been visible when its listener is
    // added.
    later->SetActive(false);
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    Listener* listener = plain->AddComponent<Listener>();
    // No "Plain visible" here: the box came into view in the frame before, when nobody listened.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Plain will-render"}));
    // Destroy asks for removal and does not carry it out on the spot, yet the very next frame must
    // already be silent.
    Object::Destroy(listener);
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    later->AddComponent<Listener>();
    EXPECT_EQ(Frame(), std::vector<std::string>{}) << "its object is off";
    later->SetActive(true);
    // This is the first frame that draws the box, so it hears both lines.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Later will-render", "Later visible"}));
}

TEST_F(RenderCallbacksTest, RenderImageHandlersGetTheCamerasPictureAndItsSize) {
    Camera* camera = MakeCamera("Eye", 0, true);
    // The right half of a 160 by 120 screen: 0.5 * 160 = 80 wide and 1.0 * 120 = 120 high.
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    auto* listener = camera->GetComponent<Listener>();
    // Reset just before the frame, so that the blits counted below are from that frame alone.
    RenderSystem::Get().Device().ResetStats();
    Frame();
    EXPECT_EQ(listener->sourceWidth, 80);
    EXPECT_EQ(listener->sourceHeight, 120);
    // The handler's copy, then the result onto the camera's rectangle.
    EXPECT_EQ(RenderSystem::Get().Device().GetStats().blits, 2);
    EXPECT_EQ(RenderSystem::Get().LastFrame().imageEffects, 1);
    // Temporary textures borrowed for the effect must be back by the end of the frame, or they
    // would pile up frame by frame.
    EXPECT_EQ(RenderSystem::Get().Temporaries().Lent(), 0);
}

TEST_F(RenderCallbacksTest, AHandlerThatDestroysItsCameraEndsThatCameraOnly) {
    // Depth 0 puts this camera before "Other", so the frame still has a camera to draw after the
    // destruction.
    Camera* doomed = MakeCamera("Doomed", 0, true);
    doomed->GetComponent<Listener>()->destroyCameraOnPreRender = true;
    MakeCamera("Other", 1, true);
    const std::vector<std::string> heard = Frame();
    EXPECT_EQ(heard.front(), "Doomed pre-cull");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Doomed post-render"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Other render-image"), 1);
    // Cutting a camera short must not leave its temporary textures on loan.
    EXPECT_EQ(RenderSystem::Get().Temporaries().Lent(), 0);
}

// A device that takes no draws (a run of the game) culls only for renderers somebody listens to or asks about; what
// the handlers hear is what a counting device's frames tell them, whenever the listener comes and goes.
TEST_F(RenderCallbacksTest, VisibilityHandlersHearTheSameWhetherTheDeviceTakesDrawsOrNot) {
    // Both devices must produce these same lines. A listener that joins a box already in view
    // hears nothing, so a device that skipped culling has to find out first whether the box was
    // visible in the frame before.
    struct Step {
        const char* what;
        void (*act)(GameObject*);
        std::vector<std::string> heard;
    } steps[] = {
        {"in view, nobody listening", [](GameObject*) {}, {}},
        {"a listener comes to a box already in view", [](GameObject* o) { o->AddComponent<SightListener>(); }, {}},
        {"moved out of view", [](GameObject* o) { o->GetTransform()->SetPosition({0, 0, -50}); }, {"Box invisible"}},
        {"back in view", [](GameObject* o) { o->GetTransform()->SetPosition({0, 0, 0}); }, {"Box visible"}},
        {"the listener goes",
         [](GameObject* o) { Object::DestroyImmediate(o->GetComponent<SightListener>()); },
         {}},
        {"moved out of view unheard", [](GameObject* o) { o->GetTransform()->SetPosition({0, 0, -50}); }, {}},
        {"a listener comes to a box out of view", [](GameObject* o) { o->AddComponent<SightListener>(); }, {}},
        {"back in view", [](GameObject* o) { o->GetTransform()->SetPosition({0, 0, 0}); }, {"Box visible"}},
        {"stays in view", [](GameObject*) {}, {}},
        {"its renderer switched off",
         [](GameObject* o) { o->GetComponent<CountedRenderer>()->SetEnabled(false); },
         {"Box invisible"}},
    };
    for (bool counts : {true, false}) {
        SCOPED_TRACE(counts ? "a counting device" : "a device without draws");
        // Each round gets a new runtime, so no visibility or counts carry over. The device belongs
        // to that runtime, so SetCounts has to follow Create and come before the first frame.
        Runtime::Shutdown();
        ProcessState::ResetAll();
        Runtime::Create();
        static_cast<NullRenderDevice&>(RenderSystem::Get().Device()).SetCounts(counts);
        MakeCamera("Eye", 0, false);
        GameObject* box = GameObject::Create("Box");
        box->AddComponent<MeshFilter>()->SetMeshName("Cube");
        auto* counted = box->AddComponent<CountedRenderer>();
        for (const Step& s : steps) {
            s.act(box);
            EXPECT_EQ(Frame(), s.heard) << s.what;
        }
        // A device without draws got nothing ready while nobody listened (the first frame and the two after the
        // listener went), and the frame before each listener came was worked out once; neither gets a renderer switched off ready.
        EXPECT_EQ(counted->prepared, counts ? 9 : 8);
    }
}

// Asking whether a renderer is visible after frames that culled nothing works the answer out then, and every later
// frame culls.
TEST_F(RenderCallbacksTest, IsVisibleAnswersTheSameOnADeviceWithoutDraws) {
    static_cast<NullRenderDevice&>(RenderSystem::Get().Device()).SetCounts(false);
    MakeCamera("Eye", 0, false);
    GameObject* front = GameObject::Create("Front");
    front->AddComponent<MeshFilter>()->SetMeshName("Cube");
    auto* seen = front->AddComponent<CountedRenderer>();
    GameObject* back = GameObject::Create("Back");
    back->GetTransform()->SetPosition({0, 0, -50});
    back->AddComponent<MeshFilter>()->SetMeshName("Cube");
    auto* hidden = back->AddComponent<MeshRenderer>();
    // No listener and no question so far, so these frames have no reason to cull.
    Frames(2);
    EXPECT_EQ(seen->prepared, 0) << "nobody asked";
    EXPECT_TRUE(seen->IsVisible());
    // The second question uses what the first one worked out, so the count below stays at 1.
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_EQ(seen->prepared, 1) << "worked out when asked";
    // The two boxes trade places, so an answer kept from before the move would be wrong for both.
    front->GetTransform()->SetPosition({0, 0, -50});
    back->GetTransform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_FALSE(seen->IsVisible());
    EXPECT_TRUE(hidden->IsVisible());
    EXPECT_EQ(seen->prepared, 2) << "culled in the frame, not again when asked";
    // Both boxes were considered by the one camera, and the one now behind it was culled.
    EXPECT_EQ(RenderSystem::Get().LastFrame().considered, 2);
    EXPECT_EQ(RenderSystem::Get().LastFrame().culled, 1);
}

}  // namespace
