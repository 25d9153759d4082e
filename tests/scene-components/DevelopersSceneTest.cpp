#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/mixer/AudioMixer.h"
#include "engine/mixer/AudioMixerSnapshot.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/Projector.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "scene-components/audio/AudioManager.h"
#include "scene-components/bindings/EventResponse.h"
#include "scene-components/identifiable/ControlledAnimator.h"
#include "scene-components/identifiable/ControlledAudioSource.h"
#include "scene-components/identifiable/ControlledTransform.h"
#include "scene-components/identifiable/IdentifiableManager.h"
#include "scene-components/interpolation/AxisRotateInterpolatable.h"
#include "scene-components/interpolation/MoveInterpolatable.h"
#include "scene-components/navigation/ManualNavMeshAgent.h"
#include "scene-components/navigation/WalkToDestination.h"
#include "scene-components/particles/ControlledParticleSystem.h"
#include "scene-components/particles/SpawnParticlesOnShape.h"
#include "scene-components/physics/ControlledCollider.h"
#include "scene-components/rendering/ControlledMeshRenderer.h"
#include "scene-components/rendering/ControlledProjector.h"
#include "scene-components/rendering/ShaderValue.h"

namespace {

using CorvaneCore::Identifiable::ControlledMeshRenderer;
using CorvaneCore::Identifiable::ControlledParticleSystem;
using CorvaneCore::Identifiable::ControlledProjector;
using CorvaneCore::Identifiable::StateBehaviour;
using CorvaneCore::LegacyManagers::IdentifiableManager;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using CorvaneCore::Utility::EventResponse;
using engine::GameObject;
using Bytes = std::vector<uint8_t>;

// The developers' scene from the game's own assets, played headless: each binding fires once, in its order.
class DevelopersSceneTest : public sctest::SceneComponentsTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("scene-components-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::EngineConfig config;
        config.dataDir = dir.string();
        ASSERT_TRUE(engine::StartEngine(config));
        RegisterTypes();
    }
    void TearDown() override {
        engine::StopEngine();
        SceneComponentsTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(DevelopersSceneTest, EachBindingFiresOnceInItsOrder) {
    engine::Scenes::Load("Test Level - Scene Components");
    Frames(1);
    ASSERT_NE(engine::GameObject::Find("Trigger Box"), nullptr);

    auto* leftLamp = engine::GameObject::Find("Left Lamp")->GetComponent<engine::Light>();
    auto* rightLamp = engine::GameObject::Find("Right Lamp")->GetComponent<engine::Light>();
    auto* bell = engine::GameObject::Find("Bell")->GetComponent<engine::AudioSource>();
    struct Fired {
        std::string what;
        float at;
        bool ringing;
    };
    std::vector<Fired> fired;
    for (const char* name : {"Trigger Box", "Bell", "Right Lamp"}) {
        auto* response = engine::GameObject::Find(name)->GetComponent<EventResponse>();
        ASSERT_NE(response, nullptr) << name;
        // Listeners run after the response's own entries.
        response->response.AddListener([&fired, name, bell] {
            fired.push_back({name, engine::Time::Now(), bell->IsPlaying()});
        });
    }
    EXPECT_FALSE(leftLamp->Enabled());
    EXPECT_FALSE(rightLamp->Enabled());

    Frames(4 * 60);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].what, "Trigger Box");
    EXPECT_EQ(fired[1].what, "Bell");
    EXPECT_FALSE(fired[0].ringing);
    EXPECT_TRUE(fired[1].ringing);
    EXPECT_EQ(fired[2].what, "Right Lamp");
    // The ball falls through the box within a second; the bell rings as its Ring state starts after a second of
    // Hang; the clip starts 2.5 s into the sequence.
    EXPECT_LT(fired[0].at, 1.0f);
    EXPECT_NEAR(fired[1].at, 1.0f, 0.05f);
    EXPECT_NEAR(fired[2].at, 2.5f, 0.05f);

