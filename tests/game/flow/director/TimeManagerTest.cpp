/*
 * Checks how the menu pause, tutorial pause and fast-forward flags combine into one state, and how
 * that state drives the engine clock, the pitch, the master volume and the dimming of the screen.
 * The manager is created by its first use and ends with its scene, so the order of calls matters:
 * even a getter such as IsPaused may create one. The fixtures build on each other, the second
 * adding a clean audio state and the third small code-built levels with a fader. Volume, sound
 * switch and world state are static and outlive a scene, so they are set explicitly where a test
 * depends on them.
 */
#include "game/flow/director/TimeManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/rendering/frame/Camera.h"
#include "game/GameFixture.h"
#include "game/flow/director/InitializeGame.h"
#include "game/flow/director/SceneFader.h"
#include "game/flow/director/WorldState.h"
#include "game/level/audio/AudioManager.h"

using engine::AudioListener;
using engine::Time;
using TState = TimeManager::State;

namespace {

// Adds nothing to the game fixture itself, but names the suite and serves as the base of the audio
// and screen-fade fixtures.
class TimeManagerTest : public gametest::GameTest {};

TEST_F(TimeManagerTest, FirstUseMakesTheSceneObject) {
    // This lookup has to come first, because the IsPaused call below already creates the object.
    EXPECT_EQ(nullptr, engine::GameObject::Find("TimeManager"));
    EXPECT_FALSE(TimeManager::IsPaused());
    engine::GameObject* object = engine::GameObject::Find("TimeManager");
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(object->GetComponent<TimeManager>(), TimeManager::Instance());
    EXPECT_EQ(TState::Normal, TimeManager::CurrentState());
    EXPECT_EQ(1.0f, Time::TimeScale());
    EXPECT_EQ(0.02f, Time::FixedDeltaTime());
}

TEST_F(TimeManagerTest, FlagsDecideStateScaleAndPitchWithPauseWinning) {
    struct Case {
        bool menuPause, tutorialPause, fastForward;
        TState state;
        float scale, pitch;
    };
    // The rows run in sequence on one manager, so each also tests the change from the row before.
    // The eighth, for example, drops both pauses while fast-forward stays on and must go from
    // scale 0 to 6. Where a pause and fast-forward are both set, the scale is 0 and the pitch 1,
    // not 2.
    const Case cases[] = {
        {false, false, false, TState::Normal, 1.0f, 1.0f}, {false, false, true, TState::FastForward, 6.0f, 2.0f},
        {true, false, false, TState::Paused, 0.0f, 1.0f},  {false, true, false, TState::Paused, 0.0f, 1.0f},
        {true, false, true, TState::Paused, 0.0f, 1.0f},   {false, true, true, TState::Paused, 0.0f, 1.0f},
        {true, true, true, TState::Paused, 0.0f, 1.0f},    {false, false, true, TState::FastForward, 6.0f, 2.0f},
        {false, false, false, TState::Normal, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menuPause << c.tutorialPause << c.fastForward);
        // The setters are applied one at a time and may pass through intermediate states. What
        // counts is the result after the third.
        TimeManager::SetMenuPause(c.menuPause);
        TimeManager::SetTutorialPause(c.tutorialPause);
        TimeManager::SetFastForward(c.fastForward);
        EXPECT_EQ(c.state, TimeManager::CurrentState());
        EXPECT_EQ(c.state == TState::Paused, TimeManager::IsPaused());
        EXPECT_EQ(c.scale, Time::TimeScale());
        EXPECT_EQ(c.pitch, TimeManager::Pitch());
        // The fixed step keeps its length in each state; only the time scale changes.
        EXPECT_EQ(0.02f, Time::FixedDeltaTime());
        // The flags read back as they were set, even when another one wins: fast-forward stays
        // true during a pause.
        EXPECT_EQ(c.menuPause, TimeManager::MenuPause());
        EXPECT_EQ(c.tutorialPause, TimeManager::TutorialPause());
        EXPECT_EQ(c.fastForward, TimeManager::FastForward());
    }
}

TEST_F(TimeManagerTest, FastForwardSwitchedOnDuringPauseWaitsForTheResume) {
    TimeManager::SetMenuPause(true);
    TimeManager::SetFastForward(true);
    EXPECT_EQ(TState::Paused, TimeManager::CurrentState());
    EXPECT_EQ(0.0f, Time::TimeScale());
    // Fast-forward is not set again here. The flag remembered during the pause takes effect as
    // soon as the pause ends.
    TimeManager::SetMenuPause(false);
    EXPECT_EQ(TState::FastForward, TimeManager::CurrentState());
    EXPECT_EQ(6.0f, Time::TimeScale());
}

TEST_F(TimeManagerTest, PauseStopsGameTimeButNotRealTime) {
    TimeManager::SetMenuPause(true);
    Frames(1);
    // Both clocks are sampled after a frame spent in pause, so the comparison covers paused frames
    // alone.
    const float game = Time::Now();
    const float real = Time::RealtimeSinceStartup();
    Frames(30);
    EXPECT_EQ(game, Time::Now());
    // Thirty frames are about 0.5 s of real time; asking for 0.4 s leaves room for rounding.
    EXPECT_GT(Time::RealtimeSinceStartup(), real + 0.4f);
}

TEST_F(TimeManagerTest, DestroyingTheManagerPutsTheClockBack) {
    TimeManager::SetMenuPause(true);
    ASSERT_EQ(0.0f, Time::TimeScale());
    engine::Object::Destroy(TimeManager::Instance()->GetGameObject());
    Frames(1);
    // Read straight from the engine clock before any manager call, since such a call would create
    // a new manager and hide whether the old one restored the scale on its way out.
    EXPECT_EQ(1.0f, Time::TimeScale());
    // The next use makes a fresh manager in Normal.
    EXPECT_FALSE(TimeManager::IsPaused());
    EXPECT_FALSE(TimeManager::MenuPause());
}

TEST_F(TimeManagerTest, ASceneLoadStartsTheNextSceneInNormal) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->scenes["Menu"] = [](engine::Scene&) {};
    source->scenes["Level"] = [](engine::Scene&) {};
    engine::Scenes::SetSource(source);
    engine::Runtime::Get().LoadSceneNow("Menu");
    ASSERT_EQ(engine::Scenes::Active()->Name(), "Menu");
    // This first use creates the manager inside the Menu scene, so it goes away together with that
    // scene.
    TimeManager::SetFastForward(true);
    ASSERT_EQ(6.0f, Time::TimeScale());
    // The id is kept rather than the pointer, because a new object could be given the address of
    // the destroyed one.
    const int oldId = TimeManager::Instance()->GetInstanceID();
    engine::Scenes::Load("Level");
    Frames(1);
    // Checked before Instance() is called, so the normal scale comes from the end of the old
    // manager and not from the start of a new one.
    EXPECT_EQ(1.0f, Time::TimeScale());
    EXPECT_NE(oldId, TimeManager::Instance()->GetInstanceID());
    EXPECT_EQ(TState::Normal, TimeManager::CurrentState());
    EXPECT_FALSE(TimeManager::FastForward());
}

