/*
 * Runs the fader inside real scene changes: a test starts in the menu, enters a level through the
 * director, lets frames or simulated seconds pass, then reads the world state, the fader's alpha
 * and the list of visited scenes. The kind of load that follows a fade-out is chosen through
 * levelFaderLoad, which has to be set before the level is entered. The later tests force a
 * fade-out, have one refused in the menu, and leave a cutscene through the timed changer. World
 * state is static, so a test that enters the level repeatedly must reset it between rounds.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/director/LevelTimedChanger.h"
#include "game/flow/director/WorldState.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace {

using flowtest::FlowTest;
using Load = SceneFader::Load;
using WState = WorldState::State;

// Stands in for the slam-sound player that the forced fade-out asks to play.
class SlamProbe : public engine::Behaviour {
public:
    void playSlamSound() { ++plays; }
    int plays = 0;
};

class SceneFaderTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Registering the method under its string name lets a call made by name reach the probe
        // and raise its counter.
        engine::TypeRegistry::Get()
            .Register<SlamProbe, engine::Behaviour>("SlamProbe")
            .Method("playSlamSound", &SlamProbe::playSlamSound);
    }
    // Looked up afresh on each call, because the fader belongs to its scene and a stored pointer
    // would not survive a load.
    SceneFader* Fader() { return engine::FindObjectOfType<SceneFader>(); }
};

TEST_F(SceneFaderTest, TheLevelFadesInThenMovesOnToIntro) {
    SceneManager* director = StartInMenu();
    EnterLevel(director, 0, 3);
    SceneFader* fader = Fader();
    EXPECT_EQ(WorldState::CurrentState, WState::FadeIn);
    Frames(1);
    EXPECT_TRUE(fader->Fading());
    // Half a second lands inside the fade, so alpha must lie strictly between 0 and 1. After
    // another 0.6 s the fade has to be over and the state moved on.
    RunSeconds(0.5f);
    EXPECT_GT(fader->Alpha(), 0.0f);
    EXPECT_LT(fader->Alpha(), 1.0f);
    RunSeconds(0.6f);
    EXPECT_EQ(WorldState::CurrentState, WState::Intro);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.0f);
    EXPECT_FALSE(fader->Fading());
}

TEST_F(SceneFaderTest, TheFadeOutEndsInTheFollowUpLoad) {
    struct Case {
        Load load;
        std::vector<std::string> scenes;  // what follows the fade-out
    };
    // Level index 3 is the fourth level, hence "W1 04" for a reload and "W1 05" for the next one.
    // Each real load passes through the "Load" scene first. LoadingScreen loads nothing and so
    // expects an empty list.
    const Case cases[] = {
        {Load::SameLevel, {"Load", "W1 04 - Wall intro"}},
        {Load::NextLevel, {"Load", "W1 05 - filler"}},
        {Load::MainMenu, {"Load", "MainMenu"}},
        {Load::LoadingScreen, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.load));
        // Must be set before EnterLevel, since it determines the load of the fader in the level
        // about to be built.
        levelFaderLoad = c.load;
        SceneManager* director = StartInMenu();
        EnterLevel(director, 0, 3);
        // Long enough for the fade-in to finish. The state has to be Intro before the fade-out is
        // requested.
        RunSeconds(1.2f);
        ASSERT_EQ(WorldState::CurrentState, WState::Intro);
        WorldState::SetState(WState::FadeOut);
        RunSeconds(0.9f);
        EXPECT_TRUE(visited.empty());  // still fading out
        RunSeconds(3.0f);
        EXPECT_EQ(visited, c.scenes);
        EXPECT_FALSE(log.Contains("ignored: a scene change is already under way"));
        // With no scene change to follow, the screen stays fully covered and the world remains in
        // FadeOut.
        if (c.load == Load::LoadingScreen) {
            EXPECT_FLOAT_EQ(Fader()->Alpha(), 1.0f);
            EXPECT_EQ(WorldState::CurrentState, WState::FadeOut);
        }
        // Puts the world back to FadeIn for the next case. Otherwise the state left by this round
        // would carry over into the next level entry.
        WorldState::ResetAllStates();
    }
}

TEST_F(SceneFaderTest, AForcedFadeOutPlaysTheSlamOnceAndLoadsWhateverTheState) {
    levelFaderLoad = Load::MainMenu;
    SceneManager* director = StartInMenu();
    engine::GameObject* slam = engine::GameObject::Create("EyeSlamSound");
    SlamProbe* probe = slam->AddComponent<SlamProbe>();
    // The probe is created in the menu, so without this the level load would destroy it before the
    // fader could ask for the sound.
    engine::DontDestroyOnLoad(slam);
    EnterLevel(director, 0, 3);
    RunSeconds(1.2f);
    SceneFader* fader = Fader();
    ASSERT_NE(fader->camera1.Get(), nullptr);
    // The source sits on the object of the fader's own camera and starts at 0.8, so the later
    // check for 0 shows that the forced fade-out turned it down.
    engine::AudioSource* music = fader->camera1->GetGameObject()->AddComponent<engine::AudioSource>();
    music->volume = 0.8f;
    ASSERT_EQ(WorldState::CurrentState, WState::Intro);
    // Calling every frame for 30 frames, about half a second, shows that repeated calls continue
    // one fade-out: the slam plays once and no scene has loaded yet.
    for (int i = 0; i < 30; ++i) {
        fader->ForceFadeOut();
        Frames(1);
    }
    EXPECT_EQ(probe->plays, 1);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_TRUE(visited.empty());
    ASSERT_TRUE(RunUntilScene("MainMenu", Seconds(2)));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "MainMenu"}));
}

TEST_F(SceneFaderTest, WithoutTheSlamSoundTheForcedFadeOutStillRuns) {
    levelFaderLoad = Load::MainMenu;
    SceneManager* director = StartInMenu();
    EnterLevel(director, 0, 3);
    // Forced right after entry, without waiting for the fade-in. The missing sound object costs a
    // warning but must not stop the fade-out or the load after it.
    Fader()->ForceFadeOut();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing EyeSlamSound"));
    ASSERT_TRUE(RunUntilScene("MainMenu", FrameCount(200)));
}

// The follow-up repeats every frame until the scene changes; a request the director turns down is reported once,
// not once per frame.
TEST_F(SceneFaderTest, ARefusedFollowUpIsReportedOnce) {
    StartInMenu();
    SceneFader* fader = engine::GameObject::Create("Fader")->AddComponent<SceneFader>();
    fader->load = Load::SameLevel;  // the menu is no level to reload
    // Gives the newly added fader one frame before it is forced.
    Frames(1);
    fader->ForceFadeOut();
    // Long enough for the fade-out to end and the follow-up to be attempted over many frames, yet
    // the message may appear once.
    RunSeconds(3.0f);
    EXPECT_EQ(log.Count("Attempting to run ReloadCurrentLevel in a scene which isn't a level."), 1);
    EXPECT_EQ(ActiveName(), "MainMenu");
}

// Over its time the changer fades the stargate's front out and moves the point light to its end intensity, then
// leaves through the fader.
TEST_F(SceneFaderTest, TheTimedChangerFadesTheStargateAndLightThenLeavesThroughTheFader) {
    // Created outside the scene so that the test can still inspect it after the load. The builder
    // below captures the pointer by value because it runs later, when the scene is loaded.
    engine::Material* shared = engine::Material::Create(nullptr);
    source->scenes["CutScene01"] = [shared](engine::Scene& scene) {
        engine::GameObject* camera = testsupport::BuildObject(scene, "Main Camera");
        camera->tag = "MainCamera";
        testsupport::BuildObject(scene, "SceneFader", camera)->AddComponent<SceneFader>()->load = Load::NextLevel;
        testsupport::BuildObject(scene, LevelTimedChanger::STARGATE_FRONT)
            ->AddComponent<engine::MeshRenderer>()
            ->SetSharedMaterial(shared);
        testsupport::BuildObject(scene, LevelTimedChanger::POINT_LIGHT)->AddComponent<engine::Light>()->intensity =
            2.0f;
        auto* changer = testsupport::BuildObject(scene, "Timer")->AddComponent<LevelTimedChanger>();
        // Over 2 s the light goes from 2.0 to 0.5 and alpha from 1 to 0. At 1 s that gives 1.25
        // and 0.5; at 1.9 s it gives 2.0 - 1.5 * 0.95 = 0.575 and 0.05.
        changer->time = 2.0f;
        changer->lightIntensityEnd = 0.5f;
    };
    SceneManager* director = StartInMenu();
    // Asking for the first level brings up its cutscene first; the fader's NextLevel then leads on
    // to the level itself.
    director->LoadLevel(0, 0);
    ASSERT_TRUE(RunUntilScene("CutScene01"));
    auto* front = engine::GameObject::Find(LevelTimedChanger::STARGATE_FRONT)->GetComponent<engine::MeshRenderer>();
    auto* light = engine::GameObject::Find(LevelTimedChanger::POINT_LIGHT)->GetComponent<engine::Light>();
    RunSeconds(1.0f);
    EXPECT_NEAR(front->GetMaterial()->GetColor().a, 0.5f, 0.03f);
    EXPECT_NEAR(light->intensity, 1.25f, 0.05f);
    EXPECT_FLOAT_EQ(shared->GetColor().a, 1.0f) << "the shared material is not the front's to fade";
    RunSeconds(0.9f);
    EXPECT_NEAR(front->GetMaterial()->GetColor().a, 0.05f, 0.03f);
    EXPECT_NEAR(light->intensity, 0.575f, 0.05f);
    // At 1.9 s the changer's time is not yet up, so no further load may have started.
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "CutScene01"}));
    ASSERT_TRUE(RunUntilScene("W1 01 - Basic intro", Seconds(5)));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "CutScene01", "Load", "W1 01 - Basic intro"}));
    EXPECT_EQ(director->CurrentLevel(), director->GetLevel(0, 0));
}

}  // namespace
