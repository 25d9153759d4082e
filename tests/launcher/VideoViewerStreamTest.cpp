/*
 * Plays the trailer through the viewer's template with the FFmpeg decoder, over http from a local
 * content server, and listens at the audio voice instead of a sound device. SetUp points the
 * resources at the source assets, installs the decoder and voice factories and then places the
 * template; TearDown puts the voice factory, cache and root back. Because the stream is read on
 * its own thread, the tests wait in real time through FramesAtRealPaceUntil rather than counting
 * frames. One test follows a good stream to its end, the other a hanging one to the time-out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpTransport.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "launcher/LauncherTestSupport.h"
#include "launcher/LauncherTypes.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Video/HoverBox.h"
#include "launcher/Scripts/Video/VideoControl.h"
#include "launcher/Scripts/Video/VideoViewer.h"

namespace {

using namespace Corvane::Launcher;
using ViewerState = VideoViewer::ViewerState;

// What reached the sound output: each clip a voice started (its length and its loudest sample), and the gain last
// handed over.
struct HeardSound {
    struct Start {
        float length = 0.0f;
        int peak = 0;
        // The position in seconds passed to Start, close to 0 when the sound joins at the
        // beginning of the picture.
        float at = 0.0f;
    };
    std::vector<Start> starts;
    // Negative until the first Apply, so the test's check for a gain of 1 cannot pass on the
    // initial value.
    float gain = -1.0f;
};

// Writes into a shared record instead of playing, so what was heard can still be read after the
// voice itself is gone.
class ListeningVoice : public engine::AudioVoice {
public:
    explicit ListeningVoice(std::shared_ptr<HeardSound> heard) : heard_(std::move(heard)) {}
    void Start(const engine::AudioClip& clip, float seconds) override {
        int peak = 0;
        // The sample is widened to int before abs, because -32768 has no positive counterpart in
        // 16 bits; as an int it counts as 32768.
        for (int16_t sample : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        heard_->starts.push_back({clip.length, peak, seconds});
    }
    void Apply(const engine::AudioVoiceSettings& settings) override { heard_->gain = settings.gain; }

private:
    std::shared_ptr<HeardSound> heard_;
};

// The viewer's own template, streaming the shipped content's trailer over http from the local content server, its
// icons from the content's icon table and its tooltips from the content's sheet.
class ViewerStreamTest : public launchertest::LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        RegisterLauncherTypes(engine::TypeRegistry::Get());
        // Kept so that TearDown can give later tests the root they expect.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
        // Drops whatever was loaded under the previous root, so that the template below comes from
        // the source assets.
        engine::Resources::ClearCache();
        engine::FfmpegVideoDecoder::Install();
        // The lambda copies the shared pointer and not `this`, so a voice made by it does not
        // depend on the fixture's lifetime.
        engine::AudioVoice::SetFactory([heard = heard] { return std::make_unique<ListeningVoice>(heard); });
        // Opened in binary so that the sheet's bytes, line ends included, reach the parser
        // unchanged.
        std::ifstream sheet(std::string(ULORRA_SOURCE_ASSETS) + "/launcher/v2/loc.csv", std::ios::binary);
        Localizations::Create(std::string(std::istreambuf_iterator<char>(sheet), {}), engine::Culture::English());
        webHelper = WebHelper::Create(engine::GameObject::Create("Players"), {}, server.Url("/v2"), nullptr);
        engine::GameObject* placed = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Launcher/"
                                                                                                     "VideoViewer"));
        // A fatal failure here leaves SetUp; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_NE(placed, nullptr);
        viewer = placed->GetComponent<VideoViewer>();
        ASSERT_NE(viewer, nullptr);
        VideoViewerHost host;
        host.navigationIsActive = [this] { return navigationActive; };
        host.setNavigationActive = [this](bool active) { navigationActive = active; };
        host.getIcon = [this](const std::string& key) {
            auto task = webHelper->GetVisual("icons/" + key + ".png");
            // An empty answer from the fetcher becomes a finished task with a null picture, so the
            // viewer gets a task in either case.
            return task ? *task : engine::Task<std::shared_ptr<Visual>>::FromResult(nullptr);
        };
        // There is no audio manager here: the viewer has to work without launcher music to fade.
        viewer->Initialize(webHelper, nullptr, host);
    }
    void TearDown() override {
        if (webHelper) webHelper->Dispose();
        engine::AudioVoice::SetFactory(nullptr);
        // Emptied before the root changes back, so nothing loaded from the source assets is left
        // for the next test.
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot);
        LauncherTest::TearDown();
    }
    // Frames at real pace (the stream is read on a thread of its own) until `done`, at most `seconds` of real time.
    bool FramesAtRealPaceUntil(const std::function<bool()>& done, double seconds = 20.0) {
        const auto start = std::chrono::steady_clock::now();
        // The condition is tested before the clock, so one that already holds costs no frame and
        // cannot time out. A false return means the time ran out, which callers turn into a fatal
        // failure.
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) return false;
            // Waits briefly for network activity if a transport exists; the sleep after it leaves
            // the reading thread time even when there is none.
            if (auto* transport = engine::HttpTransport::Find()) transport->Wait(0.002);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
        return true;
    }
    engine::Texture2D* Icon(int i) const { return viewer->Controls()[static_cast<size_t>(i)]->_image->GetTexture(); }

    // Declared before webHelper, so it is destroyed after it and the fetcher never outlives the
    // server it talks to.
    testsupport::ContentServer server{std::string(ULORRA_SOURCE_ASSETS) + "/launcher"};
    std::string previousRoot;
    std::shared_ptr<WebHelper> webHelper;
    VideoViewer* viewer = nullptr;
    bool navigationActive = true;
    std::shared_ptr<HeardSound> heard = std::make_shared<HeardSound>();
};

TEST_F(ViewerStreamTest, TheTemplateStreamsTheTrailerToItsEnd) {
    ASSERT_EQ(viewer->Controls().size(), 4u);
    EXPECT_FALSE(viewer->GetGameObject()->ActiveSelf());
    viewer->Open(server.Url("/v2/news/trailer/trailer.webm"), "https://corvane.invalid/ulorra/trailer");
    // Waits for the end of Loading, not for Playing, so a failed load stops the wait at once and
    // the next assertion can print the last log line.
    ASSERT_TRUE(FramesAtRealPaceUntil([this] { return viewer->State() != ViewerState::Loading; }));
    ASSERT_EQ(viewer->State(), ViewerState::Playing) << (log.AllTexts().empty() ? "" : log.AllTexts().back());
    engine::Texture2D* picture = viewer->_image->GetTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 480);
    EXPECT_EQ(picture->height, 270);
    // One fetch, read for the pictures and for the sound track, which comes whole and plays where the picture is.
    ASSERT_TRUE(FramesAtRealPaceUntil([this] { return !heard->starts.empty(); }, 5.0)) << "the sound never started";
    EXPECT_EQ(server.Requests("/v2/news/trailer/trailer.webm"), 1);
    // A track between 3.8 and 4.2 s passes, which shows that the sound came whole and not as a
    // first fragment.
    EXPECT_NEAR(heard->starts.front().length, 4.0f, 0.2f);
    EXPECT_GT(heard->starts.front().peak, 1000) << "the trailer's sound is heard, not silence";
    EXPECT_LT(heard->starts.front().at, 1.0f) << "it joins near the start of the picture";
    EXPECT_EQ(heard->gain, 1.0f) << "unmuted";
    // The bar: the content's icons (64 x 64, the template's stand-ins are 64 x 64 too but other pictures) and the
    // sheet's texts, the sound button naming what it does.
    ASSERT_TRUE(FramesAtRealPaceUntil([this] { return Icon(1) && server.Requests("/v2/icons/unmute.png") == 1; }, 5.0));
    EXPECT_EQ(viewer->Controls()[1]->_hoverBox->_text->GetText(), "Sound off");
    EXPECT_EQ(viewer->Controls()[0]->_hoverBox->_text->GetText(), "Pause");
    // Played once, to its end, and the viewer closes.
    ASSERT_TRUE(FramesAtRealPaceUntil([this] { return viewer->State() == ViewerState::Closed; }, 30.0));
    EXPECT_FALSE(viewer->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(navigationActive);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

TEST_F(ViewerStreamTest, AStreamThatNeverGivesAPictureEndsInTheExitAfterTheTimeOut) {
    using Fault = testsupport::ContentServer::Fault;
    // Set before Open, so that the very first request for the trailer already hangs.
    server.SetFault("/v2/news/trailer/trailer.webm", Fault::Hang);
    webHelper->timeoutSeconds = 1.0;
    viewer->Open(server.Url("/v2/news/trailer/trailer.webm"));
    // 48 frames at 60 a second are 0.8 s, just under the 1 s time-out set above.
    for (int i = 0; i < 48; ++i) Frames(1);
    EXPECT_EQ(viewer->State(), ViewerState::Loading) << "0.8 s: still waiting";
    ASSERT_TRUE(FramesAtRealPaceUntil([this] { return viewer->State() == ViewerState::Closed; }, 10.0));
    EXPECT_FALSE(viewer->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(navigationActive);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gave no picture within 1 s"));
    EXPECT_TRUE(log.Contains("cannot be shown; the viewer closes"));
}

}  // namespace