// Full volume and sound on before and after each test: both are shared across scenes and tests.
class TimeManagerAudioTest : public TimeManagerTest {
protected:
    void SetUp() override {
        TimeManagerTest::SetUp();
        AudioListener::Reset();
        AudioManager::active = true;
    }
    void TearDown() override {
        TimeManagerTest::TearDown();
        // Reset after the base teardown, so that nothing done there can leave a changed volume for
        // the next test.
        AudioListener::Reset();
        AudioManager::active = true;
    }
};

TEST_F(TimeManagerAudioTest, MenuPauseHalvesTheMasterVolumeAndResumeRestoresItUnlessChanged) {
    struct Case {
        const char* name;
        float start;
        float changedTo;  // during the pause; negative: left alone
        float afterResume;
    };
    // Resuming undoes the halving only if the volume is still where the pause put it. A start of
    // 0.8 becomes 0.4 and returns to 0.8, but a volume set to 0 or 1 during the pause is kept.
    const Case cases[] = {
        {"left alone", 0.8f, -1.0f, 0.8f},
        {"switched off meanwhile", 0.8f, 0.0f, 0.0f},
        {"turned up meanwhile", 0.8f, 1.0f, 1.0f},
        {"already silent", 0.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioListener::SetVolume(c.start);
        TimeManager::SetMenuPause(true);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), c.start * 0.5f);
        // Setting the flag again is no new pause: 0.8 stays at 0.4 and does not fall to 0.2.
        TimeManager::SetMenuPause(true);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), c.start * 0.5f) << "a second pause halves nothing more";
        if (c.changedTo >= 0.0f) AudioListener::SetVolume(c.changedTo);
        // Besides being the step under test, this ends the pause so that the next row starts
        // unpaused.
        TimeManager::SetMenuPause(false);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), c.afterResume);
    }
    // The tutorial pause leaves the volume alone.
    AudioListener::SetVolume(0.6f);
    TimeManager::SetTutorialPause(true);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.6f);
}

