/*
 * Steps the viewer through Loading, Playing, Closing and Closed on scripted streams and checks at
 * each stage what it does to the launcher around it: navigation, music, spinner, picture and link.
 * Frames are counted rather than timed, so the moment a stream opens, fails or ends is chosen by
 * the test through Stream(). Loads that finish late, loads that fail and the button bar have tests
 * of their own. Checks on navigationSwitches compare the whole list, so an extra switch fails as
 * surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/VideoViewerFixture.h"

namespace {

using namespace Corvane::Launcher;
using namespace videoviewertest;

TEST_F(VideoViewerTest, ItWaitsHiddenThenLoadsAndPlaysTheVideoOnceWithTheLauncherStilled) {
    EXPECT_FALSE(root->ActiveSelf()) << "Initialize hides it";
    EXPECT_EQ(viewer->Controls().size(), 4u);
    EXPECT_FLOAT_EQ(MusicTarget(), 1.0f);
    // Holds the decoder at Pending before the viewer asks, so that the Loading state lasts long
    // enough to be examined.
    Stream().opens = false;
    viewer->Open(Address(), "https://videos.invalid/trailer");
    // Loading: shown, spinner on, navigation off, music fading out, background fading in.
    EXPECT_EQ(viewer->State(), ViewerState::Loading);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(viewer->_spinner->IsActive());
    EXPECT_EQ(navigationSwitches, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(MusicTarget(), 0.0f);
    EXPECT_FLOAT_EQ(viewer->_backgroundInterpolator->TargetT(), 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Loading) << "the stream has not opened";
    // The player is handed to the viewer only when the load has finished, so there is none during
    // Loading.
    EXPECT_EQ(viewer->Player(), nullptr);

    Stream().opens = true;
    // Ten frames are the limit for noticing that the stream has opened; a slower change fails the
    // assertion below.
    for (int i = 0; i < 10 && viewer->State() == ViewerState::Loading; ++i) Frames(1);
    ASSERT_EQ(viewer->State(), ViewerState::Playing);
    engine::VideoPlayer* player = viewer->Player();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->isLooping) << "the fetcher's player loops; the viewer plays it once";
    // A fresh FakeStream starts disabled and muted, so these two checks hold only if the sound was
    // really switched on through the decoder.
    EXPECT_TRUE(Stream().trackEnabled);
    EXPECT_FALSE(Stream().trackMuted);
    EXPECT_EQ(viewer->_image->GetTexture(), player->Texture());
    EXPECT_FLOAT_EQ(viewer->_aspectRatioFitter->AspectRatio(), 64.0f / 36.0f);
    EXPECT_FALSE(viewer->_spinner->IsActive());
    EXPECT_FLOAT_EQ(viewer->_frameInterpolator->TargetT(), 1.0f);
    EXPECT_EQ(viewer->YoutubeLink(), "https://videos.invalid/trailer");
    EXPECT_TRUE(Control(2)->GetGameObject()->ActiveSelf());
    // The stream was pending for 60 frames and still opened once: waiting polls the same decoder
    // instead of opening another.
    EXPECT_EQ(Stream().opened, 1);
}

TEST_F(VideoViewerTest, TheClipsEndClosesTheViewerAndGivesTheLauncherBack) {
    // Has to be set before the video opens, because the decoder reports the length at the moment
    // it becomes ready.
    Stream().length = 1.0;
    OpenAndPlay();
    ASSERT_EQ(viewer->State(), ViewerState::Playing);
    // Remembered now because the viewer lets go of its player when it closes, while the checks at
    // the end still look at that object.
    engine::VideoPlayer* player = viewer->Player();
    Seconds(1.2f);
    // After 72 frames the 1 s clip is over, but the closing fade may still be running, so the test
    // rules out Playing without naming the next state.
    EXPECT_NE(viewer->State(), ViewerState::Playing) << "the end closes it";
    Seconds(1.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Closed);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(navigationSwitches, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(MusicTarget(), 1.0f);
    EXPECT_TRUE(viewer->YoutubeLink().empty());
    EXPECT_EQ(viewer->Player(), nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->IsPlaying()) << "it never loops";
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
}

TEST_F(VideoViewerTest, BackWhileLoadingClosesItAndTheLateLoadShowsNothing) {
    Stream().opens = false;
    viewer->Open(Address(), "https://videos.invalid/trailer");
    Frames(5);
    // Written directly and not through the host callback, so no switch is recorded; the last check
    // then shows that the viewer turned navigation back on.
    navigationActive = false;
    viewer->Navigate(InputNavigation::Back);
    EXPECT_EQ(viewer->State(), ViewerState::Closing);
    EXPECT_FALSE(viewer->_spinner->IsActive());
    Seconds(1.0f);
    ASSERT_EQ(viewer->State(), ViewerState::Closed);
    // The stream opens only after the viewer has closed, so anything shown from here on would come
    // from the abandoned load.
    Stream().opens = true;
    Seconds(1.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Closed);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(viewer->_spinner->IsActive()) << "the spinner stays off";
    EXPECT_EQ(viewer->Player(), nullptr);
    EXPECT_FLOAT_EQ(viewer->_frameInterpolator->TargetT(), 0.0f);
    EXPECT_TRUE(viewer->YoutubeLink().empty());
    EXPECT_TRUE(navigationActive);
}

TEST_F(VideoViewerTest, ALoadThatEndsAfterANewerOpenDoesNotReplaceIt) {
    // The first video hangs; the player gives up on it and opens another, which plays; then the first arrives.
    Stream("first").opens = false;
    viewer->Open(Address("first"));
    Frames(5);
    navigationActive = false;
    viewer->Exit();
    // No frame runs between Exit and this Open, so the second video is requested while the first
    // closing is still under way.
    OpenAndPlay("", "second");
    ASSERT_EQ(viewer->State(), ViewerState::Playing);
    engine::VideoPlayer* second = viewer->Player();
    // Releases the first load while the second plays; the second of frames that follows gives it
    // time to arrive and do harm if it were not ignored.
    Stream("first").opens = true;
    Seconds(1.0f);
    EXPECT_EQ(viewer->State(), ViewerState::Playing);
    EXPECT_EQ(viewer->Player(), second);
    EXPECT_EQ(viewer->_image->GetTexture(), second->Texture());
}

TEST_F(VideoViewerTest, AVideoThatCannotBeHadClosesTheViewer) {
    struct Case {
        const char* name;
        bool fails, picture;
    };
    const Case cases[] = {{"a broken stream", true, true}, {"a stream that never gives a picture", false, false}};
    webHelper->timeoutSeconds = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has an address of its own, so the second cannot meet the stream entry or a
        // result left by the first.
        const std::string name = c.fails ? "broken" : "blank";
        Stream(name).fails = c.fails;
        Stream(name).picture = c.picture;
        // Cleared for each case, so that the {false, true} below counts the switches of this
        // opening alone.
        navigationSwitches.clear();
        viewer->Open(Address(name));
        Seconds(0.8f);
        // At 0.8 s the broken stream must have left Loading already, while the blank one still
        // waits for the 1 s time-out; both cases fit in one comparison with !fails.
        EXPECT_EQ(viewer->State() == ViewerState::Loading, !c.fails);
        // The fetcher's time-out (shortened here from 15 s) ends a load that never shows a picture.
        Seconds(1.5f);
        EXPECT_EQ(viewer->State(), ViewerState::Closed);
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_EQ(navigationSwitches, (std::vector<bool>{false, true}));
        EXPECT_FLOAT_EQ(MusicTarget(), 1.0f);
        EXPECT_TRUE(log.Contains("The video " + Address(name) + " cannot be shown"));
    }
    // Belongs to the blank stream: the broken one ends with its own error before the time-out is
    // reached.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gave no picture within 1 s"));
}

TEST_F(VideoViewerTest, TheButtonsCycleAndTheSoundButtonShowsTheStateAndNamesTheAction) {
    OpenAndPlay();
    navigationActive = false;
    engine::VideoPlayer* player = viewer->Player();
    ASSERT_NE(player, nullptr);
    // One command and the complete state expected after it. The rows run in order on the same
    // viewer, so each starts from what the previous one left, and listing every value catches a
    // button that disturbs another.
    struct Step {
        const char* name;
        InputNavigation command;  // Up: nothing
        int activeControl;
        ControlType type0, type1;
        const char* icon1;
        const char* tooltip1;
        bool playing, muted;
        float darken;
    };
    // Reset: play/pause shows Pause, the sound button the "unmute" icon with the tooltip "Mute" while the
    // sound plays.
    const Step steps[] = {
        {"after the reset", InputNavigation::Up, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true,
         false, 0},
        {"pause", InputNavigation::Select, 0, ControlType::Play, ControlType::Unmute, "unmute", "Mute", false, false,
         1},
        {"play", InputNavigation::Select, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false, 0},
        {"to the sound", InputNavigation::Right, 1, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true,
         false, 0},
        {"mute", InputNavigation::Select, 1, ControlType::Pause, ControlType::Mute, "mute", "Unmute", true, true, 0},
        {"unmute", InputNavigation::Select, 1, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false,
         0},
        {"left", InputNavigation::Left, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false, 0},
        {"left wraps", InputNavigation::Left, 3, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false,
         0},
        {"right wraps", InputNavigation::Right, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true,
         false, 0},
        {"down", InputNavigation::Down, 0, ControlType::Pause, ControlType::Unmute, "unmute", "Mute", true, false, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        viewer->Navigate(s.command);
        // The command is given one frame to take effect before anything is read.
        Frames(1);
        // Moving wraps over the four buttons: Left from 0 gives 3, and Right from 3 gives 0 again.
        EXPECT_EQ(viewer->ActiveControl(), s.activeControl);
        EXPECT_EQ(Control(0)->ActiveControlType(), s.type0);
        EXPECT_EQ(Control(1)->ActiveControlType(), s.type1);
        // Each key has a texture of its own in the fixture, so comparing pointers tells which icon
        // is shown.
        EXPECT_EQ(Control(1)->_image->GetTexture(), Icon(s.icon1));
        EXPECT_EQ(Tooltip(1), s.tooltip1);
        EXPECT_EQ(player->IsPlaying(), s.playing);
        EXPECT_EQ(player->GetDirectAudioMute(0), s.muted);
        // The player's mute flag and the decoder's track are checked separately, since the setting
        // has to travel from one to the other.
        EXPECT_EQ(Stream().trackMuted, s.muted);
        EXPECT_FLOAT_EQ(viewer->_pauseDarkenInterpolator->TargetT(), s.darken);
    }
    // The outside link opens through the link parser; the minimise button closes.
    viewer->Navigate(InputNavigation::Right);
    // The last row left button 0 active, so two steps right reach the outside link at 2, and one
    // more below reaches the minimise button at 3.
    viewer->Navigate(InputNavigation::Right);
    viewer->Navigate(InputNavigation::Select);
    EXPECT_EQ(parser->opened, std::vector<std::string>{"https://videos.invalid/trailer"});
    viewer->Navigate(InputNavigation::Right);
    viewer->Navigate(InputNavigation::Select);
    // No frame has run since the command, so the viewer is still Closing and not yet Closed.
    EXPECT_EQ(viewer->State(), ViewerState::Closing);
}

}  // namespace
