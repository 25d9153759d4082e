/*
 * Tests the level's sound parts with a camera above the origin and speakers placed in or out of
 * its view. SoundHandler2D keeps its containers in a static list that outlives a handler, so the
 * fixture clears it before and after each test. Fades, clips and music are followed by stepping
 * frames at 60 a second and comparing volume, pitch or the objects still there.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/rendering/frame/Camera.h"
#include "game/GameFixture.h"
#include "game/flow/director/TimeManager.h"
#include "game/level/audio/AudioHolder.h"
#include "game/level/audio/AudioSourceTransition.h"
#include "game/level/audio/SoundHandler2D.h"
#include "game/level/audio/WorldMusicPlayer.h"

namespace {

using engine::Vector3;

class LevelAudio : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SoundHandler2D::audioContainers.clear();
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        // The camera looks straight down from 10 units up, so a speaker at the origin is on screen
        // and one at x 40 is not.
        camera->GetTransform()->SetPositionAndRotation({0, 10, 0}, engine::Quaternion::Euler(90, 0, 0));
        auto* cam = camera->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
    }
    void TearDown() override {
        SoundHandler2D::audioContainers.clear();
        GameTest::TearDown();
    }
    // The name goes on the root, since "Lamp", "Door" and "Portal" are faded differently, while
    // the source sits on a child. Only the child is moved, so the root stays at the origin and the
    // fade has to follow the speaker's own position.
    engine::AudioSource* Sound(const std::string& root, const Vector3& at) {
        engine::GameObject* top = engine::GameObject::Create(root);
        engine::GameObject* o = engine::GameObject::Create("Speaker");
        o->GetTransform()->SetParent(top->GetTransform(), false);
        o->GetTransform()->SetPosition(at);
        auto* source = o->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->volume = 0.8f;
        return source;
    }
};

TEST_F(LevelAudio, SoundsFadeWithWhatIsOnScreen) {
    engine::AudioSource* seen = Sound("Lamp", {0, 0, 0});
    engine::AudioSource* unseen = Sound("Lamp", {40, 0, 0});
    engine::AudioSource* door = Sound("Door", {40, 0, 0});
    engine::AudioSource* portal = Sound("Portal", {0, 0, 0});
    engine::GameObject::Create("Sounds")->AddComponent<SoundHandler2D>();
    Frames(1);
    EXPECT_FLOAT_EQ(door->volume, 0.8f);  // never faded
    Frames(40);                           // in view: full within half a second
    EXPECT_FLOAT_EQ(seen->volume, 0.8f);
    EXPECT_FLOAT_EQ(unseen->volume, 0.0f);
    portal->GetTransform()->SetPosition({40, 0, 0});
    Frames(90);
    EXPECT_NEAR(portal->volume, 0.3f * 0.8f, 1e-4f);  // a reduced sound keeps 30 %
    SoundHandler2D::SetAudioVolume(portal, 0.5f);     // takes effect when the fade level next moves
    // The new base of 0.5 would give 0.3 * 0.5 = 0.15, but the fade level is resting at 0.3, so
    // the volume is still 0.3 * 0.8 = 0.24. Once the portal is back in view the level rises to 1
    // and the new base shows as 0.5.
    EXPECT_NEAR(portal->volume, 0.24f, 1e-4f);
    portal->GetTransform()->SetPosition({0, 0, 0});
    Frames(60);
    EXPECT_FLOAT_EQ(portal->volume, 0.5f);
}

// Every level has its handler: a new level's handler drops the sources of the levels before, which are gone.
TEST_F(LevelAudio, EachLevelsHandlerForgetsTheSourcesOfTheLevelsBefore) {
    engine::AudioSource* old = Sound("Lamp", {0, 0, 0});
    engine::GameObject::Create("Sounds")->AddComponent<SoundHandler2D>();
    Frames(1);
    ASSERT_EQ(SoundHandler2D::audioContainers.size(), 1u);
    // Destroys from the root so that the whole "Lamp" goes, not just its speaker.
    engine::Object::Destroy(old->GetTransform()->Root()->GetGameObject());
    Frames(1);
    engine::AudioSource* now = Sound("Lamp", {0, 0, 0});
    engine::GameObject::Create("Sounds")->AddComponent<SoundHandler2D>();
    Frames(1);
    // Still one entry and not two: the container of the destroyed source was dropped when the new
    // handler started.
    ASSERT_EQ(SoundHandler2D::audioContainers.size(), 1u);
    EXPECT_EQ(SoundHandler2D::audioContainers.front().audioSource.Get(), now);
}

TEST_F(LevelAudio, ACrossFadeReversedHalfWayGoesBackFromWhereItIs) {
    engine::GameObject* o = engine::GameObject::Create("Mixer");
    auto* a = o->AddComponent<engine::AudioSource>();
    auto* b = o->AddComponent<engine::AudioSource>();
    auto* fade = o->AddComponent<AudioSourceTransition>();
    fade->origin = a;
    fade->destination = b;
    // Only the way back is set to 2 s; the way out keeps its default of 1 s, so the two directions
    // can be told apart.
    fade->transitionToOriginDuration = 2.0f;
    fade->TransitionToDestination();
    Frames(30);  // half a second of the 1 s fade
    EXPECT_NEAR(b->volume, 0.5f, 0.02f);
    EXPECT_NEAR(a->volume, 0.5f, 0.02f);
    fade->TransitionToOrigin();
    // Half a second of a 2 s fade moves the volume by 0.25, from 0.5 to 0.25. A fade that
    // restarted from the end would be at 0.75.
    Frames(30);  // back at the origin's slower pace: a quarter of the way
    EXPECT_NEAR(b->volume, 0.25f, 0.02f);
    // The last 0.25 takes another half second, or 30 frames, so 70 leave plenty to spare.
    Frames(70);
    EXPECT_FLOAT_EQ(a->volume, 1.0f);
    EXPECT_FALSE(fade->Enabled());  // done
}

TEST_F(LevelAudio, AOneShotOutlivesItsSceneUntilItsClipHasPlayed) {
    engine::GameObject* o = engine::GameObject::Create("Menu");
    auto* holder = o->AddComponent<AudioHolder>();
    Frames(1);
    // The clip lasts 0.5 s, or 30 frames: the object must still be there after 10 and be gone
    // after 50.
    holder->PlayClipOnce(testsupport::OwnedClip(0.5f));
    engine::GameObject* shot = engine::GameObject::Find("OneShot");
    ASSERT_NE(shot, nullptr);
    // Being in the persistent scene is what lets the sound go on when the menu's own scene is
    // unloaded.
    EXPECT_EQ(shot->GetScene(), engine::Scenes::Persistent());
    Frames(10);
    EXPECT_NE(engine::GameObject::Find("OneShot"), nullptr);
    Frames(40);
    EXPECT_EQ(engine::GameObject::Find("OneShot"), nullptr);
}

TEST_F(LevelAudio, TheMusicSetsThePitchUnderFastForwardAndSwitchesItsDangerLayer) {
    engine::AudioSource* lamp = Sound("Lamp", {0, 0, 0});
    lamp->clip = testsupport::OwnedClip(2.0f);
    engine::GameObject* music = engine::GameObject::Create("WorldMusic");
    music->AddComponent<engine::AudioSource>();
    auto* player = music->AddComponent<WorldMusicPlayer>();
    player->mainMusic = testsupport::OwnedClip(30.0f);
    player->dangerVolume = 0.7f;
    WorldState::CurrentState = WorldState::State::Playing;
    // One frame at normal speed first, so that fast forward arrives as a change. Each switch below
    // is likewise given one frame to be noticed.
    Frames(1);
    TimeManager::SetFastForward(true);
    Frames(1);
    EXPECT_FLOAT_EQ(lamp->pitch, TimeManager::FAST_FORWARD_PITCH);
    TimeManager::SetFastForward(false);
    Frames(1);
    EXPECT_FLOAT_EQ(lamp->pitch, 1.0f);
    WorldState::CurrentSubState = WorldState::SubState::OnTheWayToDestruction;
    Frames(1);
    EXPECT_TRUE(player->playingDanger);
    WorldState::CurrentSubState = WorldState::SubState::None;
    Frames(1);
    EXPECT_FALSE(player->playingDanger);
}

}  // namespace
