/*
 * Draws a particle burst and several full-screen tints and compares the pictures with stored ones.
 * The tint tests first draw a still life plainly, then again with the tint applied by a command
 * list, by a quad or by a component on the camera. All these routes are held to the same stored
 * picture, so they must agree with each other. Checks of single pixels beside it say what the
 * picture has to show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/IRenderImageHandler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/Mesh.h"
#include "engine/rendering/textures/Texture2D.h"
#include "render-gl/GlFixture.h"

using namespace engine;

namespace {

// A 2 x 2 sheet of soft discs, one colour per frame: red, green (top row), blue, yellow (bottom row).
Texture2D* DiscSheet() {
    constexpr int CELL = 16;
    Texture2D* t = Texture2D::Create(CELL * 2, CELL * 2);
    const Color colours[4] = {{1, 0.2f, 0.2f}, {0.2f, 1, 0.2f}, {0.2f, 0.3f, 1}, {1, 0.9f, 0.2f}};
    for (int y = 0; y < CELL * 2; ++y)
        for (int x = 0; x < CELL * 2; ++x) {
            // Frame 0 is the top-left cell; the texture's rows run from the bottom.
            const int frame = (x / CELL) + (y / CELL == 1 ? 0 : 2);
            // Places the centre of the texel between -1 and 1 within its own cell. Column 0 gives
            // 0.5 / 16 * 2 - 1 = -0.9375 and column 15 gives 0.9375, so the disc sits exactly in
            // the middle.
            const float dx = (x % CELL + 0.5f) / CELL * 2 - 1, dy = (y % CELL + 0.5f) / CELL * 2 - 1;
            Color c = colours[frame];
            // Fully opaque up to a third of the radius, then fading to nothing at the cell's edge:
            // a distance of 0.5 gives 0.75. In the corners the value would be negative, so it is
            // clamped to 0.
            c.a = std::clamp(1.5f - 1.5f * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

class EffectsGoldenTest : public testsupport::GlTest {
protected:
    // A light box beside a blue one.
    void MakeStillLife() {
        // The tests find this camera again by the name "Camera".
        MakeCamera({0, 0, -4}, {}, false);
        MakeShape("Cube", MakeMaterial("Unlit", {0.9f, 0.9f, 0.9f}), {-0.6f, 0, 0}, {1, 1, 1}, {0, 30, 0});
        MakeShape("Cube", MakeMaterial("Unlit", {0.3f, 0.4f, 0.8f}), {0.8f, 0.2f, 1}, {1, 1, 1});
    }
    Material* Tint() {
        Material* tint = Material::Create(Shader::Find("Image Effects/Tint"));
        // Each channel has a different factor, so swapped channels would show, and so would a tint
        // applied twice. The pixel checks repeat these factors.
        tint->SetColor({1.0f, 0.5f, 0.25f});
        return tint;
    }
};

// Tints the camera's picture on its way to the screen.
class TintOnRenderImage : public Behaviour, public IRenderImageHandler {
public:
    Ref<Material> material;
    // The handler is responsible for filling the destination; this one blit both copies the
    // picture and tints it.
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        Graphics::Blit(source, destination, material.Get());
    }
};

TEST_F(EffectsGoldenTest, ParticleBurstShowsItsSheetFramesInOneDraw) {
    MakeCamera({0, 0, -5}, {}, false);
    GameObject* o = GameObject::Create("Burst");
    auto* burst = o->AddComponent<ParticleSystem>();
    // A fixed seed repeats the same sixty particles in every run, without which no stored picture
    // could match.
    burst->main.useAutoRandomSeed = false;
    burst->main.randomSeed = 3;
    // Longer than the 0.7 seconds simulated below, so no particle has died when the quads are
    // counted.
    burst->main.startLifetime = 2.0f;
    burst->main.startSpeed = MinMaxCurve(1.0f, 2.5f);
    burst->main.startSize = MinMaxCurve(0.35f, 0.7f);
    // With emission off, particles come only from the Emit call, which makes their number exact.
    burst->emission.enabled = false;
    burst->shape.shapeType = ParticleShapeType::Sphere;
    burst->shape.radius = 0.2f;
    burst->textureSheetAnimation.enabled = true;
    burst->textureSheetAnimation.numTilesX = 2;
    burst->textureSheetAnimation.numTilesY = 2;
    // The random start covers all four frames, and with no change over time a particle keeps the
    // frame it began with.
    burst->textureSheetAnimation.startFrame = MinMaxCurve(0.0f, 4.0f);
    burst->textureSheetAnimation.frameOverTime = 0.0f;
    Material* sheet = MakeMaterial("Transparent", Color::White());
    sheet->SetMainTexture(DiscSheet());
    o->GetComponent<ParticleSystemRenderer>()->SetSharedMaterial(sheet);
    burst->Emit(60);
    burst->Simulate(0.7f, true, false);

    // The counters are cleared right before drawing, so the sixty quads belong to this picture,
    // one for each particle.
    RenderSystem::Get().Device().ResetStats();
    Texture2D* picture = DrawAndRead();
    EXPECT_EQ(RenderSystem::Get().Device().GetStats().quads, 60);
    // The frames' colours all show somewhere; the corners are background.
    std::set<int> hues;
    for (int y = 0; y < HEIGHT; y += 2)
        for (int x = 0; x < WIDTH; x += 2) {
            const Color c = PixelAt(picture, x, y);
            // The limits keep the four colours apart: yellow has a green of 0.9 and so fails the
            // red test, and its red of 1 fails the green one. Faded or mixed pixels that meet no
            // condition are simply not counted.
            if (c.r > 0.6f && c.g < 0.45f) hues.insert(0);
            if (c.g > 0.6f && c.r < 0.45f) hues.insert(1);
            if (c.b > 0.6f && c.r < 0.45f) hues.insert(2);
            if (c.r > 0.6f && c.g > 0.6f && c.b < 0.45f) hues.insert(3);
        }
    EXPECT_EQ(hues.size(), 4u);
    // Both sides are turned into 8-bit colours first, so the comparison does not depend on how 0.1
    // is stored as a float.
    EXPECT_EQ(PixelAt(picture, 2, 2).ToColor32(), Color(0.1f, 0.1f, 0.12f).ToColor32());
    ExpectMatchesGolden(picture, "particles-sheet-burst");
}

TEST_F(EffectsGoldenTest, CommandListCopiesThePictureBackThroughAMaterial) {
    MakeStillLife();
    Texture2D* plain = DrawAndRead();
    CommandBuffer list;
    // One id names the temporary texture and, for the quad further down, the global texture that
    // the material reads.
    const int copy = Shader::PropertyToID("_ImageEffectTexture");
    list.GetTemporaryRT(copy);
    // The picture is copied out first because a draw cannot dependably read the target it is
    // writing to. The second blit reads the copy and writes the tinted result back.
    list.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Named(copy));
    list.Blit(RenderTargetIdentifier::Named(copy), RenderTargetIdentifier::CameraTarget(), Tint());
    list.ReleaseTemporaryRT(copy);
    Camera* camera = GameObject::Find("Camera")->GetComponent<Camera>();
    // The camera is handed the list's address, so the list has to outlive every draw that runs it.
    camera->AddCommandBuffer(CameraEvent::BeforeImageEffects, &list);
    Texture2D* tinted = DrawAndRead();
    // Every pixel is the plain picture times the tint, in the same place.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{55, 60}, std::pair{110, 70}}) {
        const Color a = PixelAt(plain, x, y), b = PixelAt(tinted, x, y);
        // A tolerance of 0.02 is about five steps out of 255, which leaves room for rounding on
        // the way through the copy.
        EXPECT_NEAR(b.r, a.r, 0.02f);
        EXPECT_NEAR(b.g, a.g * 0.5f, 0.02f);
        EXPECT_NEAR(b.b, a.b * 0.25f, 0.02f);
    }
    ExpectMatchesGolden(tinted, "command-list-tint");

    // The same effect drawn as a full-screen quad over the camera's depth, reading the copy as a global texture.
    CommandBuffer quad;
    quad.GetTemporaryRT(copy);
    quad.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Named(copy));
    quad.SetRenderTarget(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget());
    // The colour is wiped after the copy was taken while the depth stays, so the picture can match
    // only if the quad really reads the copy.
    quad.ClearRenderTarget(false, true, Color(0, 0, 0, 0));
    Mesh* screen = Mesh::Create();
    // With corners at -1 and 1 and an identity matrix, the quad fills the screen wherever the
    // camera stands.
    screen->SetVertices({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
    screen->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Both triangles turn the same way, so culling treats the two halves alike.
    screen->SetTriangles({0, 1, 2, 1, 3, 2});
    screen->RecalculateNormals();
    quad.DrawMesh(screen, Matrix4x4::Identity(), Tint());
    quad.ReleaseTemporaryRT(copy);
    // If the first list stayed, the tint would be applied twice and green would fall to 0.5 * 0.5
    // = 0.25 of the plain picture.
    camera->RemoveAllCommandBuffers();
    camera->AddCommandBuffer(CameraEvent::BeforeImageEffects, &quad);
    Texture2D* drawn = DrawAndRead();
    ExpectMatchesGolden(drawn, "command-list-tint");

    // Tinted in place: a copy onto itself reads what was there before it.
    CommandBuffer inPlace;
    inPlace.GetTemporaryRT(copy);
    inPlace.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Named(copy));
    inPlace.Blit(RenderTargetIdentifier::Named(copy), RenderTargetIdentifier::Named(copy), Tint());
    // The way back uses no material, so the tint is applied just once.
    inPlace.Blit(RenderTargetIdentifier::Named(copy), RenderTargetIdentifier::CameraTarget());
    inPlace.ReleaseTemporaryRT(copy);
    camera->RemoveAllCommandBuffers();
    camera->AddCommandBuffer(CameraEvent::BeforeImageEffects, &inPlace);
    ExpectMatchesGolden(DrawAndRead(), "command-list-tint");
}

TEST_F(EffectsGoldenTest, RenderImageHandlerMakesTheCamerasPicture) {
    MakeStillLife();
    Texture2D* plain = DrawAndRead();
    // Added only after the plain picture has been drawn, and on the camera's own object, so the
    // second picture is the first one to pass through the handler.
    GameObject::Find("Camera")->AddComponent<TintOnRenderImage>()->material = Tint();
    Texture2D* tinted = DrawAndRead();
    const Color a = PixelAt(plain, 55, 60), b = PixelAt(tinted, 55, 60);
    EXPECT_NEAR(b.g, a.g * 0.5f, 0.02f);
    ExpectMatchesGolden(tinted, "command-list-tint");
}

}  // namespace
