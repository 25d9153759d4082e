/*
 * Checks how the helper fetches videos with a real decoder behind the player, and how it reads a
 * content tree from a folder instead of a server. The video tests serve clips, give the helper an
 * object to hang players on, and wait in a loop that lets real time pass between frames. The
 * folder test needs neither server nor player: a file address takes the place of the server path.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/net/Url.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace Corvane::Launcher;
using Fault = testsupport::ContentServer::Fault;
using launchertest::ContentTreeTest;
using launchertest::ReadFile;

class VideoFetchTest : public ContentTreeTest {
protected:
    // The decoder has to be installed before a test makes its first player, and the holder must
    // exist before it is passed to MakeHelper.
    void SetUp() override {
        ContentTreeTest::SetUp();
        engine::FfmpegVideoDecoder::Install();
        server.AddFile("/v2/news/a/clip.webm", ReadFile(ULORRA_SOURCE_ASSETS "/resources/Video/SplashScreen.webm"));
        holder = engine::GameObject::Create("Launcher");
    }
    // Runs a frame about every two milliseconds until the task completes, for ten seconds at most;
    // the sleep gives transfer and decoding real time to proceed. After a time-out the test fails
    // but goes on with an empty value, so callers check the result before using it.
    template <class T>
    T AwaitPaced(const engine::Task<T>& task) {
        const auto start = std::chrono::steady_clock::now();
        while (!task.IsCompleted() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : T{};
    }
    engine::GameObject* holder = nullptr;
};

TEST_F(VideoFetchTest, AVideoStopsAtItsFirstPictureAndAFailedOneIsTriedAgain) {
    auto helper = MakeHelper(holder);
    auto visual = AwaitPaced(*helper->GetVisual("news/a/clip.webm"));
    ASSERT_TRUE(visual);
    ASSERT_TRUE(visual->HasContent());
    engine::VideoPlayer* player = visual->Video();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(holder, player->GetGameObject());
    EXPECT_FALSE(player->IsPlaying()) << "paused at its first picture";
    EXPECT_TRUE(player->isLooping);
    // The sound is silenced twice: the track is switched off and its direct output is muted.
    EXPECT_FALSE(player->IsAudioTrackEnabled(0));
    EXPECT_TRUE(player->GetDirectAudioMute(0));
    EXPECT_EQ(player->Texture(), visual->Texture());
    // A video that worked is remembered, so asking through GetVideo returns the very object that
    // GetVisual gave.
    EXPECT_EQ(visual, AwaitPaced(helper->GetVideo("news/a/clip.webm")));

    server.SetFault("/v2/broken.webm", Fault::Garbage);
    // Unlike a failed picture, which is null, a failed video still gives an object, only one
    // without content.
    auto broken = AwaitPaced(helper->GetVideo("broken.webm"));
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->HasContent());
    EXPECT_EQ(1, log.Count("Failed to retrieve visuals at path " + server.Url("/v2/broken.webm")));
    // The Ref turns empty when its object is destroyed, so it can watch the old player across the
    // retry, where a plain pointer would dangle.
    engine::Ref<engine::VideoPlayer> oldPlayer(broken->Video());
    auto retried = AwaitPaced(helper->GetVideo("broken.webm"));
    EXPECT_NE(broken, retried);
    Frames(1);
    EXPECT_FALSE(oldPlayer) << "the failed video's player is destroyed";
    // The second call really asked the server again, whereas a failed text is requested only once.
    EXPECT_EQ(2, server.Requests("/v2/broken.webm"));
}

TEST_F(VideoFetchTest, AVideoAddressIsJoinedAsAnyLinkAndOnlyWebOnesArePlayed) {
    auto helper = MakeHelper(holder);
    // Only a lower-case "http" start is absolute: other schemes become names on the content server.
    server.SetFault("/v2/ftp://127.0.0.1/clip.mp4", Fault::NotFound);
    auto joined = AwaitPaced(helper->GetVideo("ftp://127.0.0.1/clip.mp4"));
    ASSERT_TRUE(joined);
    EXPECT_FALSE(joined->HasContent());
    EXPECT_EQ(1, server.Requests("/v2/ftp://127.0.0.1/clip.mp4"));
    // An absolute address that is no web address is refused without a player.
    log.Clear();
    auto refused = AwaitPaced(helper->GetVideo("httpfoo://127.0.0.1/clip.mp4"));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->HasContent());
    EXPECT_EQ(nullptr, refused->Video());
    ASSERT_EQ(1u, log.Texts(engine::LogLevel::Error).size());
    EXPECT_NE(std::string::npos, log.Texts(engine::LogLevel::Error)[0].find("videos stream over http and https only"));
}

class FileContentTest : public launchertest::LauncherTest {};

TEST_F(FileContentTest, ABundledTreeIsReadFromItsFolderAndNothingBesideIt) {
    launchertest::FakeBridge bridge;
    // The usual joining of addresses now produces file addresses inside this folder.
    bridge.serverPath = engine::Url::FromFilePath(ULORRA_TEST_DATA "/launcher/v2");
    // No holder is needed, since this test fetches no video.
    auto helper = WebHelper::Create(nullptr, bridge);
    const auto root = Await(helper->GetText("content.yml"));
    ASSERT_TRUE(root);
    EXPECT_NE(std::string::npos, root->find("games: [other, ulorra]"));
    const auto picture = Await(*helper->GetVisual("ulorra/thumb.png"));
    ASSERT_TRUE(picture);
    // Both addresses climb out of the folder and come back to a content.yml that exists, the
    // second with its dots written as %2e. They fail because of the climb, not because the file is
    // absent, and each leaves one error line.
    EXPECT_FALSE(Await(helper->GetText("../../launcher/v2/content.yml")));
    EXPECT_FALSE(Await(helper->GetText("%2e%2e/v2/content.yml")));
    EXPECT_EQ(2u, log.Texts(engine::LogLevel::Error).size());
}

}  // namespace
