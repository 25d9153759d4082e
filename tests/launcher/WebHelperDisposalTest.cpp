/*
 * Checks what a WebHelper leaves behind when it is disposed or released while requests are
 * hanging, pictures wait for a decoder or results are already stored. Faults on the content server
 * and blocked workers hold the work at a chosen stage, so that disposal meets it there each time.
 * Afterwards the tests look for finished tasks without values, no requests in flight and no stray
 * textures. The last test covers forgetting a single stored picture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/jobs/WorkerPool.h"
#include "engine/net/HttpTransport.h"
#include "engine/rendering/textures/Texture2D.h"
#include "launcher/Scripts/Downloadable/Assets.h"
#include "launcher/Scripts/Downloadable/Root.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace Corvane::Launcher;
using Fault = testsupport::ContentServer::Fault;
using launchertest::ContentTreeTest;

TEST_F(ContentTreeTest, DisposalListsWhatIsStillUnderWayAndFinishesEverythingAfter) {
    server.SetFault("/v2/slow.png", Fault::Hang);
    server.SetFault("/v2/slow.ogg", Fault::Hang);
    server.SetFault("/v2/slow.yml", Fault::Hang);
    server.SetFault("/v2/slow-node/content.yml", Fault::Hang);
    auto helper = MakeHelper();
    // Far longer than the test runs, so the hanging requests are ended by Dispose and not by their
    // own time-out.
    helper->timeoutSeconds = 30.0;
    // Finished before disposal: it must be missing from the list of failures, yet be gone
    // afterwards like the rest.
    const auto clip = Await(helper->GetAudio("ulorra/theme.ogg"));
    ASSERT_TRUE(clip);
    auto node = helper->GetRawData("slow-node");
    auto text = helper->GetText("slow.yml");
    auto sound = helper->GetAudio("slow.ogg");
    auto picture = *helper->GetVisual("slow.png");
    // A few frames let the requests get under way, so that Dispose finds them in flight.
    Frames(3);
    helper->Dispose();
    // Images and videos, sounds, texts, node documents; each once.
    const std::vector<std::string> expected = {
        "[WebHelper] Failed to load [" + server.Url("/v2/slow.png") + "]",
        "[WebHelper] Failed to load [" + server.Url("/v2/slow.ogg") + "]",
        "[WebHelper] Failed to load [" + server.Url("/v2/slow-node/content.yml") + "]",
        "[WebHelper] Failed to load [" + server.Url("/v2/slow.yml") + "]",
        "[WebHelper] Failed to load [" + server.Url("/v2/slow-node") + "]",
    };
    std::vector<std::string> listed;
    for (const std::string& line : log.Texts(engine::LogLevel::Info))
        if (line.find("Failed to load") != std::string::npos) listed.push_back(line);
    // Compared as a whole, so order and number count too. The slow node appears twice, once for
    // its content.yml and once for the node itself.
    EXPECT_EQ(expected, listed);
    // Cancelled, finished without a value, with no further lines; the fetched clip is gone.
    for (bool done : {node.IsCompleted(), text.IsCompleted(), sound.IsCompleted(), picture.IsCompleted()})
        EXPECT_TRUE(done);
    EXPECT_FALSE(node.Result());
    EXPECT_EQ(nullptr, picture.Result());
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(0u, engine::HttpTransport::Get().InFlight());
    Frames(1);
    EXPECT_FALSE(clip);
    EXPECT_EQ(nullptr, WebHelper::Instance());
    // Later requests finish at once without a value and log nothing.
    log.Clear();
    EXPECT_TRUE(helper->GetText("content.yml").IsCompleted());
    EXPECT_FALSE(helper->GetRawData("ulorra").Result());
    EXPECT_EQ(nullptr, helper->GetVisual("ulorra/thumb.png")->Result());
    EXPECT_EQ(nullptr, helper->GetVideo("news/a/clip.webm").Result());
    EXPECT_FALSE(helper->GetAudio("ulorra/theme.ogg").Result());
    EXPECT_TRUE(log.Lines().empty());
    // A remote value made now has no fetcher to ask.
    auto late = std::make_shared<RemoteValue<std::string>>("content.yml");
    EXPECT_FALSE(Await(late->Download()));
}

TEST_F(ContentTreeTest, APictureDecodedAfterDisposalLeavesNoTextureBehind) {
    // The workers are held busy, so the picture waits for its decoder until the fetcher has been disposed.
    engine::WorkerPool& workers = engine::WorkerPool::Get();
    std::atomic<bool> release{false};
    // Also frees the workers when a fatal assertion leaves the test early; otherwise they would
    // spin on the flag for good. It is declared after `release`, so it is destroyed while the flag
    // still exists.
    struct Release {
        std::atomic<bool>& flag;
        ~Release() { flag = true; }
    } releaseOnExit{release};
    // Eight waiting jobs occupy every worker of a pool of up to eight threads.
    for (int i = 0; i < 8; ++i)
        workers.Post(
            [&] {
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            {});
    auto helper = MakeHelper();
    auto picture = *helper->GetVisual("ulorra/thumb.png");
    // Lets the download finish completely, so that decoding is the only step left when the fetcher
    // is disposed.
    for (int i = 0; i < 2000 && engine::HttpTransport::Get().InFlight() > 0; ++i) {
        engine::HttpTransport::Get().Wait(0.005);
        Frames(1);
    }
    ASSERT_EQ(0u, engine::HttpTransport::Get().InFlight());
    ASSERT_FALSE(picture.IsCompleted()) << "the picture is still to be decoded";
    helper->Dispose();
    EXPECT_EQ(nullptr, picture.Result());
    // Objects are numbered in the order they are made: no texture may come between these two.
    const int before = engine::Texture2D::Create(1, 1)->GetInstanceID();
    release = true;
    // Drains the pool and runs frames, giving the late decoding its chance to hand over a result.
    for (int i = 0; i < 2000 && workers.Pending() > 0; ++i) {
        workers.Wait(0.005);
        Frames(1);
    }
    ASSERT_EQ(0u, workers.Pending());
    // If the first texture got number 41, this one must get 42; a texture made from the late
    // picture would have taken 42 and pushed this one to 43.
    EXPECT_EQ(before + 1, engine::Texture2D::Create(1, 1)->GetInstanceID());
}

TEST_F(ContentTreeTest, AFetcherThatGoesWithRequestsUnderWayLeavesNothingBehind) {
    server.SetFault("/v2/slow-node/content.yml", Fault::Hang);
    // The pointer from MakeHelper is a temporary that goes at the end of this statement, so the
    // Reset below releases the remaining owner with the request still hanging.
    auto node = MakeHelper()->GetRawData("slow-node");
    Frames(2);
    WebHelper::Reset();  // the last owner lets go
    ASSERT_TRUE(node.IsCompleted());
    EXPECT_FALSE(node.Result());
    EXPECT_EQ(0u, engine::HttpTransport::Get().InFlight());
}

TEST_F(ContentTreeTest, RemovingAVisualForgetsOnlyAFinishedOne) {
    auto helper = MakeHelper();
    const std::string address = server.Url("/v2/ulorra/thumb.png");
    auto first = Await(*helper->GetVisual(address));
    ASSERT_TRUE(first);
    helper->RemoveVisual("ulorra/thumb.png");  // not the address as stored: nothing happens
    // The same object comes back, so the stored picture is still there and no new request is made.
    EXPECT_EQ(first, Await(*helper->GetVisual(address)));
    helper->RemoveVisual(address);
    auto second = Await(*helper->GetVisual(address));
    // `first` is still held, so the new picture cannot reuse its memory and different pointers do
    // mean different objects.
    EXPECT_NE(first, second);
    // One request for the first picture and one after the matching removal; the get between them
    // was served from the store.
    EXPECT_EQ(2, server.Requests("/v2/ulorra/thumb.png"));
}

}  // namespace
