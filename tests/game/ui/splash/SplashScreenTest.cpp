/*
 * Runs a SplashScreen on simulated frames and checks each way it can end: a skip input, the clip's
 * own end, its length counted on real time, or a preparation that fails. The fixture offers an
 * empty "Load" scene, builds the splash with or without a player, and keeps the continuation the
 * splash hands to its hook. Tests queue input, step frames, then read the hook count or the active
 * scene. With a hook set, the scene changes only once the kept continuation is called.
 */
#include "game/ui/splash/SplashScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "game/ui/UiFixture.h"

using engine::GamepadButton;
using engine::KeyCode;

namespace {

// A decoder whose source stays pending, optionally failing after some polls.
class PendingDecoder : public engine::VideoDecoder {
public:
    explicit PendingDecoder(int failAfter) : failAfter_(failAfter) {}
    engine::VideoOpenState Open(const engine::VideoSourceRequest&, engine::VideoInfo&, std::string&) override {
        return engine::VideoOpenState::Pending;
    }
    engine::VideoOpenState Poll(engine::VideoInfo&, std::string& error) override {
        // A negative limit short-circuits the test, so such a decoder stays pending for good. With
        // a limit of 3, polls 0, 1 and 2 answer Pending and the fourth one fails.
        if (failAfter_ >= 0 && polls_++ >= failAfter_) {
            error = "broken stream";
            return engine::VideoOpenState::Failed;
        }
        return engine::VideoOpenState::Pending;
    }

private:
    int failAfter_;
    int polls_ = 0;
};

class SplashScreenTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        source = std::make_shared<testsupport::CodeSceneSource>();
        source->scenes["Load"] = [](engine::Scene&) {};
        engine::Scenes::SetSource(source);
        MakeHub();
        clip = std::make_unique<engine::VideoClip>();
        clip->length = 5.0;
        clip->frameRate = 30.0;
    }
    void TearDown() override {
        clip.reset();
        UiTest::TearDown();
    }

    // The splash with a player of the 5 s clip (or without a player), handing its completion to a hook that
    // counts and keeps the continuation.
    SplashScreen* MakeSplash(bool withPlayer, bool withHook = true) {
        auto* object = engine::GameObject::Create("Splash");
        if (withPlayer) {
            player = object->AddComponent<engine::VideoPlayer>();
            // No test calls Play, so starting the clip is left to the splash itself.
            player->playOnAwake = false;
            player->clip = clip.get();
        }
        auto* splash = object->AddComponent<SplashScreen>();
        // The pointer is still null when no player was ever made, which is what the test without a
        // player relies on. It is not cleared here, so that case has to be the first call in its
        // test.
        splash->videoPlayer = player;
        if (withHook) {
            splash->OnComplete = [this](std::function<void()> next) {
                ++hookCalls;
                continuation = std::move(next);
            };
        }
        return splash;
    }

    std::string ActiveScene() { return std::string(engine::Scenes::Active()->Name()); }

    std::shared_ptr<testsupport::CodeSceneSource> source;
    std::unique_ptr<engine::VideoClip> clip;
    engine::VideoPlayer* player = nullptr;
    int hookCalls = 0;
    std::function<void()> continuation;
};

TEST_F(SplashScreenTest, SkipInputsCompleteAtOnce) {
    struct Case {
        const char* name;
        std::function<void()> input;
    };
    const Case cases[] = {
        {"Space held", [] { engine::Input::QueueKey(KeyCode::Space, true); }},
        {"Escape held", [] { engine::Input::QueueKey(KeyCode::Escape, true); }},
        {"hub Pause from the pad", [] { engine::Gamepad::QueueButton(GamepadButton::Start, true); }},
        {"hub Pause from its key binding", [] { engine::Input::QueueKey(KeyCode::P, true); }},
        {"hub Back from the pad", [] { engine::Gamepad::QueueButton(GamepadButton::East, true); }},
    };
    // One connection serves every case; the pad cases need a device before their button is queued.
    engine::Gamepad::QueueConnect("Pad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hookCalls = 0;
        SplashScreen* splash = MakeSplash(true);
        // Ten frames are about 0.17 s, far from the clip's 5 s, so a later completion can only
        // come from the input.
        Frames(10);
        EXPECT_EQ(0, hookCalls);
        c.input();
        Frames(1);
        EXPECT_EQ(1, hookCalls);
        EXPECT_TRUE(splash->Completed());
        EXPECT_FALSE(player->IsPlaying());  // stopped before the hand-over
        EXPECT_FALSE(splash->Enabled());
        // A key or button still held would skip the next case's splash straight away.
        engine::Input::QueueReleaseAll();
        Frames(2);
        engine::Object::Destroy(splash->GetGameObject());
        Frames(1);
    }
}

