#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/NullRenderDevice.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "scene-components/rendering/CommandBufferBase.h"
#include "scene-components/rendering/FrameBufferToGlobalTex.h"
#include "scene-components/rendering/ShaderImageEffectCommandBuffer.h"
#include "scene-components/rendering/ShaderOrMaterial.h"

namespace {

using CorvaneCore::Rendering::CommandBufferBase;
using CorvaneCore::Rendering::FrameBufferToGlobalTex;
using CorvaneCore::Rendering::QuadMode;
using CorvaneCore::Rendering::ShaderImageEffectCommandBuffer;
using CorvaneCore::Rendering::ShaderOrMaterial;
using CorvaneCore::Rendering::ShaderRenderToTextureCommandBuffer;
using engine::GameObject;
using engine::Vector2;

using Lines = std::vector<std::string>;

// A camera on the null device, and the effects added to its object while it is inactive, so that their settings
// are in place when they wake.
class CameraEffectsTest : public sctest::SceneComponentsTest {
protected:
    void SetUp() override {
        SceneComponentsTest::SetUp();
        engine::Screen::SetSize(160, 120);
        eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
    }
    void TearDown() override {
        SceneComponentsTest::TearDown();
        engine::Screen::Reset();
    }
    template <class T>
    T* Effect(const std::function<void(T&)>& setup) {
        eye->SetActive(false);
        T* effect = eye->AddComponent<T>();
        setup(*effect);
        eye->SetActive(true);
        return effect;
    }
    engine::NullRenderDevice& Device() {
        return static_cast<engine::NullRenderDevice&>(engine::RenderSystem::Get().Device());
    }
    Lines Frame() {
        Device().ClearCommandLog();
        Frames(1);
        return Device().CommandLog();
    }
    GameObject* eye = nullptr;
    engine::Camera* camera = nullptr;
};

// The texture coordinates of the two quads, with and without an offset; the quad's corners and triangles.
TEST_F(CameraEffectsTest, QuadUvTable) {
    struct Case {
        QuadMode mode;
        Vector2 offset;
        std::vector<Vector2> uvs;
    };
    for (const Case& c : {Case{QuadMode::Default, {0, 0}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
                          Case{QuadMode::HorizontalFlip, {0, 0}, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
                          Case{QuadMode::Default, {0.5f, 2}, {{0.5f, 2}, {1.5f, 2}, {0.5f, 3}, {1.5f, 3}}},
                          Case{QuadMode::HorizontalFlip, {0.5f, 2}, {{0.5f, 3}, {1.5f, 3}, {0.5f, 2}, {1.5f, 2}}}}) {
        std::vector<Vector2> uvs(7);  // resized to four
        CommandBufferBase::SetQuadUvs(uvs, c.mode, c.offset);
        ASSERT_EQ(uvs.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(uvs[i].x, c.uvs[i].x) << static_cast<int>(c.mode) << " " << i;
            EXPECT_FLOAT_EQ(uvs[i].y, c.uvs[i].y) << static_cast<int>(c.mode) << " " << i;
        }
    }
    EXPECT_EQ(CommandBufferBase::GetQuadUvs(QuadMode::HorizontalFlip)[0].y, 1.0f);

    engine::Mesh* quad = CommandBufferBase::GetQuad(QuadMode::Default);
    EXPECT_EQ(quad, CommandBufferBase::GetQuad(QuadMode::Default));  // shared
    EXPECT_NE(quad, CommandBufferBase::GetQuad(QuadMode::HorizontalFlip));
    EXPECT_EQ(CommandBufferBase::GetQuad(static_cast<QuadMode>(7)), quad);  // any other value: the plain quad
    EXPECT_EQ(quad->Triangles(), (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    ASSERT_EQ(quad->Vertices().size(), 4u);
    EXPECT_EQ(quad->Vertices()[3], engine::Vector3(1, 1, 0));
}

// An effect's list is attached while it is enabled and detached when it is not; every attach builds a new list
// with a new material for a shader source, and the material made before is destroyed at the detach.
TEST_F(CameraEffectsTest, ListsAttachedAndDetachedAcrossEnableAndDisable) {
    auto* effect = Effect<ShaderImageEffectCommandBuffer>([](ShaderImageEffectCommandBuffer& e) {
        e.material.shader = "Image Effects/Tint";
        e.copyScreenBufferToMainTexture = true;
    });
    EXPECT_EQ(effect->camera.Get(), camera);  // the camera of its own object
    EXPECT_EQ(camera->CommandBufferCount(), 1);
    EXPECT_TRUE(effect->IsAttached());
    const Lines expected = {
        "BeforeImageEffects 'Shader Image Effect': GetTemporary _ImageEffectTexture cameraxcamera depth 0",
        "BeforeImageEffects 'Shader Image Effect': Blit CameraTarget -> _ImageEffectTexture",
        "BeforeImageEffects 'Shader Image Effect': Blit _ImageEffectTexture -> CameraTarget (Image Effects/Tint, "
        "pass -1)",
        "BeforeImageEffects 'Shader Image Effect': ReleaseTemporary _ImageEffectTexture",
    };
    EXPECT_EQ(Frame(), expected);
    engine::Material* first = effect->material.Material();
    EXPECT_EQ(effect->ShaderName(), "Image Effects/Tint");

    effect->SetEnabled(false);
    EXPECT_EQ(camera->CommandBufferCount(), 0);
    EXPECT_TRUE(first->IsDestroyRequested());
    EXPECT_TRUE(Frame().empty());
    effect->SetEnabled(true);
    EXPECT_EQ(camera->CommandBufferCount(), 1);
    EXPECT_NE(effect->material.Material(), first);
    EXPECT_EQ(Frame(), expected);

    // The object going inactive detaches as well; destroying the component too.
    eye->SetActive(false);
    EXPECT_EQ(camera->CommandBufferCount(), 0);
    eye->SetActive(true);
    EXPECT_EQ(camera->CommandBufferCount(), 1);
    engine::Object::Destroy(effect);
    Frames(1);
    EXPECT_EQ(camera->CommandBufferCount(), 0);
}

// Publishing the picture as a global texture: disabling detaches the list, so it never runs twice a frame.
TEST_F(CameraEffectsTest, FrameBufferToGlobalTexDetachesWhenDisabled) {
    auto* publish = Effect<FrameBufferToGlobalTex>([](FrameBufferToGlobalTex& e) { e.globalTextureName = "_Scene"; });
    const Lines expected = {"BeforeImageEffects 'Shader Image Effect': SetGlobalTexture _Scene = CameraTarget"};
    EXPECT_EQ(Frame(), expected);
    for (int i = 0; i < 3; ++i) {
        publish->SetEnabled(false);
        EXPECT_EQ(camera->CommandBufferCount(), 0);
        publish->SetEnabled(true);
        EXPECT_EQ(camera->CommandBufferCount(), 1);
    }
    EXPECT_EQ(Frame(), expected);
}

// The depth-and-stencil form draws a quad over the camera's depth into a cleared target; it reads the copy of the
// picture, so the copy is made even when it was not asked for, and the scene's picture is kept.
TEST_F(CameraEffectsTest, DepthAndStencilEffectAlwaysCopiesThePicture) {
    for (bool askedForCopy : {false, true}) {
        auto* effect = Effect<ShaderImageEffectCommandBuffer>([&](ShaderImageEffectCommandBuffer& e) {
            e.effectName = "Depth";
            e.material.shader = "Image Effects/Tint";
            e.useDepthAndStencilBuffer = true;
            e.copyScreenBufferToMainTexture = askedForCopy;
            e.quadMode = QuadMode::HorizontalFlip;
        });
        const std::vector<engine::CommandBuffer::Command>& commands = effect->CommandBuffer()->Commands();
        using Type = engine::CommandBuffer::Type;
        std::vector<Type> types;
        for (const auto& command : commands) types.push_back(command.type);
        EXPECT_EQ(types, (std::vector<Type>{Type::GetTemporary, Type::Blit, Type::SetRenderTarget,
                                            Type::ClearRenderTarget, Type::DrawMesh, Type::ReleaseTemporary}))
            << askedForCopy;
        EXPECT_FALSE(commands[3].clearDepth);
        EXPECT_EQ(commands[3].color, engine::Color(0, 0, 0, 0));
        EXPECT_EQ(commands[4].mesh.Get(), CommandBufferBase::GetQuad(QuadMode::HorizontalFlip));
        EXPECT_EQ(Frame().size(), 6u);
        engine::Object::DestroyImmediate(effect);
    }
}

// Without its shader an effect is not Active and attaches nothing; the render-to-texture form without a texture
// attaches an empty list named after its type when its name is empty; the flip fix copies through the shared
// material.
TEST_F(CameraEffectsTest, UnsupportedEffectsAndEmptyLists) {
    auto* missing = Effect<ShaderImageEffectCommandBuffer>(
        [](ShaderImageEffectCommandBuffer& e) { e.material.shader = "No Such Shader"; });
    EXPECT_FALSE(missing->Active());
    EXPECT_EQ(missing->ShaderName(), "NULL");
    EXPECT_EQ(camera->CommandBufferCount(), 0);
    engine::Object::DestroyImmediate(missing);

    auto* toTexture = Effect<ShaderRenderToTextureCommandBuffer>([](ShaderRenderToTextureCommandBuffer& e) {
        e.effectName = "";
        e.material.shader = "Image Effects/Tint";
    });
    ASSERT_EQ(camera->CommandBufferCount(), 1);
    EXPECT_EQ(toTexture->CommandBuffer()->name, "ShaderRenderToTextureCommandBuffer");
    EXPECT_EQ(toTexture->CommandBuffer()->CommandCount(), 0);
    engine::Object::DestroyImmediate(toTexture);

    auto* flipped = Effect<ShaderImageEffectCommandBuffer>([](ShaderImageEffectCommandBuffer& e) {
        e.material.shader = "Image Effects/Tint";
        e.copyScreenBufferToMainTexture = true;
        e.fixFlipping = true;
    });
    const auto& commands = flipped->CommandBuffer()->Commands();
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[2].material.Get(), ShaderImageEffectCommandBuffer::ImageEffectTexture());
    EXPECT_EQ(commands[2].source.nameID, commands[2].target.nameID);
}

// A shader source gets a material made for it; switching to a material source destroys that one at the next
// use and takes the given material as it is.
TEST_F(CameraEffectsTest, ShaderOrMaterialOwnsOnlyWhatItMade) {
    ShaderOrMaterial source;
    source.obj = engine::Shader::Find("Image Effects/Tint");
    ASSERT_TRUE(source.HasValue());
    EXPECT_EQ(source.sourceMode, ShaderOrMaterial::SourceMode::Shader);
    engine::Material* made = source.Material();
    EXPECT_EQ(source.Material(), made);  // cached

    engine::Material* given = engine::Material::Create(engine::Shader::Find("Unlit"));
    source.obj = given;
    EXPECT_EQ(source.Material(), given);
    EXPECT_TRUE(made->IsDestroyRequested());
    EXPECT_EQ(source.sourceMode, ShaderOrMaterial::SourceMode::Material);
    EXPECT_EQ(source.Shader(), given->GetShader());
    source.Dispose();
    EXPECT_FALSE(given->IsDestroyRequested());
    EXPECT_EQ(source.Material(), given);  // cached anew

    ShaderOrMaterial empty;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_EQ(empty.sourceMode, ShaderOrMaterial::SourceMode::None);
}

}  // namespace
