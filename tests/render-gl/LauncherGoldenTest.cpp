#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Misc/RemoteSetting.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/Video/VideoViewer.h"
#include "render-gl/GameGlFixture.h"
#include "render-gl/GlFixture.h"

using namespace engine;
using namespace Corvane::Launcher;

namespace {

// The launcher's screen as the game shows it after its splash, on the content tree the game ships (read from its
// folder), drawn through the GL backend.
class LauncherGoldenTest : public testsupport::GameGlTest {
protected:
    void TearDown() override {
        Input::Reset();
        RemoteSetting::SetFallbackPath({});
        GameGlTest::TearDown();
    }
    // Frames, giving the picture decoders a moment between them, until done() holds (at most `frames`).
    template <class F>
    bool Until(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            Runtime::Get().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

TEST_F(LauncherGoldenTest, TheLandingScreenTheSecondNewsItemHighlightedAndTheViewerOpen) {
    DrawInterface();
    // The trailer plays through the game's own video backend.
    FfmpegVideoDecoder::Install();
    RemoteSetting::SetFallbackPath("file://" ULORRA_SOURCE_ASSETS "/launcher/v2");
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("SplashScreen"));
    // Escape ends the splash at once; the launcher then shows itself.
    auto script = std::make_shared<ScriptedInput>();
    ASSERT_TRUE(script->Parse("2 key down escape\n4 key up escape\n"));
    Input::SetScript(script);
    auto shown = [] {
        auto* view = FindObjectOfType<LauncherView>();
        return view && view->IsShown();
    };
    ASSERT_TRUE(Until(shown, 1200)) << "the launcher did not show";
    auto* view = FindObjectOfType<LauncherView>();
    // Every news slot that has an item presents it, then the fades settle.
    ASSERT_TRUE(Until(
        [view] {
            for (auto* slot : view->GetComponentsInChildren<DownloadableItem>(true))
                if (slot->Downloadable() && slot->CurrentState() != DownloadableItem::State::Presenting) return false;
            return true;
        },
        600));
    Until([] { return false; }, 60);
    ExpectMatchesGolden(DrawAndRead(), "launcher-landing");

    // The pad's Down from the start item: the second news item (the nearest) becomes the selection and the
    // highlight, its texts slide up.
    Navigation::Navigate(InputNavigation::Down);
    ASSERT_NE(Navigation::Highlight(), nullptr);
    EXPECT_EQ(Navigation::Highlight(), Navigation::RowMember(1, 1));
    Until([] { return false; }, 60);
    ExpectMatchesGolden(DrawAndRead(), "launcher-news-highlighted");

    // The trailer's slot selected and pressed: the viewer opens over the screen and plays the trailer; a second
    // into it, the bar is up with the first button in focus.
    GameObject* trailer = GameObject::Find("trailer");
    ASSERT_NE(trailer, nullptr);
    ASSERT_TRUE(Navigation::TrySelect(trailer));
    Navigation::Navigate(InputNavigation::Select);
    auto* viewer = dynamic_cast<VideoViewer*>(view->Viewer());
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(Until([viewer] { return viewer->State() == VideoViewer::ViewerState::Playing; }, 600));
    Until([] { return false; }, 60);
    ExpectMatchesGolden(DrawAndRead(), "launcher-viewer-open");
}

}  // namespace
