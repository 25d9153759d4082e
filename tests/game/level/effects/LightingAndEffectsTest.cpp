/*
 * Builds small scenes in code and checks four effects on them: the light rig's moods, blob
 * shadows, the full-screen colour fade and the camera's post-processing options. A fixture makes
 * the objects and fills in a component's fields, then the test changes a state, steps frames at 60
 * per second and compares the result with worked numbers. Time passes only through those frames,
 * so durations are counted in frames and tolerances allow for about one of them. World state, the
 * shader's global value and the quality settings live outside the scene objects, so tests must set
 * the ones they depend on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/postprocess/PostProcessLayer.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "game/GameFixture.h"
#include "game/level/effects/BlobShadowCaster.h"
#include "game/level/effects/FullScreenColorFade.h"
#include "game/level/effects/FullscreenEffects.h"
#include "game/level/effects/GlobalLight.h"
#include "game/level/effects/SetGlobalLight.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Makes a new material on each call, so a test that changes one renderer's colour or opacity does
// not touch another's.
engine::MeshRenderer* AddRenderer(GameObject* o, const char* shader = "Lit") {
    o->AddComponent<engine::MeshFilter>()->SetMeshName("Quad");
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Create(engine::Shader::Find(shader)));
    return r;
}

// ---- The level's light rig ----

// The rig under a "Light Rig" object, and the main camera with its backdrop eye.
class LightRig : public gametest::GameTest {
protected:
    // The backdrop sits at Main Camera / Background / bg_eye_open / Cube, and these names and this
    // nesting are part of the setup. The rig stays empty and without a GlobalLight, because tests
    // differ in the lights they give it and add the component after them.
    void SetUp() override {
        GameTest::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        GameObject* background = GameObject::Create("Background");
        background->GetTransform()->SetParent(camera->GetTransform());
        GameObject* eye = GameObject::Create("bg_eye_open");
        eye->GetTransform()->SetParent(background->GetTransform());
        GameObject* cube = GameObject::Create("Cube");
        cube->GetTransform()->SetParent(eye->GetTransform());
        backdrop = AddRenderer(cube, "Transparent");
        rig = GameObject::Create("Light Rig");
    }
    engine::Light* AddLight(const char* name, float intensity) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetParent(rig->GetTransform());
        auto* light = o->AddComponent<engine::Light>();
        light->intensity = intensity;
        return light;
    }
    // The four intensities differ from each other, so a light that returns to another one's value
    // fails the comparison.
    void FullRig() {
        primary = AddLight(GlobalLight::PRIMARY_LIGHT, 1.0f);
        secondary = AddLight(GlobalLight::SECONDARY_LIGHT, 0.6f);
        tertiary = AddLight(GlobalLight::TERTIARY_LIGHT, 0.4f);
        danger = AddLight(GlobalLight::DANGER_LIGHT, 0.2f);
    }
    // Alpha of the backdrop's colour: 0 leaves the picture clear and 1 is the full danger overlay.
    float Overlay() const { return backdrop->GetMaterial()->GetColor().a; }
    static float Published() { return engine::Shader::GetGlobalFloat(GlobalLight::GLOBAL_LIGHT_PROPERTY); }
    // Adds a half before the cut to int because the product can fall just under a whole number:
    // 2.1 s must give 126 frames, not 125.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    GameObject* rig = nullptr;
    engine::MeshRenderer* backdrop = nullptr;
    // Null until AddLight or FullRig fills them; a test with a partial rig may only read the
    // lights it added.
    engine::Light *primary = nullptr, *secondary = nullptr, *tertiary = nullptr, *danger = nullptr;
};

// The rows with a progression of 1 never call SetStateProgression, so they also show that a new
// mood counts as fully progressed.
TEST_F(LightRig, EachMoodArrivesInTwoSecondsWithItsOverlayLightsAndGlobalValue) {
    struct Case {
        const char* name;
        GlobalLight::LightState state;
        float progression;  // as the danger view sets it after the mood; 1 leaves it
        float nightLight;
        float overlay, primary, secondary, tertiary, danger, published;
    };
    // Night takes all four lights to 0, the danger light included, while danger changes only the
    // overlay and its own light. The published value leaves 1 only in the last row, where
    // nightLightValue is 0.3.
    const Case cases[] = {
        {"normal", GlobalLight::LightState::Normal, 1.0f, 1.0f, 0.0f, 1.0f, 0.6f, 0.4f, 0.2f, 1.0f},
        {"danger at 1", GlobalLight::LightState::Danger, 1.0f, 1.0f, 1.0f, 1.0f, 0.6f, 0.4f, 0.7f, 1.0f},
        // A quarter of the way: the overlay at a quarter, the danger light a quarter from 0.2 toward 0.7.
        {"danger at 0.25", GlobalLight::LightState::Danger, 0.25f, 1.0f, 0.25f, 1.0f, 0.6f, 0.4f, 0.325f, 1.0f},
        {"night", GlobalLight::LightState::Night, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
        {"night with its own value", GlobalLight::LightState::Night, 1.0f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scene by hand for each row, so no row starts from the lights, backdrop or
        // mood of the one before. The test framework's own TearDown then closes the last row.
        TearDown();
        SetUp();
        FullRig();
        auto* global = rig->AddComponent<GlobalLight>();
        global->nightLightValue = c.nightLight;
        Frames(1);
        EXPECT_FLOAT_EQ(Published(), 1.0f);
        global->SetState(c.state);
        if (c.progression < 1.0f) global->SetStateProgression(c.progression);
        Seconds(1.0f);
        // Half way there after one second (the lights all arrive together).
        if (c.state == GlobalLight::LightState::Night) {
            // Checked for night only, since the primary light stays at 1 in the other moods.
            // Fading from 1 to 0 over 120 frames, it is at 0.5 after 60.
            EXPECT_NEAR(primary->intensity, 0.5f, 0.02f);
        }
        // Completes exactly 2 s. One frame of a fade from 1 to 0 is about 0.008, so the 0.01
        // tolerance below forgives a fade that is one frame short.
        Seconds(1.0f);
        EXPECT_NEAR(Overlay(), c.overlay, 0.01f);
        EXPECT_NEAR(primary->intensity, c.primary, 0.01f);
        EXPECT_NEAR(secondary->intensity, c.secondary, 0.01f);
        EXPECT_NEAR(tertiary->intensity, c.tertiary, 0.01f);
        EXPECT_NEAR(danger->intensity, c.danger, 0.01f);
        EXPECT_NEAR(Published(), c.published, 0.01f);
    }
}

TEST_F(LightRig, DangerFollowsItsProgressAndNormalBringsEverythingBack) {
    FullRig();
    auto* global = rig->AddComponent<GlobalLight>();
    Frames(1);
    global->SetState(GlobalLight::LightState::Danger);
    // Set in the middle of the mood without another SetState: the overlay has to settle at 0.5 and
    // later move on to 1 from there.
    global->SetStateProgression(0.5f);
    Seconds(2.0f);
    EXPECT_NEAR(Overlay(), 0.5f, 0.01f);
    global->SetStateProgression(3.0f);  // limited to 1
    EXPECT_FLOAT_EQ(global->StateProgression(), 1.0f);
    Seconds(2.0f);
    EXPECT_NEAR(Overlay(), 1.0f, 0.01f);
    EXPECT_NEAR(danger->intensity, 0.7f, 0.01f);
    global->SetState(GlobalLight::LightState::Normal);
    // Six frames more than the 2 s fade, so that it has surely ended when dirty is expected to be
    // false.
    Seconds(2.1f);
    EXPECT_NEAR(Overlay(), 0.0f, 0.01f);
    EXPECT_NEAR(danger->intensity, 0.2f, 0.01f);
    EXPECT_FALSE(global->dirty);
}

TEST_F(LightRig, ARigWithoutSomeLightsOrBackdropFadesWhatItHas) {
    primary = AddLight(GlobalLight::PRIMARY_LIGHT, 1.0f);
    // Removed immediately rather than at the end of a frame, so the backdrop is already gone when
    // GlobalLight is added.
    engine::Object::DestroyImmediate(backdrop->GetGameObject());
    auto* global = rig->AddComponent<GlobalLight>();
    Frames(1);
    global->SetState(GlobalLight::LightState::Night);
    Seconds(2.1f);
    // Reaching 0 shows that the missing lights and backdrop did not stop the fade of the light
    // that is there.
    EXPECT_NEAR(primary->intensity, 0.0f, 0.01f);
}

TEST_F(LightRig, ASceneWithoutARigSetsTheGlobalValueOnce) {
    // The value is assigned after the component is added, so it has to be read no earlier than the
    // first frame. The fixture's rig has no GlobalLight here to publish a value of its own.
    GameObject::Create("Night")->AddComponent<SetGlobalLight>()->value = 0.4f;
    Frames(1);
    EXPECT_FLOAT_EQ(Published(), 0.4f);
}

// ---- Blob shadows ----

// A caster above a floor whose top is at height 0, its shadow a copy of a quad template.
class BlobShadow : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Copies of the template are made through the registry.
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        // Must be a state in which shadows show; Outro and YouWin hide them.
        WorldState::CurrentState = WorldState::State::Playing;
        floor = Box("Floor", {0, -0.5f, 0});
        GameObject* shadowTemplate = GameObject::Create("Shadow");
        AddRenderer(shadowTemplate, "Transparent");
        caster = GameObject::Create("Apple");
        caster->GetTransform()->SetPosition({0, 1, 0});
        shadow = caster->AddComponent<BlobShadowCaster>();
        shadow->shadow = shadowTemplate;
        shadow->shadowOpacity = 0.9f;
        // The two offsets differ in size so that their sum is recognisable: 0.01 on a plain floor,
        // 0.01 + 0.1 = 0.11 on a ramp.
        shadow->localShadowOffset = {0, 0.01f, 0};
        shadow->rampOffset = {0, 0.1f, 0};
    }
    // One unit high and four wide, so a box at y = -0.5 has its top at 0 and reaches two units
    // from its centre along x and z. Casters at x = 1 or -1 are above it, one at x = 50 is not.
    static GameObject* Box(const char* name, const Vector3& at) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
        return o;
    }
    // The tests read this, the material and the renderer only after a first frame has run with the
    // caster's fields filled in.
    GameObject* Copy() const { return shadow->localShadow.Get(); }
    float Opacity() const { return shadow->shadowMaterial->GetFloat(BlobShadowCaster::Opacity()); }
    // Reads the renderer's switch, not whether the copy is active, so a hidden shadow can still be
    // moved.
    bool Shown() const { return shadow->shadowRenderer->Enabled(); }

    GameObject* floor = nullptr;
    GameObject* caster = nullptr;
    BlobShadowCaster* shadow = nullptr;
};

TEST_F(BlobShadow, OpacityFallsWithHeightAndGoesNegativeFarUp) {
    // Opacity is 0.9 * (1 - 0.33 * height): 0.603 at height 1, about 0 at 3.03 and -0.288 at 4.
    // The value is not limited to 0, and the renderer stays on even when it is negative.
    const struct {
        float height, opacity;
    } cases[] = {
        {0.5f, 0.9f * (1.0f - 0.165f)}, {1.0f, 0.9f * 0.67f}, {3.0303f, 0.0f}, {4.0f, 0.9f * (1.0f - 0.33f * 4.0f)}};
    for (const auto& c : cases) {
        caster->GetTransform()->SetPosition({0.5f, c.height, 0.2f});
        Frames(1);
        EXPECT_NEAR(Opacity(), c.opacity, 0.003f) << c.height;
        EXPECT_TRUE(Shown());
        // The copy takes x and z from the caster but its height from the floor plus the offset, so
        // it stays at 0.01 however high the caster is.
        EXPECT_NEAR((Copy()->GetTransform()->Position() - Vector3(0.5f, 0.01f, 0.2f)).Magnitude(), 0.0f, 1e-3f);
    }
}

// The steps build on each other: each changes the same floor's tag, name or parent and starts from
// where the last one left the shadow.
TEST_F(BlobShadow, TheSurfaceBelowDecidesWhetherItShowsMovesOrTakesTheRampOffset) {
    Frames(1);
    const Vector3 onFloor = Copy()->GetTransform()->Position();
    // A ghost surface hides the shadow but still places it.
    floor->tag = "Ghost";
    caster->GetTransform()->SetPosition({1, 1, 0});
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Copy()->GetTransform()->Position().x, 1.0f, 1e-3f);
    // A ramp lifts it by the ramp offset.
    floor->tag = "Ramp";
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Copy()->GetTransform()->Position().y, 0.11f, 1e-3f);
    // The stairs' inner collider: the shadow stays where it was, at the opacity it had.
    floor->tag = "Untagged";
    // Lets the plain floor set position and opacity once more, so that the values recorded next
    // are those of an ordinary surface.
    Frames(1);
    const float opacityBefore = Opacity();
    GameObject* stairs = GameObject::Create("Stairs_1m grav");
    floor->name = "Collider";
    floor->GetTransform()->SetParent(stairs->GetTransform());
    // Moves in both x and height, so an ordinary surface would have put the copy at x = -1 and
    // dropped its opacity from 0.603 to 0.306.
    caster->GetTransform()->SetPosition({-1, 2, 0});
    Frames(1);
    EXPECT_TRUE(BlobShadowCaster::IsShadowBlackListed(floor->GetTransform()));
    EXPECT_NEAR(Copy()->GetTransform()->Position().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Opacity(), opacityBefore);
    // Staying put means the last place, x = 1, not a return to the first one at x = 0.
    EXPECT_NE(onFloor.x, Copy()->GetTransform()->Position().x);
    // The same name under another root is an ordinary surface.
    stairs->name = "Stairs_2m";
    EXPECT_FALSE(BlobShadowCaster::IsShadowBlackListed(floor->GetTransform()));
}

TEST_F(BlobShadow, WithNothingBelowItFadesOutAtTwoPerSecond) {
    Frames(1);
    const float start = Opacity();
    ASSERT_NEAR(start, 0.9f * 0.67f, 0.003f);
    caster->GetTransform()->SetPosition({50, 1, 0});
    Frames(9);  // 0.15 s
    // Nine frames at 2 per second take off 0.3, from 0.603 to about 0.303.
    EXPECT_NEAR(Opacity(), start - 2.0f * 9.0f / 60.0f, 0.01f);
    Frames(30);
    // At 0 the fade ends, leaving the last value written above 0.
    EXPECT_GT(Opacity(), 0.0f);
    // A frame takes off 2 / 60 = 0.033, so the last value above 0 is smaller than one such step;
    // from 0.603 it is about 0.003 after 18 frames.
    EXPECT_LT(Opacity(), 0.04f);
    EXPECT_FALSE(shadow->fadingShadow);
}

TEST_F(BlobShadow, HiddenWhenSwitchedOffOrTheLevelIsWonAndGoneWithItsCaster) {
    Frames(1);
    EXPECT_TRUE(Shown());
    shadow->SetShadowEnabled(false);  // carried by the creature
    // The switch is judged after a frame, as the caster applies it in its update.
    Frames(1);
    EXPECT_FALSE(Shown());
    shadow->SetShadowEnabled(true);
    Frames(1);
    EXPECT_TRUE(Shown());
    for (WorldState::State s : {WorldState::State::Outro, WorldState::State::YouWin}) {
        WorldState::CurrentState = s;
        Frames(1);
        EXPECT_FALSE(Shown());
        // Returns to Playing for a frame between the two states, so YouWin has to hide the shadow
        // by itself.
        WorldState::CurrentState = WorldState::State::Playing;
        Frames(1);
    }
    // A caster put away takes its shadow with it.
    caster->SetActive(false);
    // No frame runs in between: deactivating the caster has to hide the shadow at once, since its
    // updates stop.
    EXPECT_FALSE(Shown());
    caster->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown());
    // Kept apart from the caster because Copy() reads through the component, which is about to be
    // destroyed. The reference turns false once its object is gone.
    const engine::Ref<GameObject> copy = Copy();
    engine::Object::Destroy(caster);
    // Destroy is deferred, so the caster goes at the end of a frame; the second frame leaves time
    // for the copy to follow.
    Frames(2);
    EXPECT_FALSE(copy);
}

// ---- The full-screen colour fade ----

class ColorFade : public gametest::GameTest {
protected:
    // The fields are set before the first frame so that the fade starts from them. T runs from 0,
    // clear, to 1, covered, and the quadratic ease makes the opacity T squared.
    FullScreenColorFade* Make(float fadeTime, float startingT = 0.0f) {
        auto* fade = GameObject::Create("Cut Scene GUI")->AddComponent<FullScreenColorFade>();
        fade->fadeTime = fadeTime;
        fade->startingT = startingT;
        fade->interpolation = Interpolation::QuadraticEaseIn;
        Frames(1);
        return fade;
    }
    // Keeps the bare pointer and the fixture, so pass a string literal and let the callback run
    // before the test ends.
    FullScreenColorFade::Callback Note(const char* what) {
        return FullScreenColorFade::Callback::Callable([this, what] { calls.push_back(what); }, nullptr);
    }
    std::vector<std::string> calls;
};

// The later FadeOut calls decide the direction, while "in" stays in the queue of the clear end and
// is not run or dropped by the fade to covered.
TEST_F(ColorFade, EachEndRunsItsOwnQueueInOrderWhenTheFadeArrives) {
    FullScreenColorFade* fade = Make(1.0f);
    EXPECT_FLOAT_EQ(fade->T(), 0.0f);
    ASSERT_NE(fade->Texture(), nullptr);
    fade->FadeIn(Note("in"));  // waits for the next fade toward clear
    fade->FadeOut(Note("out 1"));
    fade->FadeOut(Note("out 2"));
    Frames(30);
    EXPECT_NEAR(fade->T(), 0.5f, 0.02f);
    EXPECT_NEAR(fade->Opacity(), 0.25f, 0.02f);  // eased
    EXPECT_TRUE(calls.empty());
    // With the 30 above this makes 61 frames for a fade of 60, one to spare for rounding.
    Frames(31);
    EXPECT_FLOAT_EQ(fade->T(), 1.0f);
    EXPECT_FALSE(fade->Fading());
    EXPECT_EQ(calls, (std::vector<std::string>{"out 1", "out 2"}));
    // Passes no callback, yet the one queued at the start runs on arrival. The "out" entries are
    // not repeated, so a queue is emptied when it runs.
    fade->FadeIn();
    Frames(61);
    EXPECT_EQ(calls, (std::vector<std::string>{"out 1", "out 2", "in"}));
}

TEST_F(ColorFade, WithoutAFadeTimeItArrivesInTheFirstFrame) {
    FullScreenColorFade* fade = Make(0.0f);
    fade->FadeOut(Note("covered"));
    Frames(1);
    EXPECT_FLOAT_EQ(fade->T(), 1.0f);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"covered"}));
}

TEST_F(ColorFade, ACallbackThatQueuesTheNextFadeLeavesItForThatFade) {
    FullScreenColorFade* fade = Make(0.5f);
    // Adds to the very queue that is being run. The new entry must wait for the next pass;
    // otherwise both names would appear in the same frame.
    fade->FadeOut(FullScreenColorFade::Callback::Callable([&] {
        calls.push_back("covered");
        fade->FadeOut(Note("covered again"));
    }));
    // Stops in the frame in which the first callback ran, before another can pass. The 60 frames
    // are only a limit; the fade needs about 30.
    for (int i = 0; i < 60 && calls.empty(); ++i) Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"covered"}));
    // The fade is already at the covered end, so the newly queued one arrives in the very next
    // frame.
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"covered", "covered again"}));
}

// ---- The graphics options on the camera's post-processing ----

// The main camera with its layer, a volume below it whose profile holds all four effects, and the simple
// vignette overlay child.
class ScreenEffectsOptions : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::Reset();
        camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        layer = camera->AddComponent<engine::PostProcessLayer>();
        overlay = GameObject::Create(FullscreenEffects::LOW_QUALITY_VIGNETTE);
        overlay->GetTransform()->SetParent(camera->GetTransform());
        GameObject* post = GameObject::Create("Post");
        post->GetTransform()->SetParent(camera->GetTransform());
        asset = engine::PostProcessProfile::Create();
        asset->AddSettings<engine::BloomSettings>();
        asset->AddSettings<engine::VignetteSettings>();
        asset->AddSettings<engine::DepthOfFieldSettings>();
        asset->AddSettings<engine::ChromaticAberrationSettings>();
        volume = post->AddComponent<engine::PostProcessVolume>();
        // The asset is shared; Profile() gives the volume its own copy, and the option tests look
        // for changes there.
        volume->sharedProfile = asset;
        quality = QualityManager::Instance();
        // Added last, when the layer, overlay and volume it works on already exist.
        effects = camera->AddComponent<FullscreenEffects>();
    }
    void TearDown() override {
        engine::Application::Reset();
        GameTest::TearDown();
    }
    GameObject* camera = nullptr;
    GameObject* overlay = nullptr;
    engine::PostProcessLayer* layer = nullptr;
    engine::PostProcessProfile* asset = nullptr;
    engine::PostProcessVolume* volume = nullptr;
    QualityManager* quality = nullptr;
    FullscreenEffects* effects = nullptr;
};

TEST_F(ScreenEffectsOptions, TheAntialiasingAmountPicksTheLayersAntialiasing) {
    using Amount = QualityManager::AntiAliasingAmount;
    using Mode = engine::PostProcessAntialiasing;
    // X2 and X4 share one mode, and a value outside the known amounts falls back to None instead
    // of keeping the mode of the row before.
    const struct {
        Amount amount;
        Mode mode;
    } cases[] = {{Amount::None, Mode::None},
                 {Amount::X2, Mode::FastApproximate},
                 {Amount::X4, Mode::FastApproximate},
                 {Amount::X8, Mode::SubpixelMorphological},
                 {static_cast<Amount>(7), Mode::None}};  // a stored value no menu writes
    for (const auto& c : cases) {
        quality->AntiAliasing = c.amount;
        // Changing the quality settings does nothing to the camera by itself; Refresh carries them
        // over.
        effects->Refresh();
        EXPECT_EQ(layer->antialiasingMode, c.mode) << static_cast<int>(c.amount);
        EXPECT_EQ(FullscreenEffects::AntialiasingFor(c.amount), c.mode);
    }
}

TEST_F(ScreenEffectsOptions, BloomLeadsDepthOfFieldAndAberrationOnlyOffHandheldPlatforms) {
    using System = QualityManager::UsedSystem;
    // The lens effects are on only with bloom on and a system other than Android or iOS. The two
    // PC rows show that bloom decides there, the two with bloom on a handheld that the system can
    // overrule it.
    const struct {
        System system;
        bool bloom, lensEffects;
    } cases[] = {{System::Android, true, false},
                 {System::iOS, true, false},
                 {System::PC, true, true},
                 {System::PC, false, false},
                 {System::Android, false, false}};
    // Fetched once for all rows, so Refresh has to keep changing the same copy.
    engine::PostProcessProfile* own = volume->Profile();
    for (const auto& c : cases) {
        quality->usedSystem = c.system;
        quality->Bloom = c.bloom;
        effects->Refresh();
        SCOPED_TRACE(static_cast<int>(c.system));
        EXPECT_EQ(own->bloom.enabled, c.bloom);
        EXPECT_EQ(own->depthOfField.enabled, c.lensEffects);
        EXPECT_EQ(own->chromaticAberration.enabled, c.lensEffects);
    }
    // Only this scene's copy changed.
    EXPECT_TRUE(asset->bloom.enabled && asset->depthOfField.enabled);
}

TEST_F(ScreenEffectsOptions, TheSimpleOverlayStandsInForTheVignetteWhenItIsOff) {
    // Neither a frame nor a Refresh has run yet, so adding the component has already applied the
    // default settings and switched the overlay off.
    EXPECT_TRUE(volume->Profile()->vignette.enabled);
    EXPECT_FALSE(overlay->ActiveSelf());
    quality->HighQualityVignettingEnabled = false;
    effects->Refresh();
    EXPECT_FALSE(volume->Profile()->vignette.enabled);
    EXPECT_TRUE(overlay->ActiveSelf());
}

}  // namespace
