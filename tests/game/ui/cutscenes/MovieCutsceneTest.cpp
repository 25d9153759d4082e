/*
 * Checks how a movie cutscene ends: by the clip's end, by a timer on real time, or by a skip, and
 * that just the skip adds achievement progress. Load builds a small scene around a clip from Clip,
 * which either has a length alone or carries real encoded bytes from SplashBytes. The tests then
 * run frames, send input and read two counters: Ends, which counts the director's warnings in the
 * log, and SkipProgress, which sums what the recorder caught. The hint text, the background and
 * the cursor are checked along the way.
 */
#include "game/ui/cutscenes/CutsceneMoviePlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Cursor.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "engine/video/VideoClip.h"
#include "game/flow/AchievementFixture.h"
#include "game/flow/director/TimeManager.h"
#include "game/ui/UiFixture.h"

namespace {

// Part of the warning that the director logs when it is asked for the next scene from a scene it
// doesn't know. Ends counts it, so a changed wording there makes the cutscenes here seem never to
// end.
constexpr const char* NOT_A_CUTSCENE = "isn't a level, loading screen nor a cutscene";

// Reads the splash clip and keeps its first `keep` bytes. The default SIZE_MAX is never below the
// file's size, so it keeps the whole file. With 0 the vector is empty but the pointer is not null,
// so Clip still takes the path through the decoder.
std::shared_ptr<const std::vector<uint8_t>> SplashBytes(size_t keep = SIZE_MAX) {
    std::ifstream file(std::string(ULORRA_SOURCE_ASSETS) + "/resources/Video/SplashScreen.webm", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (keep < bytes.size()) bytes.resize(keep);
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

// A movie cutscene scene built by code: the main camera, the background and the player's object with its audio
// source, video player and CutsceneMoviePlayer. The scene is no level, so the director's "next" only warns, which
// is how the tests see that the cutscene ended.
class MovieCutsceneTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeHub();
        recorder = achievementtest::InstallRecorder();
        // The hints come from our string table, in English.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
        // The 1 replaces an LC_ALL that is already set, so the expected English hint doesn't
        // depend on the machine's locale.
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    void TearDown() override {
        UiTest::TearDown();
        // The resource root and the environment outlive the fixture, so they are put back for the
        // tests that run later in this process.
        engine::Resources::SetRoot(previousRoot);
        unsetenv("LC_ALL");
    }

    // A clip without pictures of `seconds` (runs for its length), or our splash clip's bytes through FFmpeg.
    engine::VideoClip* Clip(double seconds, std::shared_ptr<const std::vector<uint8_t>> bytes = nullptr) {
        // The length is set in both cases: a clip without bytes has nothing else to run by, and
        // for a broken clip it still bounds the cutscene.
        auto clip = std::make_unique<engine::VideoClip>();
        clip->name = "Movie";
        clip->length = seconds;
        if (bytes) {
            engine::FfmpegVideoDecoder::Install();
            clip->SetEncodedBytes(std::move(bytes));
        }
        // Taken before the move, which leaves `clip` empty. The runtime owns the clip from here
        // on, and callers get a plain pointer that they must not delete.
        engine::VideoClip* raw = clip.get();
        engine::Runtime::Get().Own(std::move(clip));
        return raw;
    }
    void Load(engine::VideoClip* clip) {
        source = std::make_shared<testsupport::CodeSceneSource>();
        // The source keeps this function after Load has returned, so the clip pointer is captured
        // by value. A null clip builds no VideoPlayer and leaves the movie's videoPlayer null.
        source->scenes["Movie Test"] = [clip](engine::Scene& s) {
            engine::GameObject* cam = testsupport::BuildObject(s, "Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
            engine::GameObject* bg = testsupport::BuildObject(s, "Background");
            auto* renderer = bg->AddComponent<engine::MeshRenderer>();
            engine::GameObject* o = testsupport::BuildObject(s, "Movie");
            o->AddComponent<engine::AudioSource>()->playOnAwake = false;
            engine::VideoPlayer* video = nullptr;
            if (clip) {
                video = o->AddComponent<engine::VideoPlayer>();
                video->playOnAwake = false;
                video->clip = clip;
            }
            auto* movie = o->AddComponent<CutsceneMoviePlayer>();
            movie->videoPlayer = video;
            movie->bgRenderer = renderer;
        };
        engine::Scenes::SetSource(source);
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Movie Test"));
        // These pointers belong to the scene just loaded; a test that calls Load again gets new
        // ones.
        movie = engine::FindObjectOfType<CutsceneMoviePlayer>();
        background = engine::GameObject::Find("Background");
    }
    int Ends() const { return log.Count(NOT_A_CUTSCENE); }
    // Adds up the increments recorded for NoTimeToExplain and ignores other achievements. It is
    // exactly 0 when there were none, which is why tests can compare it with EXPECT_EQ.
    float SkipProgress() const {
        float sum = 0;
        for (auto [type, amount] : recorder->increments)
            if (type == AchievementType::NoTimeToExplain) sum += amount;
        return sum;
    }
    // Takes two frames, one with the finger down and one with it up. Tests that time the gap
    // between taps must count both.
    void Tap() {
        engine::Input::QueueTouch(0, engine::Vector2(100, 100), true);
        Frames(1);
        engine::Input::QueueTouch(0, engine::Vector2(100, 100), false);
        Frames(1);
    }

    std::string previousRoot;
    std::shared_ptr<testsupport::CodeSceneSource> source;
    achievementtest::RecordingAchievements* recorder = nullptr;
    CutsceneMoviePlayer* movie = nullptr;
    engine::GameObject* background = nullptr;
};

TEST_F(MovieCutsceneTest, OurClipEndsTheCutsceneAtItsEndOnceWithoutProgress) {
    Load(Clip(2.0, SplashBytes()));
    Frames(2);
    EXPECT_TRUE(background->ActiveSelf());  // from the end of the first playing frame
    ASSERT_TRUE(movie->WaitTime());
    EXPECT_NEAR(*movie->WaitTime(), 2.0f, 0.1f);
    // With the 2 frames above this makes 102, or 1.7 s of the 2 s clip. The next 40 bring it to
    // 142 frames, about 2.4 s, which is past the end.
    Frames(100);  // 1.7 s
    EXPECT_EQ(Ends(), 0);
    Frames(40);
    EXPECT_EQ(Ends(), 1);
    Frames(30);
    EXPECT_EQ(Ends(), 1);  // the clip's end and the timer in the same stretch ask once
    EXPECT_EQ(SkipProgress(), 0.0f);
}

TEST_F(MovieCutsceneTest, ATruncatedClipEndsTheCutsceneWithoutProgressNotACrash) {
    const size_t whole = SplashBytes()->size();
    // Nothing at all, the first 200 bytes, and a third of the file, so that the data breaks off at
    // different depths.
    for (size_t keep : {size_t{0}, size_t{200}, whole / 3}) {
        // Ends counts over the whole log, so without this the second size would already see 2.
        log.Clear();
        Load(Clip(2.0, SplashBytes(keep)));
        // 150 frames are 2.5 s, past the 2 s length given to the clip.
        Frames(150);
        EXPECT_EQ(Ends(), 1) << keep;
        EXPECT_EQ(SkipProgress(), 0.0f) << keep;
    }
}

TEST_F(MovieCutsceneTest, ASkipByEscapeOrPadPauseEndsAtOnceAndCountsTowardNoTimeToExplain) {
    Load(Clip(30.0));
    Frames(5);
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(Ends(), 1);
    // One skip is worth 20. The same sum after more frames with Escape held shows that the skip
    // was not counted again.
    EXPECT_FLOAT_EQ(SkipProgress(), 20.0f);
    Frames(5);  // Escape still held: the cutscene has ended already
    EXPECT_EQ(Ends(), 1);
    EXPECT_FLOAT_EQ(SkipProgress(), 20.0f);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
}

TEST_F(MovieCutsceneTest, TwoQuickTapsSkipTwoSlowOnesOnlyShowTheHint) {
    Load(Clip(30.0));
    Frames(5);
    Tap();
    EXPECT_FLOAT_EQ(movie->TextAlpha(), 1.0f);  // the first tap never skips
    // From press to press: 2 frames of Tap and these 16 make 18 frames, or 0.3 s, too slow for a
    // skip. Below, 2 and 7 make 9 frames, or 0.15 s, which is quick enough. The slow second tap
    // thus serves as the first of the pair that skips.
    Frames(16);                                 // 0.3 s after it
    Tap();
    EXPECT_EQ(Ends(), 0);
    Frames(7);  // 0.15 s
    Tap();
    EXPECT_EQ(Ends(), 1);
    EXPECT_FLOAT_EQ(SkipProgress(), 20.0f);
}

TEST_F(MovieCutsceneTest, TheTimerEndsALongClipOnRealTimeEvenWhileTheClockStandsStill) {
    Load(Clip(30.0));
    // Stops the game clock, so a timer that ran on game time would never get to the end of the
    // clip.
    TimeManager::SetTutorialPause(true);
    // 1790 frames are just short of 30 s (1800 frames); the 20 that follow go past it.
    Frames(60 * 30 - 10);
    EXPECT_EQ(Ends(), 0);
    Frames(20);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(SkipProgress(), 0.0f);
}

TEST_F(MovieCutsceneTest, WithoutAClipOnlyASkipEndsItAndTheHintFollowsTheControlMode) {
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    Load(nullptr);
    Frames(1);
    EXPECT_EQ(movie->SkipText(), "Press Start to skip");
    // 10 s without a clip: there is no length to wait for, so no timer may end the cutscene.
    Frames(600);
    EXPECT_EQ(Ends(), 0);
    EXPECT_FALSE(background->ActiveSelf());  // nothing plays, so the background stays hidden
    ControllerHandler::Pause = true;
    movie->Update();
    ControllerHandler::Pause = false;
    EXPECT_EQ(Ends(), 1);
    EXPECT_FLOAT_EQ(SkipProgress(), 20.0f);
}

TEST_F(MovieCutsceneTest, TheCursorComesBackOnlyWhenItWasVisible) {
    // Both starting states are needed: with the visible one alone, code that simply shows the
    // cursor on destruction would pass too.
    for (bool visible : {true, false}) {
        engine::Cursor::SetVisible(visible);
        Load(Clip(30.0));
        Frames(1);
        EXPECT_FALSE(engine::Cursor::Visible());
        engine::Object::Destroy(movie->GetGameObject());
        Frames(1);
        EXPECT_EQ(engine::Cursor::Visible(), visible);
    }
}

}  // namespace
