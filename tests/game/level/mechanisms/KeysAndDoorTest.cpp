#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/flow/FlowFixture.h"
#include "game/level/mechanisms/DoorOpener.h"
#include "game/level/mechanisms/Key.h"

namespace {

using engine::Vector3;
using walkertest::TRIGGER_LAYER;
using walkertest::WalkerLevel;

// A level of the director's table played by the sleepwalker: keys on his way and the exit door at its end.
class KeysAndDoor : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::Physics::IgnoreLayerCollision(EntityMovement::WATER_LAYER, TRIGGER_LAYER);
        level.map = {">.......", "........"};
        level.extras = [this](WalkerLevel& l, engine::Scene& s) {
            for (int column : {2, 4}) {
                engine::GameObject* key =
                    l.Box(s, "Key", l.Cell(column, 0) + Vector3(0, 0.5f, 0), {0.6f, 1, 0.6f}, true, TRIGGER_LAYER);
                engine::GameObject* container = testsupport::BuildObject(s, "Container", key);
                testsupport::BuildObject(s, "Shadow", container)->AddComponent<engine::MeshRenderer>();
                testsupport::BuildObject(s, "Model", container)->AddComponent<engine::MeshRenderer>();
                key->AddComponent<Key>();
            }
            engine::GameObject* door =
                l.Box(s, "Door", l.Cell(6, 0) + Vector3(0, 0.5f, 0), {0.8f, 1, 0.8f}, true, TRIGGER_LAYER);
            door->AddComponent<engine::AudioSource>()->playOnAwake = false;
            engine::GameObject* model = testsupport::BuildObject(s, "Model", door);
            model->AddComponent<engine::MeshRenderer>();
            testsupport::BuildObject(s, "Model-closed", door)->AddComponent<engine::MeshRenderer>();
            l.Box(s, "Solid", {0, 0.1f, 0}, {1, 1.2f, 1}, false, walkertest::SOLID_LAYER, "SolidObject", door);
            opener = door->AddComponent<DoorOpener>();
            opener->PlayAnimation.Subscribe(
                engine::Delegate<engine::Object*, const PlayDoorAnimationEventArgs&>::Callable(
                    [this](engine::Object*, const PlayDoorAnimationEventArgs&) { ++openings; }));
        };
        source->scenes["W1 04 - Wall intro"] = [this](engine::Scene& s) {
            BuildLevel(s);
            level.Build(s);
        };
    }
    // As the HUD's counter does, once the keys have been made (each key clears the event at its creation).
    void ListenToKeys() {
        Key::KeyCountChanged.Subscribe(engine::Delegate<engine::Object*, const KeyPickupEventArgs&>::Callable(
            [this](engine::Object*, const KeyPickupEventArgs& a) { counts.push_back(a.KeysLeft); }));
    }
    void TearDown() override {
        FlowTest::TearDown();
        engine::Physics::ResetSettings();
        Key::keys.clear();
    }
    // Loads the level through the director, then lets the sleepwalker walk from `startAt` seconds on.
    void Play(int world, float startAt) {
        SceneManager* director = SceneManager::Instance();
        director->LoadLevel(world, 3);
        ASSERT_TRUE(RunUntilScene("W1 04 - Wall intro"));
        ListenToKeys();
        const float loaded = engine::Time::Now();
        while (engine::Time::Now() < loaded + startAt) Frames(1);
        WorldState::CurrentState = WorldState::State::Playing;
        for (int i = 0; i < 60 * 10 && WorldState::CurrentState == WorldState::State::Playing; ++i) Frames(1);
    }
    bool SolidShut() {
        return engine::GameObject::Find("Door")->GetTransform()->Find("Solid")->GetGameObject()->ActiveSelf();
    }

    WalkerLevel level;
    DoorOpener* opener = nullptr;
    int openings = 0;
    std::vector<int> counts;
};

TEST_F(KeysAndDoor, OutsideTheHardWorldsKeysGoAndTheDoorIsOpen) {
    Play(0, 0.0f);
    EXPECT_EQ(Key::KeysLeft(), 0);
    EXPECT_TRUE(counts.empty());  // the counter hears nothing
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::Outro);
    EXPECT_EQ(openings, 1);
    EXPECT_TRUE(SceneManager::Instance()->CurrentLevel()->IsComplete());
}

TEST_F(KeysAndDoor, InAHardLevelTheDoorOpensOnceEveryKeyIsCollected) {
    Play(2, 5.0f);  // the keys fall in after 4 s
    EXPECT_EQ(counts, (std::vector<int>{1, 0}));
    EXPECT_FALSE(SolidShut());
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::Outro);
    EXPECT_EQ(openings, 1);
    EXPECT_TRUE(SceneManager::Instance()->GetLevel(2, 3)->IsComplete());
    // A respawn brings back the collected keys, and the door is shut until they are collected again.
    SleepwalkerState::SetState(SleepwalkerState::State::Spawning);
    EXPECT_EQ(Key::KeysLeft(), 2);
    EXPECT_TRUE(SolidShut());
    EXPECT_EQ(counts.size(), 2u);  // falling in again raises no count
}

// Woken on the way (a dog, the rails), he may walk on into the door: the lost level stays lost.
TEST_F(KeysAndDoor, TheDoorIsNoWayOutOfALevelBeingLost) {
    SceneManager::Instance()->LoadLevel(0, 3);
    ASSERT_TRUE(RunUntilScene("W1 04 - Wall intro"));
    level.rir->GetComponent<EntityMovement>()->movesWhenLosing = true;
    WorldState::CurrentState = WorldState::State::Losing;
    for (int i = 0; i < 60 * 6; ++i) Frames(1);
    EXPECT_GT(level.rir->GetTransform()->Position().x, 5.5f);  // he walked into the door's cell
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::Losing);
    EXPECT_EQ(openings, 0);
    EXPECT_FALSE(SceneManager::Instance()->CurrentLevel()->IsComplete());
}

