/*
 * Checks two credit rolls in scenes built by code: a 3D one that moves a tree of text objects, and
 * a flat one that keeps a list of entries. The 3D tests step whole frames and start the door's
 * music at chosen moments, because the roll fades once it has passed and that music has ended; the
 * fader, the world state and the recorded achievements show the result. The flat tests watch which
 * scene is active.
 */
#include "game/ui/credits/Credits3D.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/gui/GuiSystem.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/meshes/TextMesh.h"
#include "game/GameTypes.h"
#include "game/flow/AchievementFixture.h"
#include "game/flow/director/SceneFader.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/level/credits/EndSceneDoorOpener.h"
#include "game/ui/UiFixture.h"
#include "game/ui/credits/Credits.h"

using WS = WorldState::State;

namespace {

// The credits scene's roll by code: the main camera with its scene fader, the exit door with its source, the two
// text templates (inactive), the two logos and the roll's root at the origin.
class Credits3DTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        RegisterGameTypes(engine::TypeRegistry::Get());
        MakeHub();
        recorder = achievementtest::InstallRecorder();
        source = std::make_shared<testsupport::CodeSceneSource>();
        source->scenes[SceneManager::CREDITS] = [](engine::Scene& s) {
            engine::GameObject* cam = testsupport::BuildObject(s, "Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
            // The builder does not assign the roll's sceneFader, yet SetUp reads it after the
            // load. The roll finds the fader itself, so this object has to keep the roll's own
            // SCENE_FADE_NAME.
            testsupport::BuildObject(s, Credits3D::SCENE_FADE_NAME, cam)->AddComponent<SceneFader>();
            engine::GameObject* door = testsupport::BuildObject(s, "Door");
            door->AddComponent<engine::AudioSource>()->playOnAwake = false;
            door->AddComponent<EndSceneDoorOpener>();
            engine::GameObject* title = testsupport::BuildObject(s, "Title");
            title->AddComponent<engine::TextMesh>();
            title->SetActive(false);
            engine::GameObject* name = testsupport::BuildObject(s, "Name");
            name->AddComponent<engine::TextMesh>();
            name->SetActive(false);
            auto* roll = testsupport::BuildObject(s, "Credits")->AddComponent<Credits3D>();
            roll->titleTemplate = title;
            roll->nameTemplate = name;
            roll->partnerLogo = testsupport::BuildObject(s, "Partner Logo");
            roll->companyLogo = testsupport::BuildObject(s, "Company Logo");
            // With no extra height the roll is through at 392 units / 10 units per second = 39.2
            // s, the moment the timed tests are built around.
            roll->lastHeight = 0.0f;
        };
        engine::Scenes::SetSource(source);
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow(SceneManager::CREDITS));
        roll = engine::FindObjectOfType<Credits3D>();
        door = engine::FindObjectOfType<EndSceneDoorOpener>();
        fader = roll->sceneFader.Get();
        // Starts from a state other than FadeOut, so a later FadeOut shows that the roll made the
        // change.
        WorldState::SetState(WS::Playing);
    }
    // Rounds to the nearest frame, so a product just under a whole number does not lose one: 28 s
    // is 1680 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The door has been walked into: its bed music of `length` seconds starts at its next frame.
    void StartBedMusic(float length) {
        door->bedMusic = testsupport::OwnedClip(length);
        door->playBedMusic = true;
    }
    // Counts grants instead of noting that one came, so a second grant gives 2 and fails the tests
    // that expect 1.
    int Patience() const {
        int n = 0;
        for (AchievementType a : recorder->grants) n += a == AchievementType::PatienceIsAVirtue;
        return n;
    }

    std::shared_ptr<testsupport::CodeSceneSource> source;
    achievementtest::RecordingAchievements* recorder = nullptr;
    Credits3D* roll = nullptr;
    EndSceneDoorOpener* door = nullptr;
    SceneFader* fader = nullptr;
};

TEST_F(Credits3DTest, TheRollIsBuiltInItsOrderAndLength) {
    EXPECT_FLOAT_EQ(roll->LastYOffset(), 392.0f);
    // No frame has run since the load, so the root is still at the origin and the world positions
    // below equal the offsets the roll laid out.
    engine::Transform* root = roll->GetGameObject()->GetTransform();
    // 178 items: 52 single lines, 124 rows of three and the two logos.
    EXPECT_EQ(root->ChildCount(), 52 + 3 * 124 + 2);
    auto text = [&](int i) { return root->GetChild(i)->GetGameObject()->GetComponent<engine::TextMesh>(); };
    EXPECT_EQ(text(0)->text, "Game Director");
    EXPECT_FLOAT_EQ(root->GetChild(1)->Position().y, -2.5f);
    EXPECT_FLOAT_EQ(root->GetChild(2)->Position().y, -5.5f);  // the gaps after a title and after its last name
    EXPECT_TRUE(root->GetChild(0)->GetGameObject()->ActiveSelf());
    // A supporter row: three columns at their depths, smaller and anchored at their left.
    engine::Transform* firstRow = nullptr;
    // The logos have no TextMesh, so text(i) can be null and is tested first. The match gives the
    // row's first column; the other two are read as the next siblings, which holds while a row's
    // three texts are added one after the other.
    for (int i = 0; i < root->ChildCount(); ++i)
        if (text(i) && text(i)->text == "SDL2") firstRow = root->GetChild(i);
    ASSERT_NE(firstRow, nullptr);
    const int at = firstRow->GetSiblingIndex();
    const float z[3] = {3.7f, 0.95f, -1.8f};
    for (int c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(root->GetChild(at + c)->Position().z, z[c]);
        EXPECT_EQ(text(at + c)->fontSize, 25);
        EXPECT_EQ(text(at + c)->anchor, engine::TextAnchor::MiddleLeft);
    }
    // One child follows the closing line, so it is at index 424 of the 426 children.
    EXPECT_EQ(text(root->ChildCount() - 2)->text, "during the production of this game.");
}