TEST_F(TimeManagerAudioTest, TheSoundSwitchSetsTheVolumeAndStoresTheChoice) {
    AudioListener::SetVolume(0.7f);
    // Switching off and on again does not bring back the earlier 0.7; the switch knows just 0 and
    // full volume.
    AudioManager::ToggleSound();
    EXPECT_FALSE(AudioManager::active);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::PreferenceStore::GetInt(InitializeGame::AUDIO_KEY, -1), 0);
    AudioManager::ToggleSound();
    EXPECT_TRUE(AudioManager::active);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    EXPECT_EQ(engine::PreferenceStore::GetInt(InitializeGame::AUDIO_KEY, -1), 1);

    // Switched off inside the menu pause: the resume does not bring the sound back.
    TimeManager::SetMenuPause(true);
    // The pause has halved the volume from 1 to 0.5 and the switch then sets it to 0. The resume
    // finds it changed and leaves it alone.
    AudioManager::ToggleSound();
    TimeManager::SetMenuPause(false);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
}

// Code scenes: levels whose main camera carries the fader on its child "SceneFade", and a menu without either.
class ScreenFadeTest : public TimeManagerAudioTest {
protected:
    void SetUp() override {
        TimeManagerAudioTest::SetUp();
        source = std::make_shared<testsupport::CodeSceneSource>();
        // Two levels with the same layout but separate objects, so that a test can tell one
        // level's image from the other's.
        for (const char* level : {"LevelA", "LevelB"})
            source->scenes[level] = [](engine::Scene& scene) {
                engine::GameObject* camera = testsupport::BuildObject(scene, "Main Camera");
                camera->tag = "MainCamera";
                // This component is what Camera::Main() finds, and what a test disables to leave
                // the scene without a main camera.
                camera->AddComponent<engine::Camera>();
                engine::GameObject* fade = testsupport::BuildObject(scene, "SceneFade", camera);
                fade->AddComponent<SceneFader>()->image =
                    testsupport::BuildObject(scene, "Cover", fade)->AddComponent<engine::Image>();
            };
        source->scenes["Menu"] = [](engine::Scene&) {};
        engine::Scenes::SetSource(source);
    }
    // Loads a level and lets its fader finish the fade-in, so only the pause touches the image.
    engine::Image* EnterLevel(const char* name) {
        // A plain write sets the state without raising animation requests, and it comes before the
        // load so that the level's fader begins with a fade-in.
        WorldState::CurrentState = WorldState::State::FadeIn;
        engine::Runtime::Get().LoadSceneNow(name);
        // EXPECT is used here because the fatal ASSERT macros work only in functions that return
        // void.
        EXPECT_EQ(engine::Scenes::Active()->Name(), name);
        TimeManager::Instance();  // the scene's manager, made on first use as in play
        // Eighty frames are about 1.3 s, which outlasts the fade-in.
        Frames(80);
        SceneFader* fader = engine::FindObjectOfType<SceneFader>();
        EXPECT_NE(fader, nullptr);
        EXPECT_EQ(fader->Alpha(), 0.0f);
        return fader ? fader->image.Get() : nullptr;
    }
    std::shared_ptr<testsupport::CodeSceneSource> source;
};