TEST_F(KeysAndDoor, AHiddenKeyCannotBeCollectedAndTheShutDoorTurnsHimAway) {
    // He sets off at once: he passes both keys before they have fallen in and meets the shut door.
    SceneManager::Instance()->LoadLevel(2, 3);
    ASSERT_TRUE(RunUntilScene("W1 04 - Wall intro"));
    ListenToKeys();
    WorldState::CurrentState = WorldState::State::Playing;
    EXPECT_EQ(Key::KeysLeft(), 2);
    EXPECT_TRUE(SolidShut());
    engine::GameObject* rir = level.rir;
    for (int i = 0; i < 60 * 3; ++i) Frames(1);
    EXPECT_TRUE(counts.empty());
    EXPECT_NE(WorldState::CurrentState, WorldState::State::Outro);
    EXPECT_EQ(rir->GetComponent<EntityMovement>()->MoveDirection(), Vector3(0, 0, -1));  // turned at the door
}

// Once the opening sound has ended, the door puts the bed music on while he is in its trigger and the lullaby
// loops there: its passes join with no gap, and staying in the trigger does not start it over.
TEST_F(KeysAndDoor, TheBedMusicLoopsOnTheDoorOnceItsOpeningSoundHasEnded) {
    const auto clip = [](const char* name, float length) {
        auto made = std::make_unique<engine::AudioClip>();
        made->name = name;
        made->length = length;
        engine::AudioClip* raw = made.get();
        engine::Runtime::Get().Own(std::move(made));
        return raw;
    };
    engine::AudioClip* opening = clip("DoorOpen", 0.3f);
    engine::AudioClip* lullaby = clip("BedMusic", 1.0f);
    SceneManager::Instance()->LoadLevel(0, 3);
    ASSERT_TRUE(RunUntilScene("W1 04 - Wall intro"));
    engine::AudioSource* sound = opener->GetGameObject()->GetComponent<engine::AudioSource>();
    sound->clip = opening;
    opener->bedMusic = lullaby;
    WorldState::CurrentState = WorldState::State::Playing;
    for (int i = 0; i < 60 * 10 && WorldState::CurrentState == WorldState::State::Playing; ++i) Frames(1);
    ASSERT_EQ(WorldState::CurrentState, WorldState::State::Outro);
    // The collider tagged as his that meets the door's trigger: his feeler.
    engine::Collider* rir =
        level.rir->GetTransform()->Find("Feeler")->GetGameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(rir, nullptr);
    for (int i = 0; i < 60 && sound->IsPlaying(); ++i) Frames(1);
    opener->OnTriggerStay(rir);
    EXPECT_EQ(sound->clip.Get(), lullaby);
    EXPECT_TRUE(sound->loop);
    // Two and a half passes: at no frame's end has the lullaby stopped (a restart would come only after a stop).
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        ASSERT_TRUE(sound->IsPlaying()) << "frame " << i;
        opener->OnTriggerStay(rir);
    }
}

// The lullaby the level door plays is made to loop: its last moments sound as its first do (no fade to silence
// before the next pass) and its end runs into its start without a jump.
TEST_F(KeysAndDoor, TheLevelDoorsLullabyJoinsItsPasses) {
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
    engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());  // the template and clip loaders
    // The template names the project's layers.
    ASSERT_TRUE(engine::ProjectSettings::Load(std::string(ULORRA_ASSETS_DIR) + "/project.yaml"));
    struct Restore {
        std::string root;
        ~Restore() {
            engine::Resources::SetRoot(root);
            engine::ProjectSettings::Reset();
        }
    } restore{previousRoot};
    engine::GameObject* door = engine::Resources::Load<engine::GameObject>("Level/ExitDoor");
    ASSERT_NE(door, nullptr);
    const DoorOpener* template_ = door->GetComponent<DoorOpener>();
    ASSERT_NE(template_, nullptr);
    const engine::AudioClip* music = template_->bedMusic.Get();
    ASSERT_NE(music, nullptr);
    // Music is kept encoded and decoded as it plays: read it whole the same way.
    std::vector<int16_t> samples = music->Samples();
    if (samples.empty() && music->IsStreamed()) {
        std::string error;
        std::unique_ptr<engine::AudioStream> stream = engine::AudioStream::Open(music->EncodedBytes(), error);
        ASSERT_NE(stream, nullptr) << error;
        std::vector<int16_t> piece(4096 * 2);
        for (int n; (n = stream->Read(piece.data(), 4096)) > 0;)
            samples.insert(samples.end(), piece.begin(), piece.begin() + n * stream->Channels());
    }
    const int channels = music->channels;
    ASSERT_GT(samples.size(), static_cast<size_t>(music->frequency * channels * 2));
    const auto rms = [&](size_t from, size_t count) {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        return std::sqrt(sum / static_cast<double>(count));
    };
    const size_t second = static_cast<size_t>(music->frequency * channels);
    const double whole = rms(0, samples.size());
    EXPECT_GT(rms(samples.size() - second, second), whole * 0.25) << "the last second fades out";
    EXPECT_GT(rms(0, second), whole * 0.25);
    const int last = samples[samples.size() - static_cast<size_t>(channels)];
    EXPECT_LT(std::abs(last - samples[0]), 2500) << "the end jumps to the start";
}

}  // namespace
