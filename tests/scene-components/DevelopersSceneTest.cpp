#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Projector.h"
#include "engine/rendering/Shader.h"
#include "scene-components/bindings/EventResponse.h"
#include "scene-components/identifiable/IdentifiableManager.h"
#include "scene-components/particles/ControlledParticleSystem.h"
#include "scene-components/particles/SpawnParticlesOnShape.h"
#include "scene-components/rendering/ControlledMeshRenderer.h"
#include "scene-components/rendering/ControlledProjector.h"
#include "scene-components/rendering/ShaderValue.h"
#include "SceneComponentsTest.h"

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
    ASSERT_EQ(records.size(), 3u);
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
        IdentifiableManager::Get<StateBehaviour>(static_cast<CorvaneCore::Identifiable::Identifier>(id))->SetState(reader);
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
