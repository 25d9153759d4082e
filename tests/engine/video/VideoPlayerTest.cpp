/*
 * Checks the video player's clock, notifications, looping, load limit and clip records with an
 * engine step fixed at 0.25 s, so results can be stated to the exact frame. MakePlayer attaches
 * handlers that write events into one shared list, with the engine's frame number in front, and
 * tests compare that list after running some frames. Two table tests call SetUp and TearDown for
 * each row to start again at frame 0, while the load limit test keeps one runtime and replaces the
 * decoder factory. Settings that outlive a runtime, such as the resource root and the factory, are
 * put back at the end.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoTypes.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Object;
using engine::Time;
using engine::VideoClip;
using engine::VideoPlayer;
using engine::VideoSource;
using engine::VideoTimeReference;

namespace {

// A stream that opens after `opensAfter` polls (never when negative) and shows its first picture `pictureAfter`
// frames after that (never when negative).
class SlowStreamDecoder : public engine::VideoDecoder {
public:
    // Both numbers are thresholds that have to be passed, not reached: with opensAfter 2 the third
    // poll opens the stream, and with pictureAfter 2 the third ShowFrame brings the picture.
    SlowStreamDecoder(int opensAfter, int pictureAfter) : opensAfter_(opensAfter), pictureAfter_(pictureAfter) {}
    engine::VideoOpenState Open(const engine::VideoSourceRequest&, engine::VideoInfo&, std::string&) override {
        return engine::VideoOpenState::Pending;
    }
    engine::VideoOpenState Poll(engine::VideoInfo& info, std::string&) override {
        // The negative check comes first, so a stream that never opens does not count its polls.
        // The info is filled in only on the poll that reports Ready.
        if (opensAfter_ < 0 || polls_++ < opensAfter_) return engine::VideoOpenState::Pending;
        // A minute is far longer than the 10 s the test runs, so the stream cannot reach its end
        // and stop playing for that reason.
        info.length = 60.0;
        info.frameRate = 4.0;
        info.width = 8;
        info.height = 8;
        return engine::VideoOpenState::Ready;
    }
    bool ShowFrame(double, engine::Texture2D&, std::string&) override {
        // Success here means no failure, not that there is something to see; HasPicture answers
        // that separately, which lets a stream be open and still have no picture.
        ++shown_;
        return true;
    }
    bool HasPicture() const override { return pictureAfter_ >= 0 && shown_ > pictureAfter_; }

private:
    int opensAfter_, pictureAfter_;
    int polls_ = 0, shown_ = 0;
};

// Frames of a quarter second, so clip lengths come out in whole frames without rounding.
class VideoPlayerTest : public testsupport::EngineTest {
protected:
    // Creates its own runtime in place of the base class's SetUp, because the step length is an
    // option given at creation. The table tests call this again for their rows, so it must work
    // repeatedly within one test.
    void SetUp() override {
        engine::RuntimeOptions options;
        options.frameSeconds = 0.25;
        engine::Runtime::Create(options);
    }
    void TearDown() override {
        testsupport::EngineTest::TearDown();
        // The streaming assets path is set on Application, not on the runtime, so it is reset
        // separately after the runtime's teardown.
        engine::Application::Reset();
    }

    VideoClip* MakeClip(double length) {
        auto clip = std::make_unique<VideoClip>();
        clip->name = "Splash";
        clip->length = length;
        // At 4 pictures a second and steps of 0.25 s, one engine frame at normal speed advances
        // the clip by one picture.
        clip->frameRate = 4.0;
        clip->width = 64;
        clip->height = 32;
        // The pointer is taken before the move empties clip. The runtime owns the clip from then
        // on, so the result is valid only as long as that runtime and must not be deleted by the
        // test.
        VideoClip* raw = clip.get();
        engine::Runtime::Get().Own(std::move(clip));
        return raw;
    }

    // A player that records its notifications as "prepared", "started", "end", "error:<text>", "frame<n>".
    VideoPlayer* MakePlayer() {
        auto* player = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
        // Off so that nothing starts by itself on the first frame; tests call Prepare or Play when
        // they are ready.
        player->playOnAwake = false;
        player->prepareCompleted +=
            engine::Delegate<VideoPlayer*>::Callable([this](VideoPlayer*) { Note("prepared"); });
        player->started += engine::Delegate<VideoPlayer*>::Callable([this](VideoPlayer*) { Note("started"); });
        player->loopPointReached += engine::Delegate<VideoPlayer*>::Callable([this](VideoPlayer*) { Note("end"); });
        player->errorReceived += engine::Delegate<VideoPlayer*, const std::string&>::Callable(
            [this](VideoPlayer*, const std::string& message) { Note("error:" + message); });
        player->frameReady += engine::Delegate<VideoPlayer*, int64_t>::Callable(
            [this](VideoPlayer*, int64_t frame) { Note("frame" + std::to_string(frame)); });
        return player;
    }

    // The number is the engine frame, not the picture: "2 frame0" means that picture 0 was
    // reported during engine frame 2. Notes made before the first step and during it both carry 0,
    // since the count goes up after a step.
    void Note(std::string what) { notes.push_back(std::to_string(Time::FrameCount()) + " " + what); }

    std::vector<std::string> notes;
};

TEST_F(VideoPlayerTest, PlaysForItsLengthOnItsClock) {
    struct Case {
        VideoTimeReference clock;
        float timeScale;
        int endFrame;  // the frame whose step reports the end; -1: never within 20 frames
    };
    const Case cases[] = {
        {VideoTimeReference::RealTime, 1.0f, 3},  // 1 s = 4 frames of 0.25 s (frames count from 0)
        {VideoTimeReference::RealTime, 0.0f, 3},  // a paused game does not hold the video back
        {VideoTimeReference::GameTime, 0.5f, 7},
        {VideoTimeReference::GameTime, 0.0f, -1},
    };
    for (const auto& c : cases) {
        // Puts both settings into one number for the failure message: a clock whose value is 1
        // with a scale of 0.5 reads 10.5.
        SCOPED_TRACE(static_cast<int>(c.clock) * 10 + c.timeScale);
        // A new runtime per row brings the frame count back to 0, which the expected "0 prepared"
        // and the end frames depend on. The time scale is set after this so that it applies to the
        // new runtime.
        SetUp();
        notes.clear();
        Time::SetTimeScale(c.timeScale);
        VideoPlayer* player = MakePlayer();
        player->clip = MakeClip(1.0);
        player->timeReference = c.clock;
        player->Prepare();
        EXPECT_TRUE(player->IsPrepared()) << "a clip is ready at once";
        player->Play();
        EXPECT_TRUE(player->IsPlaying());
        // Both notes are there before any frame has run: a clip is prepared and started inside the
        // calls. Play does not report "prepared" a second time.
        EXPECT_EQ(notes, (std::vector<std::string>{"0 prepared", "0 started"}));
        EXPECT_DOUBLE_EQ(player->Length(), 1.0);
        EXPECT_EQ(player->FrameCount(), 4u);

        int ended = -1;
        for (int f = 0; f < 20 && ended < 0; ++f) {
            // At a time scale of 0.5 a step adds 0.125 s of game time, so 1 s takes 8 steps and
            // the end falls in the step with index 7. At scale 0 the time stands still and the
            // loop runs out with ended at -1.
            Frames(1);
            if (!notes.empty() && notes.back().ends_with(" end")) ended = f;
        }
        EXPECT_EQ(ended, c.endFrame);
        if (c.endFrame >= 0) {
            EXPECT_FALSE(player->IsPlaying());
            EXPECT_DOUBLE_EQ(player->Time(), 1.0);
            // The time stops at the full length, where 1.0 s x 4 would give picture 4; the frame
            // is held at the last one, 3, as pictures count from 0.
            EXPECT_EQ(player->Frame(), 3);
            Frames(3);
            EXPECT_EQ(notes.back(), std::to_string(c.endFrame) + " end") << "the end is reported once";
        }
        TearDown();
    }
}

TEST_F(VideoPlayerTest, UnplayableSourcesReportAnErrorAfterTheCall) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("video-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "clips");
    // The media files hold plain text, so the length and frame rate can come only from the .yaml
    // file of the same name beside them. That is why intro.mp4 plays and bare.mp4 does not.
    std::ofstream(root / "clips" / "intro.mp4") << "not decoded";
    std::ofstream(root / "clips" / "intro.mp4.yaml") << "length: 0.5\nframeRate: 2\n";
    std::ofstream(root / "clips" / "bare.mp4") << "no descriptor";
    std::ofstream(root / "clips" / "broken.mp4") << "x";
    std::ofstream(root / "clips" / "broken.mp4.yaml") << "length: -3\n";
    // Lies beside the root and really exists, so the escaping address has to be refused for where
    // it leads, not for a missing file. That address goes up, back into the root by name and up
    // again, so comparing its text with the folder's name would not be enough.
    std::ofstream(root.parent_path() / "outside.mp4") << "x";

    struct Case {
        const char* name;
        VideoSource source;
        std::string url;
        bool withClip;
        double clipLength;
        const char* error;  // null: it plays
    };
    const Case cases[] = {
        {"no clip", VideoSource::VideoClip, "", false, 0, "has no clip"},
        {"clip without length", VideoSource::VideoClip, "", true, 0.0, "without a length"},
        {"no address", VideoSource::Url, "", false, 0, "has no address"},
        {"remote address", VideoSource::Url, "https://example.com/news/clip.mp4", false, 0, "cannot be reached"},
        {"escaping the folder", VideoSource::Url, "../" + fs::path(root).filename().string() + "/../outside.mp4", false,
         0, "not under the streaming assets folder"},
        {"missing file", VideoSource::Url, "clips/none.mp4", false, 0, "is not a file"},
        {"file without descriptor", VideoSource::Url, "clips/bare.mp4", false, 0, "no descriptor"},
        {"bad descriptor", VideoSource::Url, "file://" + (root / "clips" / "broken.mp4").string(), false, 0,
         "must be above 0"},
        {"file with descriptor", VideoSource::Url, "clips/intro.mp4", false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Has to follow SetUp in every row, because the TearDown of the row before reset
        // Application. Relative addresses are looked up under this path.
        engine::Application::SetStreamingAssetsPath(root.string());
        notes.clear();
        log.Clear();
        VideoPlayer* player = MakePlayer();
        player->source = c.source;
        player->url = c.url;
        if (c.withClip) player->clip = MakeClip(c.clipLength);
        player->Play();
        if (c.error) {
            EXPECT_FALSE(player->IsPrepared());
            // Play only records the failure and the next frame delivers it, so a caller can still
            // attach a handler after Play.
            EXPECT_TRUE(notes.empty()) << "nothing is reported inside the call";
            Frames(1);
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_NE(notes[0].find("0 error:Video player on 'Screen'"), std::string::npos) << notes[0];
            EXPECT_NE(notes[0].find(c.error), std::string::npos) << notes[0];
            EXPECT_TRUE(log.Contains(c.error));
            EXPECT_FALSE(player->IsPlaying());
            Frames(2);
            EXPECT_EQ(notes.size(), 1u) << "reported once";
        } else {
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_DOUBLE_EQ(player->Length(), 0.5);
            // The descriptor's 0.5 s is two steps of 0.25 s, in engine frames 0 and 1, so the end
            // is noted in frame 1.
            Frames(2);
            EXPECT_EQ(notes.back(), "1 end");
        }
        TearDown();
    }
    fs::remove_all(root);
    fs::remove(root.parent_path() / "outside.mp4");
}

TEST_F(VideoPlayerTest, LoopPauseStopAndFrames) {
    VideoPlayer* player = MakePlayer();
    player->clip = MakeClip(0.5);  // 2 frames at 4 fps
    player->isLooping = true;
    player->sendFrameReadyEvents = true;

    // Preparing shows the first picture while paused.
    player->Prepare();
    // The picture does not exist yet after Prepare; it is made during the next frame's step.
    EXPECT_EQ(player->Texture(), nullptr);
    Frames(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"0 prepared", "0 frame0"}));
    ASSERT_NE(player->Texture(), nullptr);
    EXPECT_EQ(player->Texture()->width, 64);
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);

    notes.clear();
    player->Play();
    // Engine frame 1 reaches 0.25 s and picture 1. Frame 2 reaches 0.5 s, which reports the end
    // and wraps to picture 0 in the same step, the end first. Frames 3 and 4 repeat this.
    // "started" carries 1 because one frame had already run.
    Frames(4);  // 1 s: two loops of 0.5 s
    EXPECT_EQ(notes, (std::vector<std::string>{"1 started", "1 frame1", "2 end", "2 frame0", "3 frame1", "4 end",
                                               "4 frame0"}));
    EXPECT_TRUE(player->IsPlaying()) << "a looping clip keeps playing";

    notes.clear();
    // Moves the clip to 0.25 s before the pause, so the held time differs from 0 and a pause that
    // rewound the clip would be noticed.
    Frames(1);
    player->Pause();
    double held = player->Time();
    Frames(3);
    EXPECT_DOUBLE_EQ(player->Time(), held);
    EXPECT_TRUE(player->IsPaused());

    // A Ref turns false once its object is destroyed, so it can be tested after Stop where a plain
    // pointer would dangle.
    engine::Ref<engine::Texture2D> picture = player->Texture();
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
    EXPECT_FALSE(picture) << "the picture is released";

    // From the end of a finished clip, Play starts over.
    player->isLooping = false;
    notes.clear();
    player->Play();
    Frames(2);
    // The two steps cover the 0.5 s, so the end falls in the second. The frame count has moved on
    // by one since that step, hence the minus 1.
    EXPECT_EQ(notes.back(), std::to_string(Time::FrameCount() - 1) + " end");
    player->Play();
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, HandlersMayDestroyThePlayer) {
    VideoPlayer* player = MakePlayer();
    // One step long, so the end comes in the first frame and the second frame runs with the player
    // already gone.
    player->clip = MakeClip(0.25);
    // Added after MakePlayer's own handler for the same event, which notes "end". The player is
    // destroyed while it is still inside its own notification, so it must not touch its members
    // once the handlers return.
    player->loopPointReached +=
        engine::Delegate<VideoPlayer*>::Callable([](VideoPlayer* p) { Object::DestroyImmediate(p->GetGameObject()); });
    engine::Ref<VideoPlayer> ref(player);
    player->Play();
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(notes.back(), "0 end");
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsAtTheFirstFrameOnceThereIsASource) {
    // Built directly instead of with MakePlayer, which would turn playOnAwake off. This one gets
    // no source at all, so it shows that waiting for one is not an error.
    auto* quiet = GameObject::Create("Quiet")->AddComponent<VideoPlayer>();
    auto* player = GameObject::Create("Auto")->AddComponent<VideoPlayer>();
    player->clip = MakeClip(2.0);  // set after creation, as code does
    EXPECT_FALSE(player->IsPlaying());
    Frames(1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(quiet->IsPrepared());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Video player")) << "a player with no source waits quietly";
}

TEST_F(VideoPlayerTest, ClipsLoadAsDataRecords) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("video-records-" + std::to_string(::getpid()));
    fs::create_directories(root / "Videos");
    std::ofstream(root / "Videos" / "Splash.yaml") << "type: VideoClip\nlength: 5.5\nframeRate: 25\nwidth: 1920\n"
                                                      "height: 1080\n";
    // The record names its type as text, so the types have to be registered before Load can create
    // the clip.
    engine::RegisterEngineTypes(engine::TypeRegistry::Get());
    engine::RegisterVideoTypes(engine::TypeRegistry::Get());
    std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    // The cache outlives a change of root, so it is cleared on both sides of the test: a record
    // from another root must not answer this Load, and this one must not answer a later test.
    engine::Resources::ClearCache();

    VideoClip* clip = engine::Resources::Load<VideoClip>("Videos/Splash");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Splash");
    EXPECT_DOUBLE_EQ(clip->length, 5.5);
    // 5.5 s x 25 is 137.5, and the half picture is dropped.
    EXPECT_EQ(clip->FrameCount(), 137u);
    EXPECT_EQ(clip->width, 1920);

    engine::Resources::ClearCache();
    engine::Resources::SetRoot(previousRoot);
    fs::remove_all(root);
}

TEST_F(VideoPlayerTest, ASourceThatGivesNoPictureInItsLoadTimeFails) {
    struct Case {
        const char* name;
        int opensAfter, pictureAfter;
        float loadTimeout;
        bool fails;
    };
    // Frames are 0.25 s: a limit of 2 s is 8 frames.
    const Case cases[] = {
        {"never opens", -1, -1, 2.0f, true},
        {"opens, never a picture", 2, -1, 2.0f, true},
        {"opens, its picture too late", 2, 10, 2.0f, true},
        {"opens, its picture in time", 2, 2, 2.0f, false},
        {"no limit", -1, -1, 0.0f, false},
    };
    // With pictureAfter 2 the three polls and three shown frames fit into the 8 frames of the
    // limit. With 10 the eleven shown frames alone exceed it, even though the stream opened in
    // time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        // The row is captured by copy, so the factory does not depend on the loop variable. It has
        // to be set before Play, which is when the player needs a decoder.
        engine::VideoDecoder::SetFactory(
            [c] { return std::make_unique<SlowStreamDecoder>(c.opensAfter, c.pictureAfter); });
        VideoPlayer* player = MakePlayer();
        player->source = VideoSource::Url;
        player->url = "http://127.0.0.1:9/slow.webm";
        player->loadTimeout = c.loadTimeout;
        player->Play();
        // Well past the limit: a picture that came in time keeps the player going however long it plays.
        for (int i = 0; i < 40; ++i) engine::Runtime::Get().Frame();
        // The last note decides, so an error must also be the final thing reported. A stream that
        // never opens and has no limit may leave the list empty, hence the first check.
        const bool failed = !notes.empty() && notes.back().find("error:") != std::string::npos;
        EXPECT_EQ(failed, c.fails);
        if (c.fails) {
            // The frame number and the player's name stand before this text in the note, so it is
            // searched for, not compared.
            EXPECT_NE(notes.back().find("gave no picture within 2 s"), std::string::npos) << notes.back();
            EXPECT_FALSE(player->IsPlaying());
            EXPECT_FALSE(player->IsPrepared());
        } else if (c.pictureAfter >= 0) {
            // Reached only by the row whose picture comes in time; the row without a limit never
            // opens and is checked only for having no error.
            EXPECT_TRUE(player->IsPlaying());
        }
        // The rows share one runtime here, so a player left alive would go on being stepped and
        // could add notes to the next row's list.
        Object::DestroyImmediate(player->GetGameObject());
    }
    // The factory is static and would otherwise hand the slow decoder to players in later tests.
    engine::VideoDecoder::SetFactory({});
}

}  // namespace
