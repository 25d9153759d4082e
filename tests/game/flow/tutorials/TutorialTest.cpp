/*
 * Queues tutorials on a TutorialManager, steps the game by whole frames and reads back the bubble,
 * subtitle, voice and world state. At 60 frames a second a tutorial with a picture takes one frame
 * to load, 30 to grow, 180 to live and about 15 to shrink, and the frame counts in the tests are
 * sums of these with a few spare. A tutorial gets its fields first and is queued after that, and
 * the manager works through the queue from the front. Control mode, pause, world state and Rir's
 * state are static, so tests change them directly, without going through an object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "game/GameFixture.h"
#include "game/GameTypes.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/localisation/SubtitleManager.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialLiftStateChanger.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/flow/tutorials/TutorialStateChanger.h"
#include "game/ui/input/ControllerHandler.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A level's tutorial manager with a bubble template, a target and tutorials made on demand; 60 frames a second.
class TutorialTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        RegisterGameTypes(engine::TypeRegistry::Get());
        // The resource root is shared by the whole process, so the old one is kept here for
        // TearDown to put back.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
        // The tests compare subtitles with English sentences, so the locale is fixed instead of
        // taken from the machine.
        setenv("LC_ALL", "en_GB.UTF-8", 1);
        ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
        ControllerHandler::useVirtualJoystick = false;

        GameObject* object = GameObject::Create("TutorialManager");
        voiceSource = object->AddComponent<engine::AudioSource>();
        manager = object->AddComponent<TutorialManager>();
        bubble = GameObject::Create("Bubble");
        GameObject* model = GameObject::Create("Model");
        model->GetTransform()->SetParent(bubble->GetTransform());
        model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(nullptr));
        // The template is itself an object in the scene. It is parked 100 units down so that it
        // cannot be taken for a bubble at the target, which stands at height 0.
        bubble->GetTransform()->SetPosition(Vector3(0.0f, -100.0f, 0.0f));
        manager->bubblePrefab = bubble;
        target = GameObject::Create("Target");
        target->GetTransform()->SetPosition(Vector3(3.0f, 0.0f, 2.0f));
        picture = engine::Texture2D::Create(4, 4);
        // 4410 mono samples at 44100 Hz make 0.1 s of silence, about six frames, so checks that
        // the voice is playing have to come soon after a tutorial loads.
        voice.SetSamples(std::vector<int16_t>(4410, 0), 1, 44100);
        // Gives the manager one frame of running before a test queues anything.
        Frames(1);
    }
    void TearDown() override {
        unsetenv("LC_ALL");
        engine::Resources::SetRoot(previousRoot);
        ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
        ControllerHandler::useVirtualJoystick = false;
        GameTest::TearDown();
    }

    // The tutorial points at the fixture's own target, picture and voice, so it must not be used
    // after the fixture is gone. Without a picture it runs with no bubble at all. Nothing is
    // queued here, so a test can still change fields.
    Tutorial* MakeTutorial(const std::string& name, bool withPicture = true) {
        Tutorial* t = GameObject::Create(name)->AddComponent<Tutorial>();
        t->followTarget = target;
        t->subtitleName = "TutorialMove";
        t->controllerSubtitleName = "TutorialMoveController";
        if (withPicture) t->touchTexture = picture;
        t->soundClip = &voice;
        return t;
    }
    GameObject* Bubble(const Tutorial* t) const { return t->bubbleObject.Get(); }
    // Returns -1 when there is no bubble, which tells a missing bubble apart from one that has
    // just started at scale 0.
    float Scale(const Tutorial* t) const { return Bubble(t) ? Bubble(t)->GetTransform()->LocalScale().x : -1.0f; }
    static std::string TopSubtitle() { return SubtitleManager::Instance()->topText; }

    std::string previousRoot;
    TutorialManager* manager = nullptr;
    engine::AudioSource* voiceSource = nullptr;
    GameObject* bubble = nullptr;
    GameObject* target = nullptr;
    engine::Texture2D* picture = nullptr;
    engine::AudioClip voice;
};

TEST_F(TutorialTest, ATutorialGrowsLivesAndShrinks) {
    Tutorial* t = MakeTutorial("Move");
    manager->Queue(t);
    Frames(1);  // loaded: the bubble starts at scale 0 at the target, the voice plays
    ASSERT_NE(nullptr, Bubble(t));
    EXPECT_TRUE(voiceSource->IsPlaying());
    EXPECT_EQ(&voice, voiceSource->clip.Get());
    // 15 of the 30 growing frames give half the scale. At an even pace a frame adds 1/30, about
    // 0.033, so the tolerance of 0.04 allows for one frame more or less.
    Frames(15);
    EXPECT_NEAR(0.5f, Scale(t), 0.04f);
    EXPECT_FALSE(t->isActive);
    Frames(15);
    EXPECT_TRUE(t->isActive);
    EXPECT_FLOAT_EQ(1.0f, Scale(t));
    Frames(1);  // subtitles are drawn from the next pass
    EXPECT_EQ("Touch the floor to guide Deriz.", TopSubtitle());
    const Vector3 at = Bubble(t)->GetTransform()->Position();
    EXPECT_NEAR(3.0f, at.x, 1e-4f);
    EXPECT_NEAR(2.0f, at.z, 1e-4f);

    // With the subtitle frame above this makes 179 frames since it unfolded, one short of the 180
    // in 3 s, so the scale must still be full. The 8 frames that follow cross the limit.
    Frames(3 * 60 - 2);
    EXPECT_FLOAT_EQ(1.0f, Scale(t));  // 3 s of game time after it unfolded
    Frames(8);
    EXPECT_LT(Scale(t), 1.0f);
    Frames(15);  // 0.25 s of shrinking
    EXPECT_FALSE(manager->HasTutorials());
    EXPECT_FALSE(t->isActive || t->isLoaded);
    EXPECT_EQ("", TopSubtitle());
    // The bubble is looked for one frame after the queue has emptied, which leaves time for its
    // destruction to take effect.
    Frames(1);
    EXPECT_EQ(nullptr, Bubble(t));
}

TEST_F(TutorialTest, GrowingRunsOnRealTimeAndTheLifeOnGameTime) {
    Tutorial* t = MakeTutorial("Move");
    manager->Queue(t);
    TimeManager::SetMenuPause(true);
    // One frame to load, 30 to grow and one to spare, all with the game paused.
    Frames(32);
    EXPECT_TRUE(t->isActive);  // grown during the pause
    // 600 frames are 10 s, more than three times the life of 3 s, so a life counted in real time
    // would have ended long before.
    Frames(600);
    EXPECT_TRUE(t->isActive);  // its life does not run while paused
    EXPECT_FLOAT_EQ(1.0f, Scale(t));
    TimeManager::SetMenuPause(false);
    Frames(3 * 60 + 2);
    EXPECT_LT(Scale(t), 1.0f);
    // The shrinking runs on real time, so a pause does not hold it.
    TimeManager::SetMenuPause(true);
    // 15 frames of shrinking and one to spare.
    Frames(16);
    EXPECT_FALSE(manager->HasTutorials());
}

TEST_F(TutorialTest, HighlightTargetsFlickerOnGameTimeAndAreRestored) {
    GameObject* highlighted = GameObject::Create("Plank");
    engine::Material* material = engine::Material::Create(nullptr);
    material->SetColor("_Color", engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    engine::MeshRenderer* renderer = highlighted->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    Tutorial* t = MakeTutorial("PickUp");
    t->highlightTargets = {highlighted};
    t->highlightStrength = 0.5f;
    Frames(1);
    manager->Queue(t);
    Frames(32);  // grown
    // The resting red is 0.2, so anything above 0.5 counts as lit. The colour is read from the
    // renderer's own material, because the highlight leaves the shared one unchanged.
    const auto lit = [&] { return renderer->GetMaterial()->GetColor("_Color").r > 0.5f; };
    EXPECT_FALSE(lit());
    // 0.3 s is 18 frames, and the 19th makes sure the first switch has happened.
    Frames(19);  // 0.3 s of game time
    EXPECT_TRUE(lit());
    EXPECT_FLOAT_EQ(0.2f, material->GetColor("_Color").r);  // the shared material is left alone
    TimeManager::SetMenuPause(true);
    Frames(60);
    EXPECT_TRUE(lit());  // no flicker while paused
    TimeManager::SetMenuPause(false);
    // Counts changes between one frame and the next. With a switch every 18 frames, 60 frames hold
    // 60 / 18 = 3.3 of them, hence at least 3 whatever the phase at the start.
    int flips = 0;
    bool was = lit();
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (lit() != was) ++flips;
        was = lit();
    }
    EXPECT_GE(flips, 3);
    // Unpaused time since it was grown is now 19 + 60 + 120 = 199 frames, past the 180 of 3 s. The
    // paused 60 do not count.
    Frames(2 * 60);  // past the 3 s of highlighting
    EXPECT_FALSE(lit());
    EXPECT_NEAR(0.2f, renderer->GetMaterial()->GetColor("_Color").r, 1e-6f);
}

TEST_F(TutorialTest, TheQueueShowsOneAtATimeAndAFinishedOneMovesTheWorldOn) {
    Tutorial* first = MakeTutorial("First");
    first->changeStateWhenDone = true;
    first->stateWhenDone = WorldState::State::PrePlay;
    Tutorial* second = MakeTutorial("Second", false);
    second->subtitleName = "TutorialGoal";
    manager->Queue(first);
    manager->Queue(second);
    // A tutorial queued while tutorials are off is dropped, not held back: if it were kept, the
    // queue would not be empty at the end of this test.
    manager->tutorialsEnabled = false;
    manager->Queue(MakeTutorial("Ignored"));
    manager->tutorialsEnabled = true;
    // Starts from a state other than PrePlay, so that reaching PrePlay can only come from the
    // first tutorial finishing.
    WorldState::SetState(WorldState::State::EarlyTutorial);
    // After 60 frames the first has been grown for about half its first second, well within its
    // life, so the second must not have loaded yet.
    Frames(60);
    EXPECT_TRUE(first->isActive);
    EXPECT_FALSE(second->isLoaded);
    // Cuts the remaining life short, so 17 frames are enough for the 15 of shrinking and for the
    // state change that follows.
    first->InstantKill();
    Frames(17);
    EXPECT_EQ(WorldState::State::PrePlay, WorldState::CurrentState);
    // The next one has no picture: no bubble, but its subtitle and voice, for its minimum life.
    Frames(2);
    EXPECT_TRUE(second->isActive);
    EXPECT_EQ(nullptr, Bubble(second));
    EXPECT_EQ("Guide Rir safely to his bed.", TopSubtitle());
    EXPECT_TRUE(voiceSource->IsPlaying());
    // 180 frames for the minimum life and 17 to finish, the same allowance as for a tutorial with
    // a bubble.
    Frames(3 * 60 + 17);
    EXPECT_FALSE(manager->HasTutorials());
}

TEST_F(TutorialTest, AnInstantKillWhileGrowingLetsItGrowThenShrink) {
    Tutorial* t = MakeTutorial("Move");
    manager->Queue(t);
    // Ten frames in, the bubble is about a third grown, so the kill arrives in the middle of
    // growing.
    Frames(10);
    t->InstantKill();
    // The limit of 40 frames ends the loop even if the tutorial never becomes active. About 21
    // more should do.
    for (int i = 0; i < 40 && !t->isActive; ++i) {
        EXPECT_GE(Scale(t), 0.0f);  // still growing
        Frames(1);
    }
    EXPECT_TRUE(t->isActive);
    EXPECT_FLOAT_EQ(1.0f, Scale(t));
    // Without the kill it would stay at full scale for 180 frames. Shrinking after two shows that
    // the kill was remembered while it grew.
    Frames(2);
    EXPECT_LT(Scale(t), 1.0f);  // shrinking at once
    Frames(16);
    EXPECT_FALSE(manager->HasTutorials());
}

TEST_F(TutorialTest, StopAndSkipAllEndsThePendingTutorials) {
    Tutorial* first = MakeTutorial("First");
    Tutorial* pending = MakeTutorial("Pending");
    pending->changeStateWhenDone = true;
    pending->stateWhenDone = WorldState::State::TutorialPause;
    manager->Queue(first);
    manager->Queue(pending);
    Frames(40);
    manager->StopAndSkipAll();
    EXPECT_FALSE(manager->HasTutorials());
    EXPECT_FALSE(voiceSource->IsPlaying());
    // Ten seconds is far more than the 3.75 s or so a tutorial needs to grow, live and shrink, so
    // a pending one that was still alive would have loaded and set TutorialPause by now.
    Frames(10 * 60);
    EXPECT_FALSE(pending->isLoaded);
    EXPECT_NE(WorldState::State::TutorialPause, WorldState::CurrentState);
}

TEST_F(TutorialTest, PicturesAndTextsFollowTheDevice) {
    Tutorial* t = MakeTutorial("Move");
    engine::Texture2D* padPicture = engine::Texture2D::Create(2, 2);
    t->controllerTexture = padPicture;
    engine::AudioClip padVoice;
    padVoice.SetSamples(std::vector<int16_t>(4410, 0), 1, 44100);
    t->controllerSoundClip = &padVoice;
    // Finds the picture on the child called "Model", so the name must match the one given to the
    // template in SetUp.
    const auto shownPicture = [&](Tutorial* shown) {
        engine::Transform* model = Bubble(shown)->GetTransform()->Find("Model");
        return model->GetGameObject()->GetComponent<engine::Renderer>()->GetMaterial()->GetTexture("_MainTex");
    };

    // A pad with the on-screen joystick on plays as touch.
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    ControllerHandler::useVirtualJoystick = true;
    manager->Queue(t);
    // 40 frames are past the growing and well inside the life, so picture, subtitle and voice can
    // all be read together.
    Frames(40);
    EXPECT_EQ(picture, shownPicture(t));
    EXPECT_EQ("Touch the floor to guide Deriz.", TopSubtitle());
    EXPECT_EQ(&voice, voiceSource->clip.Get());
    // Empties the queue, so the pad tutorial below is shown at once instead of waiting for this
    // one to end.
    manager->StopAndSkipAll();

    ControllerHandler::useVirtualJoystick = false;
    Tutorial* pad = MakeTutorial("Pad");
    pad->controllerTexture = padPicture;
    pad->controllerSoundClip = &padVoice;
    manager->Queue(pad);
    Frames(40);
    EXPECT_EQ(padPicture, shownPicture(pad));
    EXPECT_EQ("Move Deriz with the left stick.", TopSubtitle());
    EXPECT_EQ(&padVoice, voiceSource->clip.Get());
}

TEST_F(TutorialTest, AHiddenBubbleStillFollowsAndCounts) {
    Tutorial* t = MakeTutorial("Move");
    t->hideWhenInTheseStates = {SleepwalkerState::State::Falling};
    manager->Queue(t);
    Frames(32);
    SleepwalkerState::CurrentState = SleepwalkerState::State::Falling;
    target->GetTransform()->SetPosition(Vector3(-4.0f, 0.0f, 1.0f));
    Frames(2);
    engine::Renderer* model = Bubble(t)->GetComponentInChildren<engine::Renderer>(true);
    EXPECT_FALSE(model->Enabled());
    EXPECT_NEAR(-4.0f, Bubble(t)->GetTransform()->Position().x, 1e-4f);
    // With the 2 frames above this makes 202 since it was grown, enough for 180 of life and 15 of
    // shrinking. The life therefore runs on while the bubble is hidden.
    Frames(3 * 60 + 20);
    EXPECT_FALSE(manager->HasTutorials());
}

TEST_F(TutorialTest, TriggersAndLiftsQueueTutorials) {
    Tutorial* entered = MakeTutorial("Entered");
    Tutorial* ended = MakeTutorial("Ended");
    GameObject* trigger = GameObject::Create("Trigger");
    TutorialStateChanger* changer = trigger->AddComponent<TutorialStateChanger>();
    changer->tutorial = entered->GetGameObject();
    changer->onEnterDestroyTutorial = ended->GetGameObject();
    GameObject* rir = GameObject::Create("Rir");
    rir->tag = "Sleepwalker";
    // The handler is called directly, so no physics step is needed. Rir's tag must leave the queue
    // empty, and only the player's tag sets the trigger off.
    changer->OnTriggerEnter(rir->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(manager->HasTutorials());
    GameObject* deriz = GameObject::Create("Deriz");
    deriz->tag = "player";  // the tag is compared ignoring case
    changer->OnTriggerEnter(deriz->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(entered, manager->Peek());
    EXPECT_TRUE(ended->killTutorial);
    // The trigger works once: a frame after the player enters, its object is gone.
    Frames(1);
    EXPECT_EQ(nullptr, GameObject::Find("Trigger"));
    manager->StopAndSkipAll();

    GameObject* plank = GameObject::Create("Plank");
    Tutorial* lifted = MakeTutorial("Lifted");
    Tutorial* placed = MakeTutorial("Placed");
    TutorialLiftStateChanger* lift = plank->AddComponent<TutorialLiftStateChanger>();
    lift->onLiftSpawnTutorial = lifted->GetGameObject();
    lift->onPlaceSpawnTutorial = placed->GetGameObject();
    // Keeps the plank's component after the first placing, as the second round needs it.
    lift->destroyOnPlace = false;
    Frames(1);
    manager->SetEnabled(false);  // only the queue is looked at here
    // Each height is held for three frames, so queueing on every frame instead of on every change
    // would give three entries in a row. Two rounds must give lifted, placed, lifted, placed.
    for (int round = 0; round < 2; ++round) {
        plank->GetTransform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        Frames(3);
        plank->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
        Frames(3);
    }
    // Once per lift and once per placing, however long it rests.
    std::vector<Tutorial*> queued;
    while (manager->HasTutorials()) queued.push_back(manager->Dequeue());
    EXPECT_EQ((std::vector<Tutorial*>{lifted, placed, lifted, placed}), queued);
}

TEST_F(TutorialTest, TheLevelStartsItsPrePlay) {
    TutorialManager::StartPreplay();
    EXPECT_EQ(WorldState::State::PrePlay, WorldState::CurrentState);
    EXPECT_EQ(SleepwalkerState::State::Spawning, SleepwalkerState::CurrentState);
    EXPECT_EQ(manager, TutorialManager::Instance());
    GameObject::Create("Other")->AddComponent<SubtitleManager>();
    SubtitleManager::ShowTopSubtitle("x");
    Frames(1);
    // Several SubtitleManagers have now been added to one scene, which is reported as a warning in
    // the log.
    GameObject::Create("Third")->AddComponent<SubtitleManager>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Multiple Subtitle Managers in scene."));
}

}  // namespace
