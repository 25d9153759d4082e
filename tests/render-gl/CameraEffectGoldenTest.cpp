#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/textures/Texture2D.h"
#include "render-gl/GameGlFixture.h"
#include "scene-components/SceneComponentTypes.h"
#include "scene-components/rendering/ShaderImageEffectCommandBuffer.h"

using namespace engine;
using CorvaneCore::Rendering::ShaderImageEffectCommandBuffer;

namespace {

// The developers' walker level from its scene file, with the library's image effect on its main camera.
class CameraEffectGoldenTest : public testsupport::GameGlTest {
protected:
    void SetUp() override {
        GameGlTest::SetUp();
        if (IsSkipped()) return;
        CorvaneCore::RegisterSceneComponentTypes(TypeRegistry::Get());
        ASSERT_TRUE(Runtime::Get().LoadSceneNow("Test Level - Walker"));
        Frames(20);
        Time::SetTimeScale(0.0f);  // the same moment in every picture
        camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        tint = Material::Create(Shader::Find("Image Effects/Tint"));
        tint->SetColor(Color(1.0f, 0.55f, 0.35f, 1.0f));
    }
    // The effect on the camera's object, set up while that object sleeps so that it wakes with its settings.
    ShaderImageEffectCommandBuffer* AddEffect(bool depthAndStencil, bool copy) {
        GameObject* object = camera->GetGameObject();
        object->SetActive(false);
        auto* effect = object->AddComponent<ShaderImageEffectCommandBuffer>();
        effect->material.obj = tint;
        effect->useDepthAndStencilBuffer = depthAndStencil;
        effect->copyScreenBufferToMainTexture = copy;
        object->SetActive(true);
        return effect;
    }

    Camera* camera = nullptr;
    Material* tint = nullptr;
};

// The largest difference of any channel between the effect's picture and the plain one times the tint.
int WorstAgainstTinted(Texture2D* picture, Texture2D* plain, const Color& tint) {
    int worst = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            const Color p = picture->GetPixel(x, y), q = plain->GetPixel(x, y);
            const float d =
                std::max({std::abs(p.r - q.r * tint.r), std::abs(p.g - q.g * tint.g), std::abs(p.b - q.b * tint.b)});
            worst = std::max(worst, static_cast<int>(std::lround(d * 255.0f)));
        }
    return worst;
}

// The effect tints the whole level; drawn as a quad over the camera's depth, without the copy asked for, it
// still reads the scene's picture (the copy is made for it), so the picture is the same, not wiped.
TEST_F(CameraEffectGoldenTest, ImageEffectTintsTheLevelInBothForms) {
    Texture2D* plain = DrawAndRead();

    ShaderImageEffectCommandBuffer* blit = AddEffect(false, true);
    ASSERT_TRUE(blit->IsAttached());
    Texture2D* tinted = DrawAndRead();
    ExpectMatchesGolden(tinted, "scene-components-image-effect");
    EXPECT_LE(WorstAgainstTinted(tinted, plain, tint->GetColor()), 3);

    Object::DestroyImmediate(blit);
    Texture2D* again = DrawAndRead();
    EXPECT_LE(WorstAgainstTinted(again, plain, Color(1, 1, 1, 1)), 1) << "detached: the plain level";

    ShaderImageEffectCommandBuffer* quad = AddEffect(true, false);
    ASSERT_TRUE(quad->IsAttached());
    Texture2D* overDepth = DrawAndRead();
    EXPECT_LE(WorstAgainstTinted(overDepth, plain, tint->GetColor()), 3);
}

}  // namespace
