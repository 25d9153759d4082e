#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/postprocess/GlowEffect.h"
#include "engine/rendering/postprocess/PostProcessLayer.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/level/effects/GlobalLight.h"
#include "render-gl/GameGlFixture.h"

using namespace engine;

namespace {

// The developers' walker level from its scene file, with the post-processing stack on its main camera.
class LevelPostGoldenTest : public testsupport::GameGlTest {
protected:
    // Loads the level, lets it settle for a moment of play and gives the main camera a layer and a volume.
    void LoadLevel() {
        ASSERT_TRUE(Runtime::Get().LoadSceneNow("Test Level - Walker"));
        Frames(20);
        // The same moment of the level in every picture: time stands still while they are taken.
        Time::SetTimeScale(0.0f);
        camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        layer = camera->GetGameObject()->AddComponent<PostProcessLayer>();
        profile = camera->GetGameObject()->AddComponent<PostProcessVolume>()->Profile();
    }

    Camera* camera = nullptr;
    PostProcessLayer* layer = nullptr;
    PostProcessProfile* profile = nullptr;
};

using testsupport::Brightness;
using testsupport::MeanBrightness;

// How many pixels differ from the other picture by more than a little.
int Changed(Texture2D* a, Texture2D* b) {
    int n = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) {
            const Color32 p = a->GetPixel32(x, y), q = b->GetPixel32(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 6) ++n;
        }
    return n;
}

TEST_F(LevelPostGoldenTest, EachEffectOnChangesTheLevelAsItShould) {
    LoadLevel();
    Texture2D* plain = DrawAndRead();
    ASSERT_EQ(RenderSystem::Get().Device().GetStats().postPasses, 0);
    ExpectMatchesGolden(plain, "level-post-none");
    const int all = WIDTH * HEIGHT;

    struct Case {
        const char* golden;
        std::function<void()> on;
        // What must hold of the picture against the plain one.
        std::function<void(Texture2D*)> check;
    };
    const Case cases[] = {
        {"level-post-bloom",
         [&] {
             BloomSettings& b = profile->AddSettings<BloomSettings>();
             b.threshold = 0.8f;
             b.intensity = 0.8f;
         },
         [&](Texture2D* p) {
             EXPECT_GT(MeanBrightness(p, 0, 0, WIDTH, HEIGHT), MeanBrightness(plain, 0, 0, WIDTH, HEIGHT));
         }},
        {"level-post-vignette", [&] { profile->AddSettings<VignetteSettings>().intensity = 0.45f; },
         [&](Texture2D* p) {
             // Corners darker, the centre as it was.
             EXPECT_LT(MeanBrightness(p, 0, 0, 12, 12), MeanBrightness(plain, 0, 0, 12, 12) * 0.85f);
             EXPECT_NEAR(MeanBrightness(p, 70, 50, 20, 20), MeanBrightness(plain, 70, 50, 20, 20), 0.01f);
         }},
        {"level-post-depth-of-field",
         [&] {
             DepthOfFieldSettings& d = profile->AddSettings<DepthOfFieldSettings>();
             d.focusDistance = 15.6f;  // the board's middle row, seen from the camera's height
             d.focusRange = 1.0f;
             d.maxBlur = 0.02f;
         },
         [&](Texture2D* p) { EXPECT_GT(Changed(p, plain), all / 50); }},
        {"level-post-chromatic-aberration",
         [&] { profile->AddSettings<ChromaticAberrationSettings>().intensity = 0.4f; },
         [&](Texture2D* p) { EXPECT_GT(Changed(p, plain), all / 200); }},
        {"level-post-fxaa", [&] { layer->antialiasingMode = PostProcessAntialiasing::FastApproximate; },
         [&](Texture2D* p) {
             // Only edges move: most of the picture stays as it was.
             const int n = Changed(p, plain);
             EXPECT_GT(n, 20);
             EXPECT_LT(n, all / 8);
         }},
        {"level-post-smaa", [&] { layer->antialiasingMode = PostProcessAntialiasing::SubpixelMorphological; },
         [&](Texture2D* p) {
             const int n = Changed(p, plain);
             EXPECT_GT(n, 20);
             EXPECT_LT(n, all / 8);
         }},
        {"level-post-glow", [&] { camera->GetGameObject()->AddComponent<GlowEffect>()->glowIntensity = 3.0f; },
         [&](Texture2D* p) {
             EXPECT_GT(MeanBrightness(p, 0, 0, WIDTH, HEIGHT), MeanBrightness(plain, 0, 0, WIDTH, HEIGHT));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        profile->bloom = {};
        profile->vignette = {};
        profile->depthOfField = {};
        profile->chromaticAberration = {};
        layer->antialiasingMode = PostProcessAntialiasing::None;
        if (auto* glow = camera->GetGameObject()->GetComponent<GlowEffect>()) Object::DestroyImmediate(glow);
        c.on();
        Texture2D* picture = DrawAndRead();
        EXPECT_GT(RenderSystem::Get().Device().GetStats().postPasses, 0);
        c.check(picture);
        ExpectMatchesGolden(picture, c.golden);
    }
}

}  // namespace

// The creature's level with the levels' camera rig and light rig, in its three moods, each fully reached.
TEST_F(LevelPostGoldenTest, TheLevelInItsThreeMoods) {
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Test Level - Creature"));
    Frames(30);
    GlobalLight* rig = FindObjectOfType<GlobalLight>();
    ASSERT_NE(rig, nullptr);
    struct Mood {
        const char* golden;
        GlobalLight::LightState state;
    };
    std::vector<Color> corners;
    for (const Mood& m : {Mood{"level-mood-normal", GlobalLight::LightState::Normal},
                          Mood{"level-mood-danger", GlobalLight::LightState::Danger},
                          Mood{"level-mood-night", GlobalLight::LightState::Night}}) {
        SCOPED_TRACE(m.golden);
        Time::SetTimeScale(1.0f);
        rig->SetState(m.state);
        rig->SetStateProgression(1.0f);
        Frames(150);  // 2.5 s: every fade has arrived
        Time::SetTimeScale(0.0f);
        Texture2D* picture = DrawAndRead();
        corners.push_back(picture->GetPixel(4, HEIGHT - 5));
        ExpectMatchesGolden(picture, m.golden);
    }
    // The danger tints the backdrop red; the night darkens the board.
    EXPECT_GT(corners[1].r - corners[1].b, corners[0].r - corners[0].b + 0.05f);
}
