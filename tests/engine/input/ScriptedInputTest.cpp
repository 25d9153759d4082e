/*
 * Checks that ScriptedInput, built by chained calls or parsed from text, replays events into Input
 * frame by frame, and that faulty scripts are refused. A script given to SetScript is played by
 * BeginFrame itself; otherwise Feed queues the events of one frame and has to run before that
 * frame's BeginFrame. Parse and LoadFile replace the script only when they succeed, and report a
 * failure both in the log and through the error argument.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;
using engine::LogCapture;
using engine::LogLevel;
using engine::ScriptedInput;
using engine::TouchPhase;

namespace {

// Scripts act on the shared Input state, so keys or touches they leave down are cleared between
// tests.
class ScriptedInputTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(ScriptedInputTest, FramesPlayBackInOrder) {
    auto script = std::make_shared<ScriptedInput>();
    script->At(0).Press(KeyCode::Space).MouseMove({10, 20});
    // Tap presses in its own frame and releases in the next, so Escape goes up in frame 2 without
    // a call there. A later Touch on a finger that is already down is a move.
    script->At(1).Tap(KeyCode::Escape).Touch(0, {100, 200});
    script->At(2).Release(KeyCode::Space).Touch(0, {110, 200});
    script->At(3).Lift(0).MouseDown(0).Scroll({0, -1});
    EXPECT_EQ(script->LastFrame(), 3);
    Input::SetScript(script);

    // The script's frame 0 is the first BeginFrame after SetScript.
    Input::BeginFrame(0.02f);  // frame 0
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 20);
    Input::BeginFrame(0.02f);  // frame 1
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame(0.02f);  // frame 2
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::BeginFrame(0.02f);  // frame 3
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 110) << "lifted where it last was";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, -1);
    // Past its last frame the script adds nothing, and the ended touch drops out.
    Input::BeginFrame(0.02f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(ScriptedInputTest, TextFormDrivesTheSameEvents) {
    ScriptedInput script;
    // A line holds a frame number, a device and its arguments. Comments, blank lines, leading
    // spaces and both line endings are accepted, so the carriage return must not become part of
    // "page up". Key names may contain spaces, and text keeps its double space.
    ASSERT_TRUE(script.Parse("# menu walk-through\n"
                             "0 key down page up\r\n"
                             "\n"
                             "   1 key up page up\n"
                             "1 key tap SPACE\n"
                             "2 mouse move 12.5 -3\n"
                             "2 mouse down 1\n"
                             "2 text hello  world\n"
                             "3 touch 4 1 2\n"
                             "4 lift 4 9 9\n"
                             "4 pad 0 -0.5\n"
                             "5 scroll 0 2"));
    EXPECT_EQ(script.LastFrame(), 5);
    for (int frame = 0; frame <= 5; ++frame) {
        // The events must be queued before the frame begins, or they would show one frame late.
        script.Feed(frame);
        Input::BeginFrame(0.02f);
        switch (frame) {
            case 0: EXPECT_TRUE(Input::GetKeyDown(KeyCode::PageUp)); break;
            case 1:
                EXPECT_TRUE(Input::GetKeyUp(KeyCode::PageUp));
                EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
                break;
            case 2:
                EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
                EXPECT_FLOAT_EQ(Input::MousePosition().x, 12.5f);
                EXPECT_FLOAT_EQ(Input::MousePosition().y, -3.0f);
                EXPECT_TRUE(Input::GetMouseButtonDown(1));
                EXPECT_EQ(Input::InputString(), "hello  world");
                break;
            case 3: EXPECT_EQ(Input::GetTouch(0).fingerId, 4); break;
            case 4:
                EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
                // Unlike a lift without coordinates, this one moves the touch to (9, 9) as it
                // ends.
                EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 9);
                break;
            case 5: EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 2); break;
        }
    }
}

TEST_F(ScriptedInputTest, BadLinesNameTheirLineAndKeepTheOldScript) {
    // Besides missing or unknown words, the list covers numbers that parse but are refused, such
    // as nan, and frames beyond the limit: one too large for a 32-bit int, the largest int, and
    // one just past the limit.
    const char* badLines[] = {
        "x key down space",
        "-1 key down a",
        "1 key down nosuchkey",
        "1 key press a",
        "1 key down",
        "1 jump",
        "1",
        "1 mouse move 1",
        "1 mouse move 1 nan",
        "1 mouse down 9",
        "1 touch 0 a b",
        "1 lift",
        "1 scroll 1",
        "1 pad 99 0.5",
        "99999999999 key down a",
        "2147483647 key tap a",
        "100000001 key down a",
    };
    for (const char* bad : badLines) {
        SCOPED_TRACE(bad);
        ScriptedInput script;
        // The old script ends at frame 7, which the replacement cannot reach, so LastFrame tells
        // which of them is loaded.
        ASSERT_TRUE(script.Parse("7 key down a\n"));
        LogCapture log;
        std::string error;
        EXPECT_FALSE(script.Parse(std::string("0 key down b\n") + bad + "\n3 key up b\n", &error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "line 2"));
        EXPECT_EQ(script.LastFrame(), 7) << "the previous script stays";
    }
}

TEST_F(ScriptedInputTest, FramesStopAtTheLongestRun) {
    ScriptedInput script;
    ASSERT_TRUE(script.Parse("100000000 key tap a\n"));
    // The release would fall on frame 100000001, so it is left out.
    EXPECT_EQ(script.LastFrame(), ScriptedInput::MAX_FRAME) << "a tap on the last frame has no release after it";

    LogCapture log;
    script.At(INT_MAX).Tap(KeyCode::A).Press(KeyCode::B);
    script.At(-1).Press(KeyCode::B);
    EXPECT_EQ(script.LastFrame(), ScriptedInput::MAX_FRAME);
    // One message for each of the three events added outside the range: Tap and Press at INT_MAX,
    // Press at -1. None of them extends the script.
    EXPECT_EQ(log.Count("frames run from 0 to 100000000"), 3);
}

TEST_F(ScriptedInputTest, AScriptThatIsNoFileIsAnError) {
    const std::string folder = testing::TempDir();
    // A folder exists but cannot be read as a script, so it gets a reason of its own.
    for (const auto& [path, why] : std::vector<std::pair<std::string, std::string>>{
             {"/nonexistent/input.txt", "there is no such file"}, {folder, "it is a folder"}}) {
        SCOPED_TRACE(path);
        ScriptedInput script;
        ASSERT_TRUE(script.Parse("3 key down a"));
        LogCapture log;
        std::string error;
        EXPECT_FALSE(script.LoadFile(path, &error));
        EXPECT_EQ(error, "Cannot read the input script " + path + ": " + why + ".");
        // The caller and the log get the same text, and it is logged once.
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{error});
        EXPECT_EQ(script.LastFrame(), 3) << "the previous script stays";
    }
}

}  // namespace

// Editors that write a byte-order mark first: the first line still reads, and only at the very start is it skipped.
TEST_F(ScriptedInputTest, AByteOrderMarkAtTheStartIsSkipped) {
    ScriptedInput script;
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow: "\xBF5" would be read as one escape. The tap in frame 9 releases in frame 10, hence
    // the last frame below.
    ASSERT_TRUE(script.Parse("\xEF\xBB\xBF"
                             "5 key tap a\r\n9 key tap b\r\n"));
    EXPECT_EQ(script.LastFrame(), 10);
    // The mark has to be skipped before the line is tested for a comment.
    ASSERT_TRUE(script.Parse("\xEF\xBB\xBF# a comment first\n2 key tap a\n"));
    EXPECT_EQ(script.LastFrame(), 3);
    LogCapture log;
    // On a later line the same bytes are ordinary text, so the frame number does not parse.
    EXPECT_FALSE(script.Parse("1 key tap a\n\xEF\xBB\xBF"
                              "2 key tap b\n"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 2"));
}
