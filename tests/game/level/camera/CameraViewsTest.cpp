/*
 * Checks what the player sees and hears as a level turns dangerous, is lost or is won: backdrop
 * textures, suspense sound, bloom, ambient light and the night sky. A shared fixture builds the
 * camera with its eye and backdrop and an empty light rig, and each test adds the view it needs.
 * The tests then change the static world or sleepwalker state, or the danger flag of the route
 * preview, and run frames for the view to react. Timed fades are sampled at their start, middle
 * and end, so both the speed and the final value are held. Those states are static, so the fixture
 * sets the sleepwalker back to Idle before each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/GameFixture.h"
#include "game/characters/route/SleepwalkerFootprints.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/level/camera/CameraDanger.h"
#include "game/level/camera/DeathCamera.h"
#include "game/level/camera/WinCamera.h"
#include "game/level/effects/GlobalLight.h"

namespace {

using engine::Color;
using engine::GameObject;
using SubState = WorldState::SubState;

// A null parent leaves the object at the root of the scene.
GameObject* Child(GameObject* parent, const char* name) {
    GameObject* o = GameObject::Create(name);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform());
    return o;
}

// Each call creates a material of its own, so a colour or texture set through one renderer does
// not show on another.
engine::MeshRenderer* AddRenderer(GameObject* o) {
    o->AddComponent<engine::MeshFilter>()->SetMeshName("Quad");
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Create(engine::Shader::Find("Transparent")));
    return r;
}

// The source stays silent until something plays it, so a playing source proves that the view, or
// the test itself, started it. The length is in seconds and decides when the sound ends by itself.
engine::AudioSource* Source(GameObject* o, float length) {
    auto* source = o->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = testsupport::OwnedClip(length);
    return source;
}

// The tolerance is a little over one step of an 8-bit channel (1/255 is about 0.004). Alpha is not
// compared.
void ExpectColor(const Color& c, float r, float g, float b) {
    EXPECT_NEAR(c.r, r, 0.005f);
    EXPECT_NEAR(c.g, g, 0.005f);
    EXPECT_NEAR(c.b, b, 0.005f);
}

// The level's main camera with its backdrop eye, the light rig and the sleepwalker's route preview.
class CameraViews : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        camera = Child(nullptr, "Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        eye = AddRenderer(Child(camera, "Eye"));
        GameObject* background = Child(camera, "Background");
        // The backdrop is two objects deep: this one carries the eye's animation in the death
        // tests, and its child Cube carries the renderer whose material shows the backdrop.
        backdropEye = Child(background, "bg_eye_open");
        backdrop = AddRenderer(Child(backdropEye, "Cube"));
        rig = Child(nullptr, "Light Rig");
        engine::Light* danger = Child(rig, GlobalLight::DANGER_LIGHT)->AddComponent<engine::Light>();
        // The danger light starts dark, so a test begins without a glow from the rig.
        danger->intensity = 0.0f;
        SleepwalkerState::CurrentState = SleepwalkerState::State::Idle;
    }
    // Rounds to the nearest frame at 60 frames a second. Without the added half, 0.6 s could come
    // out a hair under 36 and be cut to 35 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    GameObject* camera = nullptr;
    GameObject* backdropEye = nullptr;
    GameObject* rig = nullptr;
    engine::MeshRenderer* eye = nullptr;
    engine::MeshRenderer* backdrop = nullptr;
};

// ---- Danger view ----

class DangerView : public CameraViews {
protected:
    void SetUp() override {
        CameraViews::SetUp();
        view = camera->AddComponent<CameraDanger>();
        // Twelve separate textures, so that comparing pointers tells exactly which slot the view
        // picked. The array holds the addresses of the members, letting one loop fill them all.
        engine::Texture2D** all[] = {&dayNormal,   &dayDanger,   &nightNormal,   &nightDanger,
                                     &w2DayNormal, &w2DayDanger, &w2NightNormal, &w2NightDanger,
                                     &eyes[0],     &eyes[1],     &eyes[2],       &eyes[3]};
        for (engine::Texture2D** t : all) *t = engine::Texture2D::Create(2, 2);
        view->dayNormal = dayNormal;
        view->dayDanger = dayDanger;
        view->nightNormal = nightNormal;
        view->nightDanger = nightDanger;
        view->W2DayNormal = w2DayNormal;
        view->W2DayDanger = w2DayDanger;
        view->W2NightNormal = w2NightNormal;
        view->W2NightDanger = w2NightDanger;
        view->eyeW1Day = eyes[0];
        view->eyeW1Night = eyes[1];
        view->eyeW2Day = eyes[2];
        view->eyeW2Night = eyes[3];
    }
    CameraDanger* view = nullptr;
    engine::Texture2D *dayNormal, *dayDanger, *nightNormal, *nightDanger;
    engine::Texture2D *w2DayNormal, *w2DayDanger, *w2NightNormal, *w2NightDanger;
    engine::Texture2D* eyes[4];
};

TEST_F(DangerView, EachWorldAndTimeOfDayGetsItsEyeAndBackdrop) {
    using Day = CameraDanger::CameraDayCycle;
    struct Case {
        int world;
        Day time;
        int eye;
        engine::Texture2D* normal;
        engine::Texture2D* danger;
    };
    const Case cases[] = {
        {0, Day::Day, 0, dayNormal, dayDanger},     {0, Day::Night, 1, nightNormal, nightDanger},
        {1, Day::Day, 2, w2DayNormal, w2DayDanger}, {1, Day::Night, 3, w2NightNormal, w2NightDanger},
        {2, Day::Day, 0, dayNormal, dayDanger},     {2, Day::Night, 1, nightNormal, nightDanger},
        {3, Day::Day, 2, w2DayNormal, w2DayDanger}, {3, Day::Night, 3, w2NightNormal, w2NightDanger},
    };
    // Worlds 0 and 2 share one set and 1 and 3 the other, so the set follows odd and even. The
    // eye's index is 2 for an odd world plus 1 at night: world 3 at night gives 3, world 2 by day
    // gives 0. DressingFor is asked directly, so no frame has to run.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world << " time " << static_cast<int>(c.time));
        view->timeOfDay = c.time;
        const CameraDanger::Dressing d = view->DressingFor(c.world);
        EXPECT_EQ(d.eye, eyes[c.eye]);
        EXPECT_EQ(d.backdrop, c.normal);
        EXPECT_EQ(d.backdropDanger, c.danger);
    }
}

TEST_F(DangerView, WithoutACurrentLevelTheSceneIsDressedAsWorldZero) {
    // Night instead of day, so that the result also depends on the time of day.
    view->timeOfDay = CameraDanger::CameraDayCycle::Night;
    Frames(1);
    EXPECT_EQ(eye->GetMaterial()->MainTexture(), eyes[1]);
    engine::Material* material = backdrop->GetMaterial();
    // The view must hold the very material the renderer draws with; a change made to another copy
    // would not be seen. That material carries both backdrops at once, the normal one as _MainTex
    // and the danger one as _SecTex.
    EXPECT_EQ(view->backgroundEye.Get(), material);
    EXPECT_EQ(material->GetTexture("_MainTex"), nightNormal);
    EXPECT_EQ(material->GetTexture("_SecTex"), nightDanger);
}

TEST_F(DangerView, ACameraWithoutEyeOrBackdropStillFollowsTheDanger) {
    // Both are removed before the first frame, so the view starts up without them.
    // DestroyImmediate is used because a plain Destroy would leave them in place until the end of
    // a frame.
    engine::Object::DestroyImmediate(eye->GetGameObject());
    engine::Object::DestroyImmediate(backdropEye);
    GameObject* rir = Child(nullptr, "Sleepwalker");
    auto* preview = rir->AddComponent<SleepwalkerFootprints>();
    Frames(1);
    EXPECT_FALSE(view->backgroundEye);
    // The sub state is checked with no frame in between: the preview tells the view within this
    // call.
    preview->SetInDanger(true);
    EXPECT_EQ(WorldState::CurrentSubState, SubState::OnTheWayToDestruction);
}

TEST_F(DangerView, TheSuspenseLoopRisesWithTheDangerAndFadesOutOverASecond) {
    auto* global = rig->AddComponent<GlobalLight>();
    GameObject* rir = Child(nullptr, "Sleepwalker");
    auto* preview = rir->AddComponent<SleepwalkerFootprints>();
    // Thirty seconds, far longer than the test runs, so the sound cannot run out by itself.
    engine::AudioSource* suspense = Source(camera, 30.0f);
    view->suspenseSource = suspense;
    view->suspense = suspense->clip;
    view->suspenceStop = testsupport::OwnedClip(0.5f);
    Frames(1);

    // At progress 0 the loop must already be running but at volume 0, so that the danger fades in
    // without a click of sound.
    preview->Progress = 0.0f;
    preview->SetInDanger(true);
    EXPECT_EQ(global->State(), GlobalLight::LightState::Danger);
    EXPECT_EQ(WorldState::CurrentSubState, SubState::OnTheWayToDestruction);
    Frames(1);
    EXPECT_TRUE(suspense->IsPlaying());
    EXPECT_TRUE(suspense->loop);
    EXPECT_FLOAT_EQ(suspense->volume, 0.0f);
    for (float progress : {0.5f, 1.0f}) {
        preview->Progress = progress;
        Frames(1);
        // The volume is 0.12 at full danger and follows the progress in a straight line: 0.5 gives
        // 0.06.
        EXPECT_FLOAT_EQ(suspense->volume, 0.12f * progress);
        EXPECT_FLOAT_EQ(global->StateProgression(), progress);
    }

    preview->SetInDanger(false);
    EXPECT_EQ(global->State(), GlobalLight::LightState::Normal);
    EXPECT_EQ(WorldState::CurrentSubState, SubState::None);
    // The fade starts from the 0.12 reached at progress 1, so half a second of a one-second fade
    // leaves 0.06. The next 0.6 s take it to 1.1 s, just past the end.
    Seconds(0.5f);
    EXPECT_NEAR(suspense->volume, 0.06f, 0.005f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(suspense->volume, 0.0f);
    // The flag is down again once the fade has finished.
    EXPECT_FALSE(view->finishNonDestruction);
}

TEST_F(DangerView, AFallStopsTheLoopWithItsStingOnce) {
    engine::AudioSource* suspense = Source(camera, 30.0f);
    engine::AudioClip* sting = testsupport::OwnedClip(2.0f);
    view->suspenseSource = suspense;
    view->suspense = suspense->clip;
    view->suspenceStop = sting;
    Frames(1);
    // The loop is started by hand, since no route preview is there to raise the danger.
    suspense->loop = true;
    suspense->Play();
    SleepwalkerState::CurrentState = SleepwalkerState::State::Falling;
    Frames(1);
    // The sting takes the place of the loop's clip in the same source, which is why looping has to
    // be off: it would repeat otherwise.
    EXPECT_EQ(suspense->clip.Get(), sting);
    EXPECT_FALSE(suspense->loop);
    ASSERT_TRUE(suspense->IsPlaying());
    // Started once: the sting runs on through the fall instead of starting over every frame.
    Seconds(0.5f);
    // If the sting were played anew every frame, its time would stay close to 0. It lasts 2 s, so
    // it is still running here.
    EXPECT_GT(suspense->Time(), 0.4f);
}

// ---- Death view ----

class DeathView : public CameraViews {
protected:
    void SetUp() override {
        CameraViews::SetUp();
        profile = engine::PostProcessProfile::Create();
        profile->AddSettings<engine::BloomSettings>().threshold = 1.0f;
        auto clip = std::make_unique<engine::AnimationClip>();
        clip->length = 1.0f;
        // The object is switched off while the animation is set up, so that the clip and the
        // playAutomatically flag are in place by the time it becomes active.
        backdropEye->SetActive(false);
        auto* eyeClip = backdropEye->AddComponent<engine::Animation>();
        eyeClip->clip = clip.get();
        eyeClip->playAutomatically = false;
        backdropEye->SetActive(true);
        // The runtime takes over the clip and keeps it alive for the animation, which was given
        // only a plain pointer. That pointer has to be taken before the move empties the
        // unique_ptr.
        engine::Runtime::Get().Own(std::move(clip));
        engine::RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1.0f});
    }
    // Adds the volume and the view to an object, with the volume already set when the view becomes
    // active. The volume uses the fixture's profile, whose bloom threshold is 1.
    DeathCamera* AddView(GameObject* on) {
        auto* volume = on->AddComponent<engine::PostProcessVolume>();
        volume->sharedProfile = profile;
        // The scene's data names the volume before the view is created.
        on->SetActive(false);
        auto* death = on->AddComponent<DeathCamera>();
        death->postProcessVolume = volume;
        on->SetActive(true);
        return death;
    }
    engine::PostProcessProfile* profile = nullptr;
};

TEST_F(DeathView, BloomAndAmbientLightReachTheirAwakeValuesInTwoSeconds) {
    DeathCamera* death = AddView(camera);
    Frames(1);
    ASSERT_NE(death->bloomScript, nullptr);
    // The bed's light dimmed the level on his way: he wakes from there, with no jump back to the level's light.
    engine::RenderSettings::SetAmbientLight({0.1f, 0.1f, 0.1f, 1.0f});
    // The view reads this state, so the fade starts with the next frame that runs.
    SleepwalkerState::CurrentState = SleepwalkerState::State::Dead;
    const float end = 120.0f / 255.0f;
    struct Step {
        float seconds;
        float threshold, ambient;
    };
    // The threshold falls from 1 to 0.84 in two seconds, 0.08 a second, which gives 0.92 halfway.
    // The light rises from the dimmed 0.1 to 120/255, about 0.47, and passes 0.285 at one second.
    // A fade from the earlier 0.2 would show at the first step.
    const Step steps[] = {{0.0f, 1.0f, 0.1f}, {1.0f, 0.92f, (0.1f + end) / 2.0f}, {2.0f, 0.84f, end}};
    float last = 0.0f;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.seconds << " s");
        if (s.seconds == 0.0f) Frames(1);
        else Seconds(s.seconds - last);
        last = s.seconds;
        EXPECT_NEAR(death->bloomScript->threshold, s.threshold, 0.003f);
        ExpectColor(engine::RenderSettings::AmbientLight(), s.ambient, s.ambient, s.ambient);
    }
    // The eye's one-second clip opens again and again while Rir is awake.
    Seconds(0.5f);
    // Two and a half seconds in, a single play of the clip would have ended long ago. The
    // threshold below must have stopped at its end value by then.
    EXPECT_TRUE(backdropEye->GetComponent<engine::Animation>()->IsPlaying());
    EXPECT_NEAR(death->bloomScript->threshold, 0.84f, 0.0001f);
}

TEST_F(DeathView, TheBellRingsOnlyOnceTheWakeUpSoundHasEnded) {
    struct Case {
        const char* name;
        bool withWakeUpSound;
        bool bellAfterHalfASecond, bellAfterASecondAndAHalf;
    };
    // The wake-up sound lasts 1 s, so the bell is silent at 0.5 s and rings at 1.5 s. With no
    // wake-up source assigned, the bell stays silent at both times.
    const Case cases[] = {{"with the wake-up sound", true, false, true}, {"without it", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh camera and sleepwalker state. The framework has already run
        // SetUp once, so the old scene is taken down before a new one is built.
        TearDown();
        SetUp();
        DeathCamera* death = camera->AddComponent<DeathCamera>();
        engine::AudioSource* wakeUp = Source(Child(camera, "Back To Reality"), 1.0f);
        // Three seconds long, so a bell that started at about 1 s is still ringing when it is
        // checked at 1.5 s.
        engine::AudioSource* bell = Source(Child(camera, "Bell"), 3.0f);
        if (c.withWakeUpSound) death->backToRealitySource = wakeUp;
        death->bellSource = bell;
        Frames(1);
        SleepwalkerState::CurrentState = SleepwalkerState::State::Dead;
        Frames(1);
        EXPECT_EQ(wakeUp->IsPlaying(), c.withWakeUpSound);
        Seconds(0.5f);
        EXPECT_EQ(bell->IsPlaying(), c.bellAfterHalfASecond);
        Seconds(1.0f);
        EXPECT_EQ(bell->IsPlaying(), c.bellAfterASecondAndAHalf);
    }
}

TEST_F(DeathView, ARaisedBloomThresholdStaysWithItsLevel) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    engine::Scenes::SetSource(source);
    // Both levels are built by the same function and use the same profile object. A view that
    // wrote its fade into the shared profile would hand 0.84 on to the next level.
    const auto build = [this](engine::Scene& s) {
        GameObject* level = testsupport::BuildObject(s, "Main Camera");
        level->tag = "MainCamera";
        level->AddComponent<engine::Camera>();
        auto* volume = level->AddComponent<engine::PostProcessVolume>();
        volume->sharedProfile = profile;
        level->AddComponent<DeathCamera>()->postProcessVolume = volume;
    };
    source->scenes["Level A"] = build;
    source->scenes["Level B"] = build;
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Level A"));
    Frames(1);
    SleepwalkerState::CurrentState = SleepwalkerState::State::Dead;
    // Longer than the two-second fade, so Level A's own threshold has arrived at its end value
    // before the level changes.
    Seconds(2.5f);
    auto* first = engine::FindObjectOfType<DeathCamera>();
    ASSERT_NE(first->bloomScript, nullptr);
    EXPECT_NEAR(first->bloomScript->threshold, 0.84f, 0.0001f);

    // Set back before Level B loads, or its view would find the sleepwalker dead and start fading
    // at once.
    SleepwalkerState::CurrentState = SleepwalkerState::State::Idle;
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Level B"));
    Frames(1);
    // The profile itself still has its first value, although Level A's bloom went down to 0.84.
    EXPECT_FLOAT_EQ(profile->bloom.threshold, 1.0f);
    auto* next = engine::FindObjectOfType<DeathCamera>();
    ASSERT_NE(next->bloomScript, nullptr);
    EXPECT_FLOAT_EQ(next->currentbloomIntensity, 1.0f);
    EXPECT_FLOAT_EQ(next->bloomScript->threshold, 1.0f);
}

TEST_F(DeathView, AViewWithoutBloomOrEyeStillBrightensTheLight) {
    // A root object with no volume and no eye below it. The light still has to reach its end
    // value, so the missing parts must not stop the rest of the fade.
    DeathCamera* death = Child(nullptr, "Bare")->AddComponent<DeathCamera>();
    Frames(1);
    SleepwalkerState::CurrentState = SleepwalkerState::State::Dead;
    Seconds(2.1f);
    EXPECT_EQ(death->bloomScript, nullptr);
    ExpectColor(engine::RenderSettings::AmbientLight(), 120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f);
}

// ---- Win view ----

TEST_F(CameraViews, AWonLevelFallsAsleepInTwoSecondsEvenWhenRirReachesHisBedSooner) {
    auto* global = rig->AddComponent<GlobalLight>();
    // The spotlight, the sky plane and the beam are never handed to the view, which has to find
    // them in the scene itself.
    engine::Light* spot = Child(nullptr, "Spotlight")->AddComponent<engine::Light>();
    engine::MeshRenderer* sky = AddRenderer(Child(camera, "NightSkyPlane"));
    // The sky starts fully transparent, and its alpha is what the fade raises to 1.
    sky->GetMaterial()->SetColor({0.1f, 0.1f, 0.3f, 0.0f});
    engine::MeshRenderer* beam = AddRenderer(Child(nullptr, "light_beam"));
    beam->GetMaterial()->SetColor("_TintColor", {1.0f, 1.0f, 0.8f, 0.0f});
    engine::RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.5f, 1.0f});
    auto* win = camera->AddComponent<WinCamera>();
    win->spotlightIntensityStart = 2.0f;
    WorldState::CurrentState = WorldState::State::Playing;
    Frames(2);
    // Still the intensity the light was created with: the start value of 2 is applied only when
    // the fade begins.
    EXPECT_FLOAT_EQ(spot->intensity, 1.0f);  // nothing happens before the Outro

    // The bed's light dimmed the level on Rir's way to the door: the night falls from there, with no jump back up.
    engine::RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f, 1.0f});
    WorldState::CurrentState = WorldState::State::Outro;
    const float dark = 19.0f / 255.0f;
    struct Step {
        float seconds;
        float spotlight, ambient, skyAlpha;
    };
    // The spotlight climbs 2 a second from its start value, 2 to 4 to 6. The ambient light falls
    // from 0.3 to 19/255, about 0.07, passing 0.19 halfway, while the sky's alpha goes from 0 to
    // 1.
    const Step steps[] = {{0.0f, 2.0f, 0.3f, 0.0f}, {1.0f, 4.0f, (0.3f + dark) / 2.0f, 0.5f}, {2.0f, 6.0f, dark, 1.0f}};
    float last = 0.0f;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.seconds << " s");
        if (s.seconds == 0.0f) {
            // One frame is enough for the view to notice the Outro and switch the light rig to
            // night.
            Frames(1);
            EXPECT_EQ(global->State(), GlobalLight::LightState::Night);
        } else {
            Seconds(s.seconds - last);
        }
        // Rir is in bed half way through; the fade goes on.
        if (s.seconds == 1.0f) WorldState::CurrentState = WorldState::State::YouWin;
        last = s.seconds;
        EXPECT_NEAR(spot->intensity, s.spotlight, 0.02f);
        ExpectColor(engine::RenderSettings::AmbientLight(), s.ambient, s.ambient, s.ambient);
        EXPECT_NEAR(sky->GetMaterial()->GetColor().a, s.skyAlpha, 0.01f);
    }
    // The beam ends fully visible, and only its alpha has changed: the blue of 0.8 it was given is
    // still there.
    EXPECT_GE(beam->GetMaterial()->GetColor("_TintColor").a, 1.0f);
    EXPECT_FLOAT_EQ(beam->GetMaterial()->GetColor("_TintColor").b, 0.8f);
}

}  // namespace
