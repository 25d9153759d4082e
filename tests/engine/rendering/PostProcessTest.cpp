/*
 * Runs post-processing on the null render device and reads back what was resolved for a camera and
 * how many passes it cost. Profiles come either from small YAML files written to a temporary
 * resource folder or from settings added in code to a volume's own profile. Volumes supply effect
 * settings, the layer on the camera's object puts them to use, and one drawn frame leaves a
 * recorded stack and pass counts on the device for the checks. The resource root and cache outlive
 * a test, so the fixture swaps them in and puts them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/postprocess/GlowEffect.h"
#include "engine/rendering/postprocess/PostProcessLayer.h"
#include "engine/rendering/postprocess/PostProcessProfile.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The stack on the null backend: what it resolves for a camera, what it records and what it would draw.
class PostProcessTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes(TypeRegistry::Get());
        RegisterRenderingTypes(TypeRegistry::Get());
        // The process id keeps test processes that run side by side out of each other's folder.
        root = fs::temp_directory_path() / ("post-process-" + std::to_string(::getpid()));
        fs::create_directories(root / "Post");
        std::ofstream(root / "Post" / "Level.yaml") << "type: PostProcessProfile\n"
                                                       "bloom: {threshold: 0.6, intensity: 1.5}\n"
                                                       "vignette: {enabled: false}\n";
        // The misspelt key sits on the file's second line, which is the line number the log check
        // expects.
        std::ofstream(root / "Post" / "Broken.yaml") << "type: PostProcessProfile\nbloom: {treshold: 0.6}\n";
        // The old root must be read before SetRoot replaces it. The cache is dropped after the
        // switch, so that "Post/Level" is read from this folder and not answered from an earlier
        // load.
        previousRoot = Resources::Root();
        Resources::SetRoot(root.string());
        Resources::ClearCache();
        RenderSystem::Get();
    }
    // Root and cache go back before the files are removed, and the base fixture comes down last
    // because it was set up first.
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        Resources::ClearCache();
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    // The solid colour keeps the sky out of the pass counts.
    Camera* MakeCamera(GameObject* object) {
        auto* camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        return camera;
    }
    // Clears the device's counters, runs one frame and returns a reference to them, so a result
    // must be read or copied before the next call resets it.
    const RenderDevice::Stats& DrawFrame() {
        RenderSystem::Get().Device().ResetStats();
        Frames(1);
        return RenderSystem::Get().Device().GetStats();
    }
    fs::path root;
    std::string previousRoot;
};

TEST_F(PostProcessTest, ProfileHoldsOnlyTheEffectsItsDataNames) {
    auto* profile = Resources::Load<PostProcessProfile>("Post/Level");
    ASSERT_NE(profile, nullptr);
    BloomSettings* bloom = nullptr;
    ASSERT_TRUE(profile->TryGetSettings(bloom));
    EXPECT_FLOAT_EQ(bloom->threshold, 0.6f);
    EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
    // The file says nothing about enabled for bloom: naming an effect is enough to switch it on.
    EXPECT_TRUE(bloom->enabled);
    VignetteSettings* vignette = nullptr;
    // TryGetSettings answers whether the profile holds the effect, not whether it is on, so a
    // vignette that is switched off is still found.
    ASSERT_TRUE(profile->TryGetSettings(vignette));
    EXPECT_FALSE(vignette->enabled);
    DepthOfFieldSettings* dof = nullptr;
    EXPECT_FALSE(profile->TryGetSettings(dof));
    EXPECT_EQ(dof, nullptr);
    EXPECT_FALSE(profile->HasSettings<ChromaticAberrationSettings>());

    // One unknown key fails the whole load with null; it does not yield a profile with the key
    // skipped.
    EXPECT_EQ(Resources::Load<PostProcessProfile>("Post/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.yaml:2"));
}

TEST_F(PostProcessTest, ChangesThroughAVolumeStayWithItsSceneAndTheNextSceneStartsFromTheAsset) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    Scenes::SetSource(source);
    auto* asset = Resources::Load<PostProcessProfile>("Post/Level");
    ASSERT_NE(asset, nullptr);
    // The builder runs on each load of "Level", so the second load gets a new volume that points
    // at the same asset.
    source->scenes["Level"] = [&](Scene& s) {
        GameObject* cam = testsupport::BuildObject(s, "Main Camera");
        cam->AddComponent<PostProcessLayer>();
        cam->AddComponent<PostProcessVolume>()->sharedProfile = asset;
    };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Level"));
    auto* volume = FindObjectOfType<PostProcessVolume>();
    ASSERT_NE(volume, nullptr);
    BloomSettings* bloom = nullptr;
    // Profile() hands out the volume's own copy of the shared profile. Writing 0.84 there must
    // leave the asset at its loaded 0.6.
    ASSERT_TRUE(volume->Profile()->TryGetSettings(bloom));
    bloom->threshold = 0.84f;  // a wake-up's glare
    // Repeated calls must return the same copy, or the change made through the first one would be
    // lost.
    EXPECT_EQ(volume->Profile(), volume->Profile());
    EXPECT_EQ(volume->ActiveProfile(), volume->Profile());
    EXPECT_FLOAT_EQ(asset->bloom.threshold, 0.6f);

    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Level"));
    auto* next = FindObjectOfType<PostProcessVolume>();
    ASSERT_NE(next, nullptr);
    // Asked before Profile() is called on the new volume, since that call is what gives a volume
    // its own copy.
    EXPECT_FALSE(next->HasOwnProfile());
    EXPECT_FLOAT_EQ(next->Profile()->bloom.threshold, 0.6f);
}

TEST_F(PostProcessTest, EachEffectOnAddsItsPassesAndEverythingOffAddsNone) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    MakeCamera(eye);
    auto* layer = eye->AddComponent<PostProcessLayer>();
    auto* volume = eye->AddComponent<PostProcessVolume>();
    PostProcessProfile* profile = volume->Profile();
    // The four effects are held but switched off, so the frames below test the switches and not
    // missing settings.
    profile->AddSettings<BloomSettings>().enabled = false;
    profile->AddSettings<VignetteSettings>().enabled = false;
    profile->AddSettings<DepthOfFieldSettings>().enabled = false;
    profile->AddSettings<ChromaticAberrationSettings>().enabled = false;

    // Takes the pass count with the layer disabled as the baseline, then enables the layer again.
    // The count is copied into an int because the next DrawFrame resets the counters.
    const int passesWithoutLayer = [&] {
        layer->SetEnabled(false);
        const int p = DrawFrame().passes;
        layer->SetEnabled(true);
        return p;
    }();
    // Every switch off: the camera draws as if it had no layer.
    const auto& off = DrawFrame();
    EXPECT_EQ(off.postPasses, 0);
    EXPECT_EQ(off.passes, passesWithoutLayer);
    EXPECT_EQ(RenderSystem::Get().LastFrame().postProcessed, 0);

    // One effect at a time: "on" switches it on, "recorded" checks that the device's stack shows
    // it, and the name marks a failure.
    struct Case {
        const char* name;
        std::function<void()> on;
        std::function<bool(const PostProcessStack&)> recorded;
    };
    // The lambdas capture by reference and run later, inside the loop. Bloom is expected at
    // threshold 1 and intensity 1 because nothing here sets either value.
    const Case cases[] = {
        {"bloom", [&] { profile->bloom.enabled = true; },
         [](const PostProcessStack& s) { return s.bloom && s.bloomThreshold == 1.0f && s.bloomIntensity == 1.0f; }},
        {"vignette", [&] { profile->vignette.enabled = true; },
         [](const PostProcessStack& s) { return s.vignette && s.vignetteIntensity > 0.0f; }},
        {"depth of field", [&] { profile->depthOfField.enabled = true; },
         [](const PostProcessStack& s) { return s.depthOfField && s.focusDistance == 10.0f; }},
        {"chromatic aberration", [&] { profile->chromaticAberration.enabled = true; },
         [](const PostProcessStack& s) { return s.chromaticAberration; }},
        {"fast approximate", [&] { layer->antialiasingMode = PostProcessAntialiasing::FastApproximate; },
         [](const PostProcessStack& s) { return s.antialiasing == PostProcessAntialiasing::FastApproximate; }},
        {"subpixel morphological", [&] { layer->antialiasingMode = PostProcessAntialiasing::SubpixelMorphological; },
         [](const PostProcessStack& s) { return s.antialiasing == PostProcessAntialiasing::SubpixelMorphological; }},
        {"glow", [&] { eye->AddComponent<GlowEffect>()->glowIntensity = 2.0f; },
         [](const PostProcessStack& s) { return s.glowIntensity == 2.0f; }},
    };
    for (const Case& c : cases) {
        // Every case starts from everything off, so the passes counted belong to that case's
        // effect alone.
        profile->bloom.enabled = profile->vignette.enabled = profile->depthOfField.enabled =
            profile->chromaticAberration.enabled = false;
        layer->antialiasingMode = PostProcessAntialiasing::None;
        // Glow is a component and not a profile setting, so switching it off means removing it. It
        // goes at once, because the frame drawn below must not see it.
        if (auto* glow = eye->GetComponent<GlowEffect>()) Object::DestroyImmediate(glow);
        c.on();
        const auto& stats = DrawFrame();
        const PostProcessStack& recorded = RenderSystem::Get().Device().LastPostProcess();
        EXPECT_GT(stats.postPasses, 0) << c.name;
        // The passes counted must match what the recorded stack works out for itself at this
        // screen size.
        EXPECT_EQ(stats.postPasses, recorded.PassCount(Screen::Width(), Screen::Height())) << c.name;
        EXPECT_TRUE(c.recorded(recorded)) << c.name;
        EXPECT_EQ(RenderSystem::Get().LastFrame().postProcessed, 1) << c.name;
    }
}

// Both volumes sit on objects of their own, away from the camera, and still reach its layer.
// Priority is settled effect by effect: bloom comes from the high volume (0.9 over 0.2), while the
// vignette comes from the low one.
TEST_F(PostProcessTest, TheHigherPriorityVolumeDecidesAnEffectBothHold) {
    GameObject* eye = GameObject::Create("Main Camera");
    MakeCamera(eye);
    eye->AddComponent<PostProcessLayer>();
    auto* low = GameObject::Create("Low")->AddComponent<PostProcessVolume>();
    auto* high = GameObject::Create("High")->AddComponent<PostProcessVolume>();
    high->priority = 1.0f;
    low->Profile()->AddSettings<BloomSettings>().threshold = 0.2f;
    low->Profile()->AddSettings<VignetteSettings>();
    high->Profile()->AddSettings<BloomSettings>().threshold = 0.9f;
    DrawFrame();
    const PostProcessStack& s = RenderSystem::Get().Device().LastPostProcess();
    EXPECT_FLOAT_EQ(s.bloomThreshold, 0.9f);
    EXPECT_TRUE(s.vignette);  // only the low one holds it
    // With the high volume's object inactive, the next frame must fall back to the low volume's
    // 0.2, so nothing of the earlier result may be kept.
    high->GetGameObject()->SetActive(false);
    DrawFrame();
    EXPECT_FLOAT_EQ(RenderSystem::Get().Device().LastPostProcess().bloomThreshold, 0.2f);
}

}  // namespace
