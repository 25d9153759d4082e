#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/postprocess/PostProcessLayer.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "engine/rendering/textures/Texture2D.h"
#include "render-gl/GlFixture.h"

using namespace engine;

namespace {

// The stack's passes on small pictures whose right answer is plain to see.
class PostProcessGlTest : public testsupport::GlTest {
protected:
    // A camera on black with a layer and a volume of its own.
    Camera* MakePostCamera() {
        Camera* camera = MakeCamera({0, 0, -3}, {}, false);
        camera->backgroundColor = Color::Black();
        layer = camera->GetGameObject()->AddComponent<PostProcessLayer>();
        profile = camera->GetGameObject()->AddComponent<PostProcessVolume>()->Profile();
        return camera;
    }
    PostProcessLayer* layer = nullptr;
    PostProcessProfile* profile = nullptr;
};

using testsupport::Brightness;

TEST_F(PostProcessGlTest, AntialiasingSoftensTheStairsOfASlantedEdgeAndNothingElse) {
    MakePostCamera();
    MakeShape("Quad", MakeMaterial("Unlit", Color::White()), {0, 0, 0}, {1.6f, 1.6f, 1}, {0, 0, 17});
    struct Case {
        PostProcessAntialiasing mode;
        int fewestSoftened;
    };
    const Case cases[] = {
        {PostProcessAntialiasing::None, 0},
        {PostProcessAntialiasing::FastApproximate, 60},
        {PostProcessAntialiasing::SubpixelMorphological, 60},
    };
    for (const Case& c : cases) {
        layer->antialiasingMode = c.mode;
        Texture2D* picture = DrawAndRead();
        int softened = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const float b = Brightness(picture->GetPixel(x, y));
                if (b > 0.08f && b < 0.92f) ++softened;
            }
        SCOPED_TRACE(static_cast<int>(c.mode));
        if (c.mode == PostProcessAntialiasing::None) {
            EXPECT_EQ(softened, 0);
            EXPECT_EQ(RenderSystem::Get().Device().GetStats().postPasses, 0);
        } else {
            EXPECT_GE(softened, c.fewestSoftened);
        }
        // Inside and far outside the square nothing changes.
        EXPECT_EQ(picture->GetPixel32(80, 60), Color32(255, 255, 255, 255));
        EXPECT_EQ(picture->GetPixel32(4, 4), Color32(0, 0, 0, 255));
        if (c.mode == PostProcessAntialiasing::SubpixelMorphological) ExpectMatchesGolden(picture, "post-smaa-slanted");
        if (c.mode == PostProcessAntialiasing::FastApproximate) ExpectMatchesGolden(picture, "post-fxaa-slanted");
    }
}

// A white sphere above the threshold and a grey one below its soft knee (which begins at half the threshold).
TEST_F(PostProcessGlTest, BloomSpreadsOnlyWhatIsBrighterThanItsThreshold) {
    MakePostCamera();
    MakeShape("Sphere", MakeMaterial("Unlit", Color::White()), {-0.8f, 0, 0}, {0.5f, 0.5f, 0.5f});
    MakeShape("Sphere", MakeMaterial("Unlit", {0.3f, 0.3f, 0.3f}), {0.8f, 0, 0}, {0.5f, 0.5f, 0.5f});
    Texture2D* plain = DrawAndRead();
    BloomSettings& bloom = profile->AddSettings<BloomSettings>();
    bloom.threshold = 0.7f;
    bloom.intensity = 1.5f;
    Texture2D* bloomed = DrawAndRead();
    // Just outside each sphere (radius about 9 pixels, centres about 28 pixels either side of the middle).
    const float nearWhite = Brightness(bloomed->GetPixel(80 - 28, 60 + 12));
    const float nearGrey = Brightness(bloomed->GetPixel(80 + 28, 60 + 12));
    ExpectMatchesGolden(bloomed, "post-bloom-threshold");
    EXPECT_GT(nearWhite, 0.05f);
    EXPECT_LT(nearGrey, 0.01f);
    EXPECT_LT(Brightness(bloomed->GetPixel(2, 2)), 0.01f);
    EXPECT_NEAR(Brightness(bloomed->GetPixel(80 + 28, 60)), Brightness(plain->GetPixel(80 + 28, 60)), 0.02f);
    // With the threshold so high that even white stays below its soft knee, nothing spreads.
    bloom.threshold = 2.0f;
    Texture2D* raised = DrawAndRead();
    EXPECT_LT(Brightness(raised->GetPixel(80 - 28, 60 + 12)), 0.01f);
}

TEST_F(PostProcessGlTest, TheProcessedPictureLandsInTheCamerasOwnRectangle) {
    // A red camera under the whole screen, and over its right half a blue one with the stack.
    Camera* under = MakeCamera({0, 0, -3}, {}, false);
    under->backgroundColor = Color::Red();
    Camera* over = MakePostCamera();
    over->backgroundColor = Color::Blue();
    over->depth = 1.0f;
    over->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    profile->AddSettings<VignetteSettings>().intensity = 0.6f;
    layer->antialiasingMode = PostProcessAntialiasing::SubpixelMorphological;
    Texture2D* picture = DrawAndRead();
    EXPECT_GT(RenderSystem::Get().Device().GetStats().postPasses, 0);
    EXPECT_EQ(picture->GetPixel32(20, 60), Color32(255, 0, 0, 255));
    const Color32 centre = picture->GetPixel32(120, 60), corner = picture->GetPixel32(WIDTH - 2, 2);
    EXPECT_EQ(centre.r, 0);
    EXPECT_GT(centre.b, 240);
    EXPECT_LT(corner.b, centre.b - 60);             // the vignette darkens the blue camera's own corners
    EXPECT_GT(picture->GetPixel32(82, 60).b, 200);  // its left edge is the screen's middle, not darkened much
}

}  // namespace
