#include "game/ui/cutscenes/CutsceneHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/rendering/frame/Camera.h"
#include "game/GameFixture.h"
#include "game/ui/UiFixture.h"
#include "game/ui/cutscenes/CutsceneAudio.h"

namespace {

constexpr const char* NOT_A_CUTSCENE = "isn't a level, loading screen nor a cutscene";

struct KeyFrame {
    engine::Vector3 position;
    float size;
    float timeToNext;
    std::vector<FadeType> types;
};

// A cutscene scene built by code: the main camera, the handler with its sound (volume 0.8) and its key frames as
// children, each with an inactive camera for its zoom. The scene is no level, so the director's "next" only warns,
// which is how the tests see that the cutscene ended.
class CutsceneTest : public uitest::UiTest {
protected:
    void Load(const std::vector<KeyFrame>& frames, const std::function<void(engine::Scene&)>& extras = nullptr) {
        source = std::make_shared<testsupport::CodeSceneSource>();
        source->scenes["Cutscene Test"] = [frames, extras](engine::Scene& s) {
            engine::GameObject* cam = testsupport::BuildObject(s, "Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>()->orthographic = true;
            engine::GameObject* root = testsupport::BuildObject(s, "Cutscene");
            root->AddComponent<engine::AudioSource>()->volume = 0.8f;
            for (size_t i = 0; i < frames.size(); ++i) {
                engine::GameObject* o = testsupport::BuildObject(s, "Frame " + std::to_string(i), root);
                o->GetTransform()->SetPosition(frames[i].position);
                o->AddComponent<engine::Camera>()->orthographicSize = frames[i].size;
                auto* part = o->AddComponent<ScenePart>();
                part->timeToNext = frames[i].timeToNext;
                part->types = frames[i].types;
            }
            root->AddComponent<CutsceneHandler>();
            if (extras) extras(s);
        };
        engine::Scenes::SetSource(source);
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Cutscene Test"));
        handler = engine::FindObjectOfType<CutsceneHandler>();
        camera = engine::Camera::Main();
    }
    bool Ended() const { return log.Count(NOT_A_CUTSCENE) > 0; }

    std::shared_ptr<testsupport::CodeSceneSource> source;
    CutsceneHandler* handler = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CutsceneTest, TheCameraFliesFromKeyFrameToKeyFrameAndTheNextSceneLoadsAtTheEnd) {
    using T = FadeType;
    Load({{{0, 0, 0}, 5, 2, {T::Movement}}, {{10, 0, 0}, 3, 3, {T::Movement}}, {{10, 0, 30}, 1, 9, {}}});
    EXPECT_FLOAT_EQ(camera->GetTransform()->Position().x, 0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    Frames(60);  // 1 s: halfway along the first segment
    EXPECT_NEAR(camera->GetTransform()->Position().x, 5, 0.2f);
    EXPECT_NEAR(camera->orthographicSize, 4, 0.05f);
    Frames(60);  // 2 s: at the second key frame
    EXPECT_NEAR(camera->GetTransform()->Position().x, 10, 0.2f);
    EXPECT_NEAR(camera->orthographicSize, 3, 0.05f);
    EXPECT_EQ(handler->targetInt, 2);
    Frames(60 * 3 - 2);
    EXPECT_FALSE(Ended());
    EXPECT_NEAR(camera->GetTransform()->Position().z, 30, 0.5f);
    Frames(3);
    EXPECT_EQ(log.Count(NOT_A_CUTSCENE), 1);
    Frames(10);
    EXPECT_EQ(log.Count(NOT_A_CUTSCENE), 1);  // asked once
}

TEST_F(CutsceneTest, SoundFadesFollowTheSegmentsAndASegmentWithoutTypesHoldsTheCamera) {
    using T = FadeType;
    Load({{{0, 0, 0}, 5, 2, {T::FadeSoundIn}}, {{4, 0, 0}, 5, 2, {T::FadeSoundOut}}, {{8, 0, 0}, 5, 1, {}}});
    engine::AudioSource* sound = handler->Audio();
    EXPECT_FLOAT_EQ(sound->volume, 0.0f);
    Frames(60);
    EXPECT_NEAR(sound->volume, 0.4f, 0.02f);
    Frames(60);
    EXPECT_NEAR(sound->volume, 0.8f, 0.02f);
    Frames(60);
    EXPECT_NEAR(sound->volume, 0.4f, 0.02f);
    EXPECT_FLOAT_EQ(camera->GetTransform()->Position().x, 0);  // nothing moved it
}

// A first tap shows the hint; a second tap while it shows skips; a tap after it faded only shows it again.
TEST_F(CutsceneTest, ASecondTapWhileTheHintShowsSkipsAndEscapeSkipsAtOnce) {
    using T = FadeType;
    const std::vector<KeyFrame> long_ = {{{0, 0, 0}, 5, 60, {T::Movement}}, {{1, 0, 0}, 5, 1, {}}};
    auto tap = [this] {
        engine::Input::QueueTouch(0, {100, 100}, true);
        Frames(1);
        engine::Input::QueueTouch(0, {100, 100}, false);
        Frames(1);
    };
    Load(long_);
    tap();
    EXPECT_FLOAT_EQ(handler->textAlpha, 1.0f);
    EXPECT_FALSE(Ended());
    Frames(60 * 2 + 30);  // held 2 s, then 0.2 s of fading: gone
    EXPECT_FLOAT_EQ(handler->textAlpha, 0.0f);
    tap();
    EXPECT_FALSE(Ended());
    Frames(30);
    tap();
    EXPECT_TRUE(Ended());

    log.Clear();
    Load(long_);
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(Ended());
    EXPECT_FLOAT_EQ(handler->textAlpha, 0.0f);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
}

TEST_F(CutsceneTest, ASoundTimedFromAKeyFrameWaitsForItsSegment) {
    using T = FadeType;
    CutsceneAudio* timed = nullptr;
    CutsceneAudio* lost = nullptr;
    Load({{{0, 0, 0}, 5, 1, {T::Movement}}, {{1, 0, 0}, 5, 5, {T::Movement}}, {{2, 0, 0}, 5, 1, {}}},
         [&](engine::Scene& s) {
             for (const char* name : {"Frame 1", "Nowhere"}) {
                 engine::GameObject* o = testsupport::BuildObject(s, std::string("Sound ") + name);
                 o->AddComponent<engine::AudioSource>()->volume = 0.5f;
                 auto* a = o->AddComponent<CutsceneAudio>();
                 a->startTimerelativeTo = name;
                 a->startTime = 0.5f;
                 a->endTime = 3.0f;
                 a->fadeinTime = 0.5f;
                 a->fadeoutTime = 0.5f;
                 (std::string(name) == "Frame 1" ? timed : lost) = a;
             }
         });
    Frames(60);  // the second segment (leaving "Frame 1") begins at 1 s
    EXPECT_FALSE(timed->audioStarted);
    Frames(40);  // 1 s + 0.5 s + a little: started and fading in
    EXPECT_TRUE(timed->audioStarted);
    EXPECT_GT(timed->Audio()->volume, 0.0f);
    Frames(60 * 3);  // past its end time and fade-out: silent and stopped
    EXPECT_FLOAT_EQ(timed->Audio()->volume, 0.0f);
    EXPECT_FALSE(timed->Audio()->IsPlaying());
    EXPECT_FALSE(lost->audioStarted);
}

// The first cutscene from its scene file: Rir asleep in his bed breathes with the "Sleepy" clip, stretched to one
// pass in 12.5 s.
class CutsceneFileTest : public gametest::SceneFileTest {};

TEST_F(CutsceneFileTest, RirAsleepInTheFirstCutsceneBreathesSlowly) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("CutScene01"));
    for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame();
    engine::GameObject* rir = engine::GameObject::Find("Sleeping Rir");
    ASSERT_NE(rir, nullptr);
    engine::Animation* breathing = rir->GetComponent<engine::Animation>();
    ASSERT_NE(breathing, nullptr);
    engine::AnimationState* sleepy = breathing->GetState("Sleepy");
    ASSERT_NE(sleepy, nullptr);
    EXPECT_TRUE(breathing->IsPlaying("Sleepy"));
    EXPECT_NEAR(sleepy->Length() / sleepy->speed, 12.5f, 1e-3f);
}

}  // namespace
