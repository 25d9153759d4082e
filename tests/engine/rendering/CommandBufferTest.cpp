/*
 * Checks command lists attached to a camera by running whole frames on a device that logs commands
 * as text instead of drawing. Lists are filled first, attached to a point of the camera's frame,
 * and run in each frame until they are removed or destroyed. The fixture supplies a 160 by 120
 * screen and one camera, and its Frame helper returns the log of a single frame, which the tests
 * compare line by line. Two helper components take part: one owns a list for as long as it is
 * enabled, the other samples a global texture during rendering.
 */
#include "engine/graphics/CommandBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ICameraRenderHandler.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/NullRenderDevice.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// What a full-screen effect on a camera does: a copy of the picture, drawn back through a material, attached
// while the component is enabled.
class EffectOnCamera : public Behaviour {
public:
    Ref<Camera> camera;
    CameraEvent at = CameraEvent::BeforeImageEffects;
    std::unique_ptr<CommandBuffer> list;
    Ref<Material> material;

    // Uses camera without a check, so camera must be set before the component is first enabled.
    // Each enable builds a new list, because OnDisable destroys the old one.
    void OnEnable() override {
        list = std::make_unique<CommandBuffer>();
        list->name = "Effect";
        const int copy = Shader::PropertyToID("_ImageEffectTexture");
        list->GetTemporaryRT(copy, CommandBuffer::CAMERA_SIZE, CommandBuffer::CAMERA_SIZE);
        // The picture is copied out first so that the second blit can read the copy while it
        // writes to the camera target.
        list->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Named(copy));
        list->Blit(RenderTargetIdentifier::Named(copy), RenderTargetIdentifier::CameraTarget(), material.Get());
        list->ReleaseTemporaryRT(copy);
        camera->AddCommandBuffer(at, list.get());
    }
    void OnDisable() override {
        // The list is taken off the camera before it is destroyed, while its pointer is still
        // valid. The check covers a camera reference that is empty by then.
        if (camera) camera->RemoveCommandBuffer(at, list.get());
        list.reset();
    }
};

// Reads a global texture while the camera's lists still hold their temporaries.
class GlobalWatcher : public Behaviour, public ICameraRenderHandler {
public:
    int id = 0;
    int width = 0;
    int height = 0;
    // Runs inside the camera's rendering. A size of 0 by 0 stands for no texture under that id.
    void OnPostRender() override {
        Texture* t = Shader::GetGlobalTexture(id);
        width = t ? t->width : 0;
        height = t ? t->height : 0;
    }
};

class CommandBufferTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(160, 120);
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::Reset();
    }
    // The cast is unchecked: it holds only while the engine fixture runs on a NullRenderDevice.
    NullRenderDevice& Device() { return static_cast<NullRenderDevice&>(RenderSystem::Get().Device()); }
    // The commands run in one frame.
    std::vector<std::string> Frame() {
        // Clearing first keeps commands of earlier frames out of the result. The device's counters
        // are separate and carry on.
        Device().ClearCommandLog();
        Frames(1);
        return Device().CommandLog();
    }
    Camera* camera = nullptr;
};