TEST_F(ScreenFadeTest, ThePauseDimsTheFadersImageOnRealTimeAndTheResumeClearsItAtOnce) {
    engine::Image* image = EnterLevel("LevelA");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(TimeManager::ScreenFadeGUITexture(), image);
    // Three different colour channels, so that a dimming which touched more than alpha would show
    // up.
    image->SetColor({0.2f, 0.4f, 0.6f, 0.0f});

    TimeManager::SetMenuPause(true);
    Frames(9);  // 0.15 s of the 0.3 s dimming, with the game clock standing still
    EXPECT_GT(image->Color().a, 0.05f);
    EXPECT_LT(image->Color().a, 0.25f);
    // Now 39 frames, or 0.65 s, into the pause: well past the 0.3 s, so alpha must sit exactly at
    // its final value.
    Frames(30);
    EXPECT_FLOAT_EQ(image->Color().a, TimeManager::FADE_ALPHA);
    EXPECT_FLOAT_EQ(image->Color().r, 0.2f) << "the colour is kept";
    EXPECT_FLOAT_EQ(image->Color().b, 0.6f);
    TimeManager::SetMenuPause(false);
    // No frame runs between the resume and this check, which shows that the clearing happens
    // inside the call and not in a later update.
    EXPECT_EQ(image->Color().a, 0.0f);

    // Resuming part-way through the dimming clears it for good.
    TimeManager::SetMenuPause(true);
    Frames(5);
    ASSERT_GT(image->Color().a, 0.0f);
    TimeManager::SetMenuPause(false);
    EXPECT_EQ(image->Color().a, 0.0f);
    // Any dimming still running would raise alpha again during these frames.
    Frames(30);
    EXPECT_EQ(image->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(image->Color().g, 0.4f);
}

TEST_F(ScreenFadeTest, TheImageIsKeptWithoutAMainCameraAndFoundAgainAfterASceneLoad) {
    engine::Image* first = EnterLevel("LevelA");
    ASSERT_EQ(TimeManager::ScreenFadeGUITexture(), first);

    // A new manager that finds no main camera keeps the image found before.
    engine::Camera::Main()->SetEnabled(false);
    engine::Object::Destroy(TimeManager::Instance()->GetGameObject());
    Frames(1);
    ASSERT_EQ(engine::Camera::Main(), nullptr);
    TimeManager::Instance();
    // The manager is new but the image is the same, so the reference must be held beyond the life
    // of one manager.
    EXPECT_EQ(TimeManager::ScreenFadeGUITexture(), first);

    // The menu has no fader: the level's image went with its scene, and pausing there dims nothing.
    engine::Runtime::Get().LoadSceneNow("Menu");
    ASSERT_EQ(engine::Scenes::Active()->Name(), "Menu");
    // After the image is destroyed with its scene the stored reference reads as null and does not
    // dangle.
    EXPECT_EQ(TimeManager::ScreenFadeGUITexture(), nullptr);
    TimeManager::SetMenuPause(true);
    Frames(30);
    TimeManager::SetMenuPause(false);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));

    // The next level's set-up finds that level's image, and the pause dims it.
    engine::Image* second = EnterLevel("LevelB");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TimeManager::ScreenFadeGUITexture(), second);
    TimeManager::SetMenuPause(true);
    Frames(30);
    EXPECT_FLOAT_EQ(second->Color().a, TimeManager::FADE_ALPHA);
}

}  // namespace
