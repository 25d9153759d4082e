/*
 * Drives an opened video viewer through simulated time and checks its control bar, buttons,
 * tooltips, focus handling and switching between videos. Pointer events are raised directly on a
 * control, while navigation commands go through Navigate, which acts only when the viewer is open
 * and the launcher's navigation is off. That is why tests clear navigationActive before sending a
 * command. Times are chosen slightly below and above a limit, so that a frame's rounding can't
 * decide the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/VideoViewerFixture.h"

namespace {

using namespace Corvane::Launcher;
using namespace videoviewertest;

// The limit is 4 s since the last interaction, not since opening. The move at 3.8 s restarts the
// count, so the bar is still up 3.8 s later and goes down once 4.2 s have passed. TargetT is the
// end the bar is heading for, so no check has to wait for the animation.
TEST_F(VideoViewerTest, TheBarStaysUpFourSecondsAfterTheLastInteraction) {
    Stream().length = 60.0;
    OpenAndPlay();
    navigationActive = false;
    Interpolator* bar = viewer->_controlsInterpolator.Get();
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    Seconds(3.8f);
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    viewer->Navigate(InputNavigation::Right);  // a move keeps it up for another 4 s
    Seconds(3.8f);
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(bar->TargetT(), 0.0f);
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(bar->TargetT(), 0.0f) << "down until the next interaction";
    // A hover or an action brings it back; leaving a button does not.
    Control(2)->PointerHover.Invoke(Control(2), true);
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    EXPECT_EQ(viewer->ActiveControl(), 2);
    // The pointer rests on the button for these 4.2 s, which doesn't renew the time. Leaving it
    // afterwards neither raises the bar nor changes the active control.
    Seconds(4.2f);
    Control(2)->PointerHover.Invoke(Control(2), false);
    EXPECT_FLOAT_EQ(bar->TargetT(), 0.0f);
    EXPECT_EQ(viewer->ActiveControl(), 2);
    Control(0)->PointerClicked.Invoke(Control(0));
    EXPECT_FLOAT_EQ(bar->TargetT(), 1.0f);
    ASSERT_NE(viewer->Player(), nullptr);
    EXPECT_FALSE(viewer->Player()->IsPlaying()) << "a click acts with the clicked button's type";
}

// The slow task is completed by hand, which puts the two answers in the wrong order: Mute's icon
// is shown first, then Unmute's arrives. An icon is applied only if its button still has the type
// it was asked for. The tooltip reads the opposite of the type, so type Mute shows "Unmute".
TEST_F(VideoViewerTest, AnIconThatArrivesLateDoesNotReplaceTheNewerOne) {
    // The "unmute" icon is still downloading when the button turns to Mute, whose icon is there.
    engine::TaskCompletionSource<std::shared_ptr<Visual>> slow;
    VideoControl* sound = Control(1);
    sound->iconLookup = [&](const std::string& key) {
        return key == "unmute" ? slow.GetTask() : engine::Task<std::shared_ptr<Visual>>::FromResult(icons.at(key));
    };
    sound->SetActiveControlType(ControlType::Unmute);
    sound->SetActiveControlType(ControlType::Mute);
    EXPECT_EQ(sound->_image->GetTexture(), Icon("mute"));
    slow.TrySetResult(icons.at("unmute"));
    EXPECT_EQ(sound->_image->GetTexture(), Icon("mute")) << "the late icon was dropped";
    EXPECT_EQ(Tooltip(1), "Unmute");
    // A missing icon keeps the one shown.
    sound->iconLookup = [](const std::string&) { return engine::Task<std::shared_ptr<Visual>>::FromResult(nullptr); };
    // The lookup now answers with null. The texture stays as it was, but the tooltip still follows
    // the new type.
    sound->SetActiveControlType(ControlType::Unmute);
    EXPECT_EQ(sound->_image->GetTexture(), Icon("mute"));
    EXPECT_EQ(Tooltip(1), "Mute");
}

// The two seconds run from the start of the hover: shown at 1.9 s, gone at 2.1 s, with no leave
// event in between.
TEST_F(VideoViewerTest, ATooltipShowsOnHoverAndGoesTwoSecondsLaterEvenWhileHovered) {
    OpenAndPlay();
    HoverBox* box = Control(3)->_hoverBox.Get();
    EXPECT_FALSE(box->IsShown());
    Control(3)->PointerHover.Invoke(Control(3), true);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->_text->GetText(), "Close");
    EXPECT_FLOAT_EQ(box->_interpolator->TargetT(), 1.0f);
    Seconds(1.9f);
    EXPECT_TRUE(box->IsShown());
    Seconds(0.2f);
    EXPECT_FALSE(box->IsShown());
    EXPECT_FLOAT_EQ(box->_interpolator->TargetT(), 0.0f);
    // A button whose tooltip has no text shows none.
    Control(2)->_hoverBox->SetText("");
    Control(2)->PointerHover.Invoke(Control(2), true);
    EXPECT_FALSE(Control(2)->_hoverBox->IsShown());
}

TEST_F(VideoViewerTest, LosingOrGainingTheFocusWhilePlayingPausesWithTheFirstButton) {
    OpenAndPlay();
    navigationActive = false;
    // Moves the selection off the first button, so that finding 0 after the focus change shows it
    // was put back.
    viewer->Navigate(InputNavigation::Right);
    viewer->OnApplicationFocus(false);
    EXPECT_FALSE(viewer->Player()->IsPlaying());
    EXPECT_EQ(viewer->ActiveControl(), 0);
    EXPECT_EQ(Control(0)->ActiveControlType(), ControlType::Play);
    // Paused, a focus change does nothing.
    viewer->OnApplicationFocus(true);
    EXPECT_FALSE(viewer->Player()->IsPlaying());
    EXPECT_EQ(Control(0)->ActiveControlType(), ControlType::Play);
}

// The first half has the navigation off, which leaves the closed state as the one thing that can
// hold the commands back. Music is turned off beforehand so that a wrongly handled Back would show
// in its target.
TEST_F(VideoViewerTest, CommandsReachItOnlyWhileItIsOpenAndTheNavigationIsOff) {
    // Closed: Back must not wake the navigation or the music of a hidden launcher.
    navigationActive = false;
    audioManager->PlayMusic(false);
    viewer->Navigate(InputNavigation::Back);
    viewer->Navigate(InputNavigation::Select);
    viewer->Exit();
    Seconds(0.5f);
    EXPECT_EQ(viewer->State(), ViewerState::Closed);
    EXPECT_TRUE(navigationSwitches.empty());
    EXPECT_FALSE(navigationActive);
    EXPECT_FLOAT_EQ(MusicTarget(), 0.0f);
    EXPECT_FALSE(root->ActiveSelf());

    // Open with the navigation on (the screen took it back): the navigation has the commands.
    navigationActive = true;
    audioManager->PlayMusic(true);
    OpenAndPlay();
    // Opening the viewer switched the navigation off, so it is turned on again by hand. The same
    // Back that is ignored here starts the closing once the flag is cleared.
    navigationActive = true;
    viewer->Navigate(InputNavigation::Back);
    viewer->Navigate(InputNavigation::Right);
    EXPECT_EQ(viewer->State(), ViewerState::Playing);
    EXPECT_EQ(viewer->ActiveControl(), 0);
    navigationActive = false;
    viewer->Navigate(InputNavigation::Back);
    EXPECT_EQ(viewer->State(), ViewerState::Closing);
}

TEST_F(VideoViewerTest, WithoutAnOutsideLinkItsButtonHidesAndNothingActsWithoutAPlayer) {
    OpenAndPlay("");
    EXPECT_FALSE(Control(2)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Control(3)->GetGameObject()->ActiveSelf());
    viewer->PerformYoutubeAction("");
    EXPECT_TRUE(parser->opened.empty());
    // With a link it shows again.
    navigationActive = false;
    viewer->Exit();
    // Gives the closing time to finish before the viewer is opened again.
    Seconds(1.0f);
    OpenAndPlay("https://videos.invalid/trailer");
    EXPECT_TRUE(Control(2)->GetGameObject()->ActiveSelf());
    viewer->Exit();
    Seconds(1.0f);
    // Closed, the buttons act on nothing.
    viewer->PerformControlAction(ControlType::Play);
    viewer->TogglePause();
    EXPECT_EQ(viewer->State(), ViewerState::Closed);
}

// The first video would end 2 s in, and the 3 s wait runs well past that point. If its end were
// still listened to, the second video, 30 s long, would be closed with it. Each video has its own
// player, and the first one has to outlive the switch, since it is read afterwards.
TEST_F(VideoViewerTest, OpeningOverAPlayingVideoStopsItAndItsEndNoLongerCloses) {
    Stream("first").length = 2.0;
    OpenAndPlay("", "first");
    engine::VideoPlayer* first = viewer->Player();
    ASSERT_NE(first, nullptr);
    Seconds(0.5f);
    Stream("second").length = 30.0;
    OpenAndPlay("", "second");
    ASSERT_EQ(viewer->State(), ViewerState::Playing);
    EXPECT_FALSE(first->IsPlaying());
    Seconds(3.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Playing) << "the first one's end does not close the second";
    EXPECT_TRUE(viewer->Player()->IsPlaying());
    EXPECT_EQ(navigationSwitches, std::vector<bool>{false}) << "taken once";
}

TEST_F(VideoViewerTest, ANewsItemsVideoAddress) {
    struct Case {
        const char* path;
        const char* link;
        const char* address;
    };
    const Case cases[] = {
        {"http://h/v2/news/a", "clip.mp4", "http://h/v2/news/a/clip.mp4"},
        {"/http://h/v2/news/a//", "clip.mp4", "http://h/v2/news/a/clip.mp4"},
        {"http://h/v2/news/a", "https://other/clip.mp4", "https://other/clip.mp4"},
        {"http://h/v2/news/a", "HTTP://other/clip.mp4", "http://h/v2/news/a/HTTP://other/clip.mp4"},
        {"", "clip.mp4", "/clip.mp4"},
        {"///", "clip.mp4", "/clip.mp4"},
    };
    for (const Case& c : cases) EXPECT_EQ(VideoViewer::CreateUri(c.path, c.link), c.address) << c.path << " " << c.link;
}

}  // namespace
