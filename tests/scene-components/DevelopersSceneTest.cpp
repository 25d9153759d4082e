#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/rendering/Light.h"
#include "scene-components/bindings/EventResponse.h"
#include "SceneComponentsTest.h"

namespace {

using CorvaneCore::Utility::EventResponse;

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

}  // namespace