TEST_F(SplashScreenTest, TheClipLengthPassedOnRealTimeCompletesOnceEvenWhenTheClipStalls) {
    // The player runs on game time and the game is paused, so the clip never reaches its end.
    SplashScreen* splash = MakeSplash(true);
    player->timeReference = engine::VideoTimeReference::GameTime;
    engine::Time::SetTimeScale(0.0f);
    Frames(1);
    ASSERT_TRUE(splash->waitTime.has_value());
    EXPECT_NEAR(5.0f - 1.0f / 60.0f, *splash->waitTime, 1e-5f);  // counted down from the first frame on
    // With the first frame this makes 298 frames, or 4.97 s, just short of the clip length. The
    // four after it reach 302 frames, or 5.03 s, and pass it.
    Frames(297);
    EXPECT_EQ(0, hookCalls);
    Frames(4);
    EXPECT_EQ(1, hookCalls);
    EXPECT_FALSE(player->IsPlaying());
    // The time scale is global, so it is put back before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SplashScreenTest, ClipEndAndTimerTogetherCompleteOnce) {
    MakeSplash(true);
    // 400 frames are 6.67 s, beyond both the clip's end and the timer, so a second completion
    // would show in the count.
    Frames(400);
    EXPECT_EQ(1, hookCalls);
    // Nothing loads until the holder calls the continuation; a second call does nothing more.
    EXPECT_EQ(nullptr, engine::Scenes::GetByName("Load"));
    engine::Input::QueueKey(KeyCode::Space, true);
    Frames(2);
    EXPECT_EQ(1, hookCalls);
    continuation();
    continuation();
    Frames(1);
    EXPECT_EQ("Load", ActiveScene());
}

TEST_F(SplashScreenTest, AHookSetAfterCompletionIsNeverRead) {
    SplashScreen* splash = MakeSplash(true);
    engine::Input::QueueKey(KeyCode::Space, true);
    Frames(1);
    ASSERT_EQ(1, hookCalls);
    int lateCalls = 0;
    // The continuation was handed out before this hook existed; calling it must go straight to the
    // scene and not back through OnComplete.
    splash->OnComplete = [&](std::function<void()>) { ++lateCalls; };
    continuation();
    Frames(1);
    EXPECT_EQ(0, lateCalls);
    EXPECT_EQ("Load", ActiveScene());
}

TEST_F(SplashScreenTest, WithoutAHookSpaceInTheFirstFrameOpensTheLoadingScene) {
    MakeSplash(true, false);
    engine::Input::QueueKey(KeyCode::Space, true);
    Frames(1);
    EXPECT_EQ("Load", ActiveScene());
}

TEST_F(SplashScreenTest, WithoutAPlayerOnlyASkipEndsTheSplash) {
    MakeSplash(false);
    // Ten seconds, twice the clip length: with no player there is no timer to run out.
    Frames(600);
    EXPECT_EQ(0, hookCalls);
    engine::Input::QueueKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(1, hookCalls);
}

TEST_F(SplashScreenTest, APreparationThatFailsCompletesOnTheNextFrameAndOneThatNeverEndsWaits) {
    engine::VideoDecoder::SetFactory([] { return std::make_unique<PendingDecoder>(3); });
    MakeSplash(true);
    Frames(3);
    EXPECT_EQ(0, hookCalls);
    Frames(4);
    EXPECT_EQ(1, hookCalls);

    // The 600 frames below outlast the 5 s clip, which shows that the length timer does not end a
    // splash whose clip is still preparing.
    engine::VideoDecoder::SetFactory([] { return std::make_unique<PendingDecoder>(-1); });
    hookCalls = 0;
    engine::Object::Destroy(engine::GameObject::Find("Splash"));
    Frames(1);
    MakeSplash(true);
    Frames(600);
    EXPECT_EQ(0, hookCalls);
    engine::Input::QueueKey(KeyCode::Space, true);
    Frames(1);
    EXPECT_EQ(1, hookCalls);
}

}  // namespace