// The music runs from about 10 s to 15 s. At 10 + 28 = 38 s the roll stands at 380 of 392 and must
// go on; at 40 s both conditions are met.
TEST_F(Credits3DTest, TheRollEndsOnlyAfterItHasPassedAndTheBedMusicHasEnded) {
    Seconds(10);
    StartBedMusic(5);  // over long before the roll
    Seconds(28);
    EXPECT_FALSE(roll->fading);
    EXPECT_NEAR(roll->GetGameObject()->GetTransform()->Position().y, 380.0f, 1.0f);
    Seconds(2);  // the bottom passes at 39.2 s
    EXPECT_TRUE(roll->fading);
    EXPECT_EQ(WorldState::CurrentState, WS::FadeOut);
    EXPECT_EQ(fader->load, SceneFader::Load::MainMenu);
    EXPECT_EQ(Patience(), 1);
    // The company logo rose with the roll and stopped at 2.5.
    EXPECT_FLOAT_EQ(roll->companyLogo->GetTransform()->Position().y, 2.5f);
}

// The reverse order: the roll is through at 39.2 s, while the music started at 38 s lasts until
// about 48 s. The checks at 42 s and 46 s fall before that end and the one at 49 s after it. The
// last 5 s show that the grant is not repeated on later frames.
TEST_F(Credits3DTest, APassedRollWaitsForTheBedMusicToEnd) {
    Seconds(38);
    StartBedMusic(10);
    Seconds(4);
    EXPECT_FALSE(roll->fading);  // the roll is through, the music still plays
    Seconds(4);
    EXPECT_FALSE(roll->fading);
    Seconds(3);
    EXPECT_TRUE(roll->fading);
    Seconds(5);
    EXPECT_EQ(Patience(), 1);
}

// 60 s is more than 20 s past the roll's end, so the missing music is what holds it back.
TEST_F(Credits3DTest, WithoutTheDoorsMusicTheRollNeverEndsByItself) {
    Seconds(60);
    EXPECT_FALSE(roll->fading);
    EXPECT_EQ(Patience(), 0);
}

TEST_F(Credits3DTest, GoingBackFadesOnRealTimeWithoutTheAchievement) {
    // Paused first, so the check below shows that GoBack itself lifts the pause.
    TimeManager::SetMenuPause(true);
    roll->GoBack();
    EXPECT_FALSE(TimeManager::MenuPause());
    EXPECT_EQ(fader->time, SceneFader::TimeType::Real);
    EXPECT_EQ(fader->load, SceneFader::Load::MainMenu);
    EXPECT_EQ(WorldState::CurrentState, WS::FadeOut);
    // One second of music and 45 s of frames cover both conditions of a normal ending, so a count
    // of 0 shows that leaving early rules the grant out.
    StartBedMusic(1);
    Seconds(45);
    EXPECT_EQ(Patience(), 0);
}

// The flat roll on its own scene, going on to "MainMenu".
class FlatCreditsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GuiSystem::Get();
        source = std::make_shared<testsupport::CodeSceneSource>();
        source->scenes["Flat Credits"] = [](engine::Scene& s) {
            testsupport::BuildObject(s, "Credits")->AddComponent<Credits>();
        };
        // An empty scene is enough, since the tests look at nothing but the active scene's name.
        source->scenes["MainMenu"] = [](engine::Scene&) {};
        engine::Scenes::SetSource(source);
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Flat Credits"));
        credits = engine::FindObjectOfType<Credits>();
    }
    std::string ActiveScene() { return std::string(engine::Scenes::Active()->Name()); }

    std::shared_ptr<testsupport::CodeSceneSource> source;
    Credits* credits = nullptr;
};

TEST_F(FlatCreditsTest, TheLastLineLeavesTheTopAfterAbout40SecondsAndTheMenuLoads) {
    Frames(1);
    ASSERT_EQ(credits->Entries().size(), 33u);
    float height = 0;
    for (const auto& e : credits->Entries()) height += e.Position.height;
    EXPECT_FLOAT_EQ(height, 224.0f);
    // With the first frame this makes 2381 frames, and the 12 below bring it to 2393, about 39.9
    // s, so the change must fall within those 12. The credits pointer belongs to the scene that is
    // left and must not be used after it.
    Frames(60 * 39 + 40);  // 39.67 s
    EXPECT_EQ(ActiveScene(), "Flat Credits");
    Frames(12);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(FlatCreditsTest, CancelLeavesAtOnce) {
    Frames(10);
    // The queued key is taken in when the next frame starts, through the handler UiTest adds in
    // its SetUp, so frames must run before the scene is checked.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
}

}  // namespace