TEST_F(CommandBufferTest, AListRunsWhileItsComponentIsEnabledAndStopsWhenItIsNot) {
    Material* tint = Material::Create(Shader::Find("Image Effects/Tint"));
    GameObject* holder = GameObject::Create("Effect");
    // The object is inactive while the component is added, so OnEnable waits until camera and
    // material have been filled in.
    holder->SetActive(false);
    auto* effect = holder->AddComponent<EffectOnCamera>();
    effect->camera = camera;
    effect->material = tint;
    holder->SetActive(true);
    const std::vector<std::string> expected = {
        "BeforeImageEffects 'Effect': GetTemporary _ImageEffectTexture cameraxcamera depth 0",
        "BeforeImageEffects 'Effect': Blit CameraTarget -> _ImageEffectTexture",
        "BeforeImageEffects 'Effect': Blit _ImageEffectTexture -> CameraTarget (Image Effects/Tint, pass -1)",
        "BeforeImageEffects 'Effect': ReleaseTemporary _ImageEffectTexture",
    };
    EXPECT_EQ(Frame(), expected);
    EXPECT_EQ(Frame(), expected) << "every frame while attached";
    EXPECT_EQ(RenderSystem::Get().LastFrame().commandBuffers, 1);
    // Two frames with two blits each give 4, as clearing the log leaves the counters alone.
    EXPECT_EQ(Device().GetStats().blits, 4);
    EXPECT_EQ(RenderSystem::Get().Temporaries().Lent(), 0) << "the temporary went back";

    effect->SetEnabled(false);
    EXPECT_EQ(camera->CommandBufferCount(), 0);
    EXPECT_TRUE(Frame().empty());
    effect->SetEnabled(true);
    EXPECT_EQ(Frame(), expected) << "enabling again attaches a fresh list";

    // Deactivating the object detaches too; a list that goes is no longer run.
    holder->SetActive(false);
    EXPECT_EQ(camera->CommandBufferCount(), 0);
    holder->SetActive(true);
    EXPECT_EQ(camera->CommandBufferCount(), 1);
    // The list is destroyed here without RemoveCommandBuffer, and the camera's count must still
    // fall to 0, or the next frame would run a dangling pointer.
    effect->list.reset();
    EXPECT_EQ(camera->CommandBufferCount(), 0);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(CommandBufferTest, ListsRunAtTheirPointsInOrderOncePerPoint) {
    CommandBuffer early, late, unnamed;
    early.name = "Early";
    early.ClearRenderTarget(false, true, Color(0, 0, 0, 0));
    late.name = "Late";
    late.DrawMesh(Mesh::GetPrimitive(PrimitiveType::Quad), Matrix4x4::Identity(),
                  Material::Create(Shader::Find("Image Effects/ImageEffectTexture")));
    unnamed.SetGlobalTexture(Shader::PropertyToID("_GrabbedScene"), RenderTargetIdentifier::CameraTarget());
    EXPECT_EQ(unnamed.name, CommandBuffer::DEFAULT_NAME);
    // The last point is attached first, so the expected log shows that lists follow the camera's
    // points and not the order of the calls.
    camera->AddCommandBuffer(CameraEvent::AfterEverything, &late);
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, &early);
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, &early);  // once per point
    camera->AddCommandBuffer(CameraEvent::AfterForwardAlpha, &unnamed);
    // Four calls were made, but the repeated one at the same point adds nothing, which leaves 3.
    EXPECT_EQ(camera->CommandBufferCount(), 3);
    const std::vector<std::string> expected = {
        "BeforeForwardOpaque 'Early': ClearRenderTarget colour",
        "AfterForwardAlpha 'Unnamed command buffer': SetGlobalTexture _GrabbedScene = CameraTarget",
        "AfterEverything 'Late': DrawMesh Quad (Image Effects/ImageEffectTexture, pass -1)",
    };
    EXPECT_EQ(Frame(), expected);
    // The camera's picture, as it was at that point, stays a global texture of the camera's size.
    Texture* grabbed = Shader::GetGlobalTexture(Shader::PropertyToID("_GrabbedScene"));
    ASSERT_NE(grabbed, nullptr);
    EXPECT_EQ(grabbed->width, 160);
    EXPECT_EQ(grabbed->height, 120);

    // Removal goes by point and list together: this list is attached, but at another point, so it
    // stays.
    camera->RemoveCommandBuffer(CameraEvent::AfterEverything, &early);  // not there: nothing changes
    EXPECT_EQ(camera->CommandBufferCount(), 3);
    camera->RemoveCommandBuffers(CameraEvent::BeforeForwardOpaque);
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeForwardOpaque).size(), 0u);
    camera->RemoveAllCommandBuffers();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(CommandBufferTest, TemporariesTakeTheCameraSizeAndCommandsOnMissingTexturesDrawNothing) {
    // Half of each side of the 160 by 120 screen makes the camera's picture 80 by 60, the size the
    // watcher must see.
    camera->rect = {0.0f, 0.0f, 0.5f, 0.5f};
    auto* watcher = camera->GetGameObject()->AddComponent<GlobalWatcher>();
    watcher->id = Shader::PropertyToID("_Half");
    // Goes out of scope while still attached, which relies on the camera dropping a destroyed
    // list, as the first test checks.
    CommandBuffer list;
    list.GetTemporaryRT(watcher->id);  // kept to the end of the camera: not released by the list
    list.GetTemporaryRT(Shader::PropertyToID("_Fixed"), 32, 16, 24);
    list.Blit(RenderTargetIdentifier::Named("_NeverMade"), RenderTargetIdentifier::CameraTarget());
    camera->AddCommandBuffer(CameraEvent::BeforeImageEffects, &list);
    // Blits are counted from here, so the 0 below speaks for this frame alone.
    Device().ResetStats();
    Frame();
    EXPECT_EQ(watcher->width, 80);
    EXPECT_EQ(watcher->height, 60);
    EXPECT_EQ(Device().GetStats().blits, 0) << "the copy from a texture that is not there";
    EXPECT_EQ(RenderSystem::Get().Temporaries().Lent(), 0) << "what the list kept went back with the camera";
    // Once the frame is over the name finds nothing, which is why the watcher has to take the size
    // during rendering.
    EXPECT_EQ(Shader::GetGlobalTexture(watcher->id), nullptr);
}

}  // namespace