    EXPECT_TRUE(leftLamp->Enabled());
    EXPECT_TRUE(rightLamp->Enabled());
    EXPECT_TRUE(engine::GameObject::Find("Left Lamp/Bulb")->ActiveSelf());
    EXPECT_TRUE(engine::GameObject::Find("Right Lamp/Bulb")->ActiveSelf());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(DevelopersSceneTest, TheFrontRowMovesTurnsWavesAndCyclesClipsAndRestoresFromOneRecord) {
    using namespace CorvaneCore::Identifiable;
    using namespace CorvaneCore::Interpolation;
    engine::Scenes::Load("Test Level - Scene Components");
    Frames(1);
    auto* platform = engine::GameObject::Find("Platform")->GetComponent<MoveInterpolatable>();
    auto* door = engine::GameObject::Find("Door")->GetComponent<AxisRotateInterpolatable>();
    auto* figure = engine::GameObject::Find("Figure")->GetComponent<ControlledAnimator>();
    auto* speaker = engine::GameObject::Find("Speaker")->GetComponent<ControlledAudioSource>();
    ASSERT_TRUE(platform && door && figure && speaker);
    std::vector<std::string> played;
    figure->AddOnAnimatorStateChanged(ControlledAnimator::StateChangedHandler::Callable([&](int, int, int now) {
        if (now == engine::Animator::StringToHash("Wave")) played.push_back(speaker->ClipName());
    }));

    // Two seconds in, the platform has ridden out and the door stands open a quarter turn.
    Frames(2 * 60);
    EXPECT_NEAR(platform->T(), 1.0f, 0.02f);
    const engine::Vector3 at = platform->GetTransform()->Position();
    EXPECT_NEAR(at.x, -1.6f, 0.05f);
    EXPECT_NEAR(at.y, 0.9f, 0.05f);
    EXPECT_NEAR(door->T(), 1.0f, 0.02f);
    EXPECT_NEAR((door->GetTransform()->Rotation() * engine::Vector3(1, 0, 0)).z, -1.0f, 0.02f);

    // The figure waves twice in five seconds, and the speaker plays its clips in turn.
    Frames(3 * 60);
    EXPECT_EQ(played, (std::vector<std::string>{"Click1", "Click2"}));
    EXPECT_EQ(speaker->maxVolume, 0.8f);

    // One record of the whole front row, read back after everything has moved on, puts it all back.
    CorvaneCore::State::ByteBufferWriter writer;
    std::vector<CorvaneCore::Identifiable::StateBehaviour*> parts{
        engine::GameObject::Find("Platform")->GetComponent<ControlledTransform>(),
        platform,
        engine::GameObject::Find("Door")->GetComponent<ControlledTransform>(),
        door,
        figure,
        speaker};
    for (auto* part : parts) part->GetState(writer);
    const float platformT = platform->T();
    const float doorT = door->T();
    const engine::Quaternion doorTurn = door->GetTransform()->Rotation();
    Frames(90);
    ASSERT_NE(platform->T(), platformT);
    CorvaneCore::State::ByteBufferReader reader(writer.Take());
    for (auto* part : parts) part->SetState(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FLOAT_EQ(platform->T(), platformT);
    EXPECT_FLOAT_EQ(door->T(), doorT);
    EXPECT_NEAR(engine::Quaternion::Dot(door->GetTransform()->Rotation(), doorTurn), 1.0f, 1e-4f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

// The yard: the walker goes round both blocks to its destination (moved by its controlled transform), muffling the
// music as it crosses the trigger between them; the camera runs its tint all along.
TEST_F(DevelopersSceneTest, TheFigureWalksRoundTheBlocksAndMufflesTheMusic) {
    engine::Scenes::Load("Test Level - Scene Components");
    Frames(1);
    engine::GameObject* figure = engine::GameObject::Find("Walker");
    ASSERT_NE(figure, nullptr);
    auto* walk = figure->GetComponent<CorvaneCore::WalkToDestination>();
    auto* mixer = engine::Resources::Load<engine::AudioMixer>("Mixers/SceneComponentsMixer");
    ASSERT_NE(mixer, nullptr);
    engine::AudioMixerSnapshot* muffled = mixer->FindSnapshot("Muffled");

    engine::Camera* camera = engine::Camera::Main();
    const auto lists = camera->GetCommandBuffers(engine::CameraEvent::BeforeImageEffects);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->name, "Dusk");

    using CorvaneCore::LegacyManagers::AudioManager;
    // The blocks' footprints: A at x -1.4..-0.6, z 3..5.5; B at x 0.6..1.4, z 1.5..4.
    bool inBlock = false;
    float muffledFrom = -1.0f;
    float crossedAt = -1.0f;
    for (int i = 0; i < 20 * 60 && !walk->Arrived(); ++i) {
        Frames(1);
        const engine::Vector3 p = figure->GetTransform()->Position();
        inBlock = inBlock || (p.x > -1.4f && p.x < -0.6f && p.z > 3.0f) ||
                  (p.x > 0.6f && p.x < 1.4f && p.z > 1.5f && p.z < 4.0f);
        if (crossedAt < 0.0f && p.x > -0.2f) crossedAt = engine::Time::Now();
        if (muffledFrom < 0.0f && AudioManager::GetTransitionProgressTowards(muffled) > 0.0f)
            muffledFrom = engine::Time::Now();
    }
    ASSERT_TRUE(walk->Arrived());
    EXPECT_FALSE(inBlock);
    const engine::Vector3 end = figure->GetTransform()->Position();
    EXPECT_NEAR(end.x, 2.5f, 0.25f);
    EXPECT_NEAR(end.z, 2.25f, 0.25f);
    // It walked through its controlled transform, which moved its body along and keeps the pose in its record.
    auto* moved = IdentifiableManager::Get<CorvaneCore::Identifiable::ControlledTransform>(402);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(figure->GetComponent<CorvaneCore::ManualNavMeshAgent>()->controlledTransform.Get(), moved);
    EXPECT_EQ(moved->Rigidbody()->Position(), end);
    ByteBufferWriter writer;
    moved->GetState(writer);
    moved->WarpPosition({-2.5f, 0, 4.75f});
    ByteBufferReader reader(writer.Take());
    moved->SetState(reader);
    EXPECT_EQ(figure->GetTransform()->Position(), end);
    // The move starts as the figure reaches the trigger, and lasts a second and a half.
    ASSERT_GT(muffledFrom, 0.0f);
    EXPECT_NEAR(muffledFrom, crossedAt, 0.3f);
    Frames(2 * 60);
    EXPECT_TRUE(AudioManager::IsInSnapshot(muffled));
    float muffle = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("Muffle", muffle));
    EXPECT_EQ(muffle, 1.0f);

    // The trigger's wrapper is registered under its identifier; the tint still runs.
    auto* wrapper =
        CorvaneCore::LegacyManagers::IdentifiableManager::Get<CorvaneCore::Identifiable::ControlledCollider>(401);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetColliderState(), CorvaneCore::Identifiable::ColliderState::EnabledTrigger);
    EXPECT_EQ(camera->CommandBufferCount(), 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

// The shape emitters start from their clips' events and lay out their shapes again and again. A record of every
// registered state behaviour, taken as a capture would take it and read back after changes, puts the sparks (with
// their particles), the stone's material and the shadow's projection back as they were.
TEST_F(DevelopersSceneTest, ItsShapesRunAndItsRecordsBringItBack) {
    engine::Scenes::Load("Test Level - Scene Components");
    Frames(90);
    for (const char* name : {"Dust Line", "Dust Rectangle", "Dust Circle", "Dust Cone"}) {
        GameObject* dust = GameObject::Find(name);
        ASSERT_NE(dust, nullptr) << name;
        EXPECT_GT(dust->GetComponent<engine::ParticleSystem>()->ParticleCount(), 10) << name;
        EXPECT_TRUE(dust->GetComponent<CorvaneCore::Particles::SpawnParticlesOnShape>()->loopRoutine.IsRunning());
    }

    auto* sparks = IdentifiableManager::Get<ControlledParticleSystem>(701);
    auto* stone = IdentifiableManager::Get<ControlledMeshRenderer>(702);
    auto* shadow = IdentifiableManager::Get<ControlledProjector>(703);
    ASSERT_TRUE(sparks && stone && shadow);
    std::map<int, Bytes> records;
    for (const auto& behaviour : IdentifiableManager::StateBehaviours()) {
        if (!behaviour) continue;
        ByteBufferWriter writer;
        behaviour->GetState(writer);
        records[behaviour->Identifier()] = writer.Take();
    }
    // The scene's other state behaviours (the front row, the yard) are recorded and read back with these.
    for (int id : {701, 702, 703}) ASSERT_EQ(records.count(id), 1u) << id;
    engine::ParticleSystem* system = sparks->particleSystem.Get();
    const int live = system->ParticleCount();
    ASSERT_GT(live, 10);
    const engine::Vector3 first = system->Particles()[0].position;
    const engine::Color brass = stone->meshRenderer->GetMaterial()->GetColor();

    sparks->Stop();
    sparks->Clear();
    {
        ByteBufferWriter writer;
        writer.WriteByte(1);
        CorvaneCore::Rendering::ShaderValue(engine::Shader::PropertyToID("_Color"), engine::Color(0.2f, 0.4f, 1, 1))
            .Write(writer);
        ByteBufferReader reader(writer.Take());
        stone->Material()->SetState(reader);
    }
    EXPECT_EQ(stone->meshRenderer->GetMaterial()->GetColor(), engine::Color(0.2f, 0.4f, 1, 1));
    shadow->projector->orthographicSize = 2.0f;
    shadow->SetControlledEnabled(false);

    for (auto& [id, bytes] : records) {
        ByteBufferReader reader(bytes);
        IdentifiableManager::Get<StateBehaviour>(static_cast<CorvaneCore::Identifiable::Identifier>(id))
            ->SetState(reader);
        EXPECT_TRUE(reader.AtEnd()) << id;
    }
    EXPECT_EQ(sparks->PlayState(), CorvaneCore::Utility::PlayState::Playing);
    ASSERT_EQ(system->ParticleCount(), live);
    EXPECT_EQ(system->Particles()[0].position, first);
    EXPECT_EQ(stone->meshRenderer->GetMaterial()->GetColor(), brass);
    EXPECT_FLOAT_EQ(shadow->projector->orthographicSize, 0.45f);
    EXPECT_TRUE(shadow->ControlledEnabled());
    Frames(30);
    EXPECT_GT(system->ParticleCount(), 10) << "the fountain goes on";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
