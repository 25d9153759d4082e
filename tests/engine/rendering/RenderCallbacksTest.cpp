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
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_heard;

// Hears every drawing moment on its object, as "<object> <moment>".
class Listener : public Behaviour,
                 public ICameraRenderHandler,
                 public IRenderImageHandler,
                 public IVisibilityHandler,
                 public IWillRenderObjectHandler {
public:
    bool destroyCameraOnPreRender = false;
    int sourceWidth = 0;
    int sourceHeight = 0;
    void OnPreCull() override { Note("pre-cull"); }
    void OnPreRender() override {
        Note("pre-render");
        if (destroyCameraOnPreRender) Object::DestroyImmediate(GetGameObject());
    }
    void OnPostRender() override { Note("post-render"); }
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

class RenderCallbacksTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_heard.clear();
        Screen::SetSize(160, 120);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }
    Camera* MakeCamera(const char* name, float depth, bool listening) {
        GameObject* eye = GameObject::Create(name);
        eye->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->depth = depth;
        if (listening) eye->AddComponent<Listener>();
        return camera;
    }
    MeshRenderer* MakeBox(const char* name, const Vector3& at) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<MeshFilter>()->SetMeshName("Cube");
        auto* r = o->AddComponent<MeshRenderer>();
        o->AddComponent<Listener>();
        return r;
    }
    std::vector<std::string> Frame() {
        g_heard.clear();
        Frames(1);
        return g_heard;
    }
};

TEST_F(RenderCallbacksTest, EachMomentReachesItsObjectInTheFramesOrder) {
    MakeCamera("Left", 0, true);
    Camera* right = MakeCamera("Right", 1, true);
    right->GetTransform()->SetPosition({100, 0, -10});
    MakeBox("Box", {0, 0, 0});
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
    later->SetActive(false);
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    Listener* listener = plain->AddComponent<Listener>();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Plain will-render"}));
    Object::Destroy(listener);
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    later->AddComponent<Listener>();
    EXPECT_EQ(Frame(), std::vector<std::string>{}) << "its object is off";
    later->SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Later will-render", "Later visible"}));
}

TEST_F(RenderCallbacksTest, RenderImageHandlersGetTheCamerasPictureAndItsSize) {
    Camera* camera = MakeCamera("Eye", 0, true);
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    auto* listener = camera->GetComponent<Listener>();
    RenderSystem::Get().Device().ResetStats();
    Frame();
    EXPECT_EQ(listener->sourceWidth, 80);
    EXPECT_EQ(listener->sourceHeight, 120);
    // The handler's copy, then the result onto the camera's rectangle.
    EXPECT_EQ(RenderSystem::Get().Device().GetStats().blits, 2);
    EXPECT_EQ(RenderSystem::Get().LastFrame().imageEffects, 1);
    EXPECT_EQ(RenderSystem::Get().Temporaries().Lent(), 0);
}

TEST_F(RenderCallbacksTest, AHandlerThatDestroysItsCameraEndsThatCameraOnly) {
    Camera* doomed = MakeCamera("Doomed", 0, true);
    doomed->GetComponent<Listener>()->destroyCameraOnPreRender = true;
    MakeCamera("Other", 1, true);
    const std::vector<std::string> heard = Frame();
    EXPECT_EQ(heard.front(), "Doomed pre-cull");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Doomed post-render"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Other render-image"), 1);
    EXPECT_EQ(RenderSystem::Get().Temporaries().Lent(), 0);
}

}  // namespace
