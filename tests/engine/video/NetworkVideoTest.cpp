/*
 * Plays video clips from a local content server through the FFmpeg decoder and checks pictures,
 * looping, errors and closing. The fixture installs the decoder and stocks the server, and Player
 * builds a component whose errors and frame numbers land in two shared vectors. Because a stream
 * arrives on its own thread, the tests step the engine between short real sleeps until those
 * vectors or the player's state show an outcome, then assert on it. Server faults and player
 * options are set before Play, and the server's request count shows what was fetched.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "support/ContentServer.h"
#include "support/EngineFixture.h"

namespace {

using Fault = testsupport::ContentServer::Fault;
using engine::VideoPlayer;

// Binary mode keeps the clip's bytes unchanged on every platform. A file that cannot be opened
// gives an empty string, not an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string SplashFile() { return ReadFile(std::string(ULORRA_SOURCE_ASSETS) + "/resources/Video/SplashScreen.webm"); }

// Our splash clip (640 x 360, 2 s) streamed from the local content server.
class NetworkVideoTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FfmpegVideoDecoder::Install();
        server.AddFile("/clip.webm", SplashFile());
        // The playlist names the clip served beside it, so a player that followed the entry would
        // raise the request count of /clip.webm.
        server.AddFile("/list.m3u8", "#EXTM3U\n#EXTINF:2,\nclip.webm\n");
    }

    // Playing on awake is off so that a test can still set options after this returns and choose
    // when to call Play. The handlers capture the fixture, so several players in one test write to
    // the same two vectors.
    VideoPlayer* Player(const std::string& url) {
        auto* player = engine::GameObject::Create("Screen")->AddComponent<VideoPlayer>();
        player->playOnAwake = false;
        player->sendFrameReadyEvents = true;
        player->source = engine::VideoSource::Url;
        player->url = url;
        player->errorReceived += engine::Delegate<VideoPlayer*, const std::string&>::Callable(
            [this](VideoPlayer*, const std::string& e) { errors.push_back(e); });
        player->frameReady +=
            engine::Delegate<VideoPlayer*, int64_t>::Callable([this](VideoPlayer*, int64_t f) { frames.push_back(f); });
        return player;
    }

    // Frames at real pace (the stream arrives on its own thread) until `done` or `limit` of real time passed.
    template <class F>
    void FramesAtRealPaceUntil(F done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto start = std::chrono::steady_clock::now();
        // The condition is tested before the time, so nothing runs if it already holds. Reaching
        // the limit is not reported here; callers assert the outcome afterwards.
        while (!done() && std::chrono::steady_clock::now() - start < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
    }

    testsupport::ContentServer server;
    std::vector<std::string> errors;
    // Frame numbers in the order they were reported, so the front is the first picture and the
    // back the latest.
    std::vector<int64_t> frames;
};

TEST_F(NetworkVideoTest, AStreamShowsItsFirstPictureOnceItArrivesAndPlaysOn) {
    VideoPlayer* player = Player(server.Url("/clip.webm"));
    player->waitForFirstFrame = true;
    player->Play();
    EXPECT_FALSE(player->IsPrepared()) << "a stream opens in the background";
    // Stopping on an error too lets a failed stream show its message at once instead of using up
    // the limit.
    FramesAtRealPaceUntil([&] { return !frames.empty() || !errors.empty(); });
    // The message is evaluated only if the assertion fails, so front() is not called on an empty
    // vector.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(0, frames.front()) << "the clock waited for the first picture";
    ASSERT_NE(nullptr, player->Texture());
    EXPECT_EQ(640, player->Texture()->width);
    EXPECT_EQ(360, player->Texture()->height);
    // Its pictures are not blank.
    const auto& pixels = player->Texture()->GetPixels32();
    size_t lit = 0;
    // Counts pixels whose channels sum to more than 30: (10, 10, 10) is dark, (11, 10, 10) is lit.
    // Of 230400 pixels more than 23040 must be lit.
    for (const auto& p : pixels) lit += (p.r + p.g + p.b) > 30;
    EXPECT_GT(lit, pixels.size() / 10);
    FramesAtRealPaceUntil([&] { return frames.size() > 10; });
    EXPECT_GT(frames.size(), 10u);
    EXPECT_TRUE(errors.empty());
    // Runs the clip to its end first, so the request count below covers the reads of the whole
    // clip.
    FramesAtRealPaceUntil([&] { return !player->IsPlaying(); });
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(1, server.Requests("/clip.webm")) << "the pictures and the sound read the one fetch";
}

TEST_F(NetworkVideoTest, ALoopingStreamStartsOver) {
    VideoPlayer* player = Player(server.Url("/clip.webm"));
    player->isLooping = true;
    int loops = 0;
    player->loopPointReached += engine::Delegate<VideoPlayer*>::Callable([&](VideoPlayer*) { ++loops; });
    player->Play();
    // Frame numbers are below 10 at the first start as well, so a loop must have been counted
    // before a low number proves a restart. The size check also guards back() on an empty vector.
    FramesAtRealPaceUntil([&] { return loops > 0 && frames.size() > 3 && frames.back() < 10; },
                          std::chrono::seconds(15));
    EXPECT_GT(loops, 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(1, server.Requests("/clip.webm")) << "starting over reads the bytes fetched";
}

TEST_F(NetworkVideoTest, WhatCannotBePlayedEndsInAnError) {
    server.SetFault("/missing.webm", Fault::NotFound);
    server.SetFault("/garbage.webm", Fault::Garbage);
    // The address itself points to the server; only the redirect leads to a local file, so the
    // target has to be checked as well.
    server.SetFault("/to-file.webm", Fault::Redirect, "file:///etc/passwd");
    // A picture of 4000 x 2400: a stream's queued pictures would take gigabytes.
    server.AddFile("/huge.webm", ReadFile(std::string(ULORRA_TEST_DATA) + "/launcher/v2/news/huge/huge.webm"));
    for (const std::string& address :
         {server.Url("/missing.webm"), server.Url("/garbage.webm"), server.Url("/to-file.webm"),
          server.Url("/list.m3u8"), server.Url("/huge.webm"), std::string("ftp://127.0.0.1/clip.webm"),
          std::string("javascript:alert(1)"), std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(address);
        errors.clear();
        frames.clear();
        // Players of earlier addresses stay alive and share the vectors, so a late second report
        // from one of them would also break the count of one error.
        VideoPlayer* player = Player(address);
        player->Play();
        FramesAtRealPaceUntil([&] { return !errors.empty(); });
        EXPECT_EQ(1u, errors.size());
        EXPECT_TRUE(frames.empty());
        EXPECT_FALSE(player->IsPlaying());
    }
    // Not one byte was read from a local file or a playlist's entries.
    EXPECT_EQ(0, server.Requests("/clip.webm"));
    EXPECT_TRUE(log.Contains("the picture size 4000 x 2400 is larger than a stream may be"));
}

TEST_F(NetworkVideoTest, ClosingWhileTheStreamHangsDoesNotWait) {
    server.SetFault("/hang.webm", Fault::Hang);
    VideoPlayer* player = Player(server.Url("/hang.webm"));
    player->Play();
    // A few steps with the answer still outstanding, so the player is destroyed in the middle of
    // opening.
    Frames(3);
    const auto start = std::chrono::steady_clock::now();
    engine::Object::DestroyImmediate(player->GetGameObject());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(NetworkVideoTest, AStreamThatNeverGivesAPictureFailsAtItsLoadTimeOut) {
    // A server that never answers, and one that sends its answer a byte at a time: neither stalls a read for long
    // enough to end the stream, neither gives a picture.
    server.SetFault("/hang.webm", Fault::Hang);
    // These are the bytes of a playable clip, so slowness alone keeps the picture away.
    server.AddFile("/drip.webm", SplashFile());
    server.SetFault("/drip.webm", Fault::SlowDrip, "50");
    for (const char* path : {"/hang.webm", "/drip.webm"}) {
        SCOPED_TRACE(path);
        errors.clear();
        VideoPlayer* player = Player(server.Url(path));
        player->loadTimeout = 0.5f;
        player->Play();
        FramesAtRealPaceUntil([&] { return !errors.empty(); });
        // Asserted, not just expected, because the next line reads errors.front().
        ASSERT_EQ(1u, errors.size());
        EXPECT_NE(errors.front().find("gave no picture within 0.5 s"), std::string::npos) << errors.front();
        EXPECT_TRUE(frames.empty());
        EXPECT_FALSE(player->IsPrepared());
        const auto start = std::chrono::steady_clock::now();
        engine::Object::DestroyImmediate(player->GetGameObject());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

}  // namespace
