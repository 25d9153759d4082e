/*
 * Builds a timetable of input events, from code or from text, and plays it into Input and Gamepad
 * one frame at a time. The builder methods and Parse both end in Add, which checks the frame and
 * appends a Step to that frame's list in frames_; Feed later walks the list in the same order and
 * turns each Step into one queue call. Feed leaves the steps in place, so feeding a frame twice
 * queues its events twice. Finger positions are recorded while feeding, so Lift relies on frames
 * being fed in ascending order.
 */
#include "engine/input/ScriptedInput.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// The outer loop skips a run of blanks and then takes a run of non-blanks, so repeated spaces and
// tabs never yield an empty word. The views point into the caller's text and last only as long as
// it does.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word has to be the number: from_chars stops at the first character it can't use, so
// "12x" leaves ptr at the x and is refused. An empty word, a leading plus sign and a value too
// large for int fail too. After a failure out may already be written, as with the 12 here, so
// callers use it only on true.
bool ToInt(std::string_view word, int& out) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

bool ToFloat(std::string_view word, float& out) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars also reads "inf" and "nan" as floats; isfinite keeps them out of positions,
    // deltas and axis values.
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(out);
}

// The words from index first on, joined by single spaces ("page" "up" -> "page up").
std::string Join(const std::vector<std::string_view>& words, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

}  // namespace

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::Press(KeyCode key) {
    script_.Add(frame_, {Kind::Key, static_cast<int>(key), true});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::Release(KeyCode key) {
    script_.Add(frame_, {Kind::Key, static_cast<int>(key), false});
    return *this;
}

// The release goes into the next frame's list at the time of the call, behind whatever that list
// already holds. At(3).Tap(k) followed by At(4).Press(k) therefore releases and presses again in
// frame 4, while the opposite call order ends frame 4 with the release.
ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::Tap(KeyCode key) {
    // No run reaches the frame after the last one, so a tap there has no release to play.
    if (script_.Add(frame_, {Kind::Key, static_cast<int>(key), true}) && frame_ < MAX_FRAME) {
        // A refused tap must not leave its release behind: for frame -1 this second Add would land
        // on frame 0, which is valid, and queue a release without a press.
        script_.Add(frame_ + 1, {Kind::Key, static_cast<int>(key), false});
    }
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::MouseMove(Vector2 position) {
    script_.Add(frame_, {Kind::MouseMove, 0, false, position});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::MouseDown(int button) {
    script_.Add(frame_, {Kind::MouseButton, button, true});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::MouseUp(int button) {
    script_.Add(frame_, {Kind::MouseButton, button, false});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::Scroll(Vector2 delta) {
    script_.Add(frame_, {Kind::Scroll, 0, false, delta});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::Touch(int fingerId, Vector2 position) {
    script_.Add(frame_, {Kind::Touch, fingerId, true, position});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::Lift(int fingerId) {
    // Carries no position, because Feed looks it up in fingers_. That is why lifting in place and
    // lifting at a point are two kinds instead of one kind with a default position.
    script_.Add(frame_, {Kind::Lift, fingerId, false});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::Lift(int fingerId, Vector2 position) {
    script_.Add(frame_, {Kind::LiftAt, fingerId, false, position});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::Text(std::string text) {
    Step step{Kind::Text};
    step.text = std::move(text);
    script_.Add(frame_, std::move(step));
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::PadAxis(int axis, float value) {
    Step step{Kind::PadAxis, axis};
    step.value = value;
    script_.Add(frame_, std::move(step));
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::PadConnect(std::string name) {
    Step step{Kind::PadConnect};
    step.text = std::move(name);
    script_.Add(frame_, std::move(step));
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::PadDisconnect() {
    script_.Add(frame_, {Kind::PadDisconnect});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::PadPress(GamepadButton button) {
    script_.Add(frame_, {Kind::PadButton, static_cast<int>(button), true});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::PadRelease(GamepadButton button) {
    script_.Add(frame_, {Kind::PadButton, static_cast<int>(button), false});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::PadStick(GamepadSide side, Vector2 value) {
    script_.Add(frame_, {Kind::PadStick, static_cast<int>(side), false, value});
    return *this;
}

ScriptedInput::FrameBuilder& ScriptedInput::FrameBuilder::PadTrigger(GamepadSide side, float value) {
    Step step{Kind::PadTrigger, static_cast<int>(side)};
    step.value = value;
    script_.Add(frame_, std::move(step));
    return *this;
}

// The builder holds a reference to this script, so it must not outlive it. The frame isn't checked
// here but by Add for each event, so At(-1) with two presses logs two errors.
ScriptedInput::FrameBuilder ScriptedInput::At(int frame) { return FrameBuilder(*this, frame); }

bool ScriptedInput::Add(int frame, Step step) {
    if (frame < 0 || frame > MAX_FRAME) {
        Logger::Error("Scripted input for frame " + std::to_string(frame) + " is ignored: frames run from 0 to " +
                      std::to_string(MAX_FRAME) + ".");
        return false;
    }
    // operator[] creates the frame's list on first use. It comes after the range check, and Feed
    // looks frames up with find, so no empty list arises and Empty and LastFrame count only frames
    // with events.
    frames_[frame].push_back(std::move(step));
    return true;
}

void ScriptedInput::Feed(int frameIndex) {
    auto it = frames_.find(frameIndex);
    if (it == frames_.end()) return;
    for (const auto& step : it->second) {
        switch (step.kind) {
            case Kind::Key: Input::QueueKey(static_cast<KeyCode>(step.code), step.down); break;
            case Kind::MouseButton: Input::QueueMouseButton(step.code, step.down); break;
            case Kind::MouseMove: Input::QueueMousePosition(step.vector); break;
            case Kind::Scroll: Input::QueueScroll(step.vector); break;
            case Kind::Touch:
                fingers_[step.code] = step.vector;
                Input::QueueTouch(step.code, step.vector, true);
                break;
            case Kind::Lift: Input::QueueTouch(step.code, fingers_[step.code], false); break;
            case Kind::LiftAt:
                fingers_[step.code] = step.vector;
                Input::QueueTouch(step.code, step.vector, false);
                break;
            case Kind::Text: Input::QueueText(step.text); break;
            case Kind::PadAxis: Input::QueuePadAxis(step.code, step.value); break;
            case Kind::PadConnect: Gamepad::QueueConnect(step.text); break;
            case Kind::PadDisconnect: Gamepad::QueueDisconnect(); break;
            case Kind::PadButton: Gamepad::QueueButton(static_cast<GamepadButton>(step.code), step.down); break;
            case Kind::PadStick: Gamepad::QueueStick(static_cast<GamepadSide>(step.code), step.vector); break;
            case Kind::PadTrigger: Gamepad::QueueTrigger(static_cast<GamepadSide>(step.code), step.value); break;
        }
    }
}

// The map is sorted by frame, so its last key is the highest frame. A tap counts with its release:
// a script holding just At(9).Tap(k) gives 10.
int ScriptedInput::LastFrame() const { return frames_.empty() ? -1 : frames_.rbegin()->first; }

bool ScriptedInput::Parse(std::string_view text, std::string* error) {
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Events go into a scratch script first. A bad line returns early and drops it, so the events
    // of the good lines before it never reach this script.
    ScriptedInput parsed;
    int lineNumber = 0;
    std::size_t pos = 0;
    // After the last line pos is size + 1, which ends the loop. Text ending in a newline gets one
    // more pass over an empty line, since pos then equals size, and that pass is skipped as blank.
    // Empty text likewise makes one pass and succeeds with an empty script.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Without this, CRLF text would leave the '\r' on the last word, since Words splits at
        // spaces and tabs alone, and "up\r" would not match "up".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only whole-line comments: '#' is also a key name and may appear in typed text.
        std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] == '#') continue;
        auto words = Words(line);
        if (words.empty()) continue;

        auto fail = [&](const std::string& why) {
            std::string message =
                "Input script line " + std::to_string(lineNumber) + ": " + why + ": \"" + std::string(line) + "\"";
            Logger::Error(message);
            if (error != nullptr) *error = message;
            return false;
        };

        int frame = 0;
        if (!ToInt(words[0], frame) || frame < 0 || frame > MAX_FRAME) {
            return fail("the frame must be a number from 0 to " + std::to_string(MAX_FRAME));
        }
        if (words.size() < 2) return fail("no event");
        auto at = parsed.At(frame);
        std::string_view verb = words[1];
        std::size_t count = words.size();

        if (verb == "key") {
            if (count < 4) return fail("expected key down|up|tap <name>");
            KeyCode key;
            // Key names may span words, so the rest of the line is the name: "3 key down page up"
            // gives "page up". Surplus words become part of the name and are not reported as a
            // wrong count.
            std::string name = Join(words, 3);
            if (!KeyCodeFromName(name, key)) return fail("unknown key \"" + name + "\"");
            if (words[2] == "down") {
                at.Press(key);
            } else if (words[2] == "up") {
                at.Release(key);
            } else if (words[2] == "tap") {
                at.Tap(key);
            } else {
                return fail("expected key down|up|tap <name>");
            }
        } else if (verb == "mouse") {
            if (count >= 3 && words[2] == "move") {
                Vector2 position;
                if (count != 5 || !ToFloat(words[3], position.x) || !ToFloat(words[4], position.y)) {
                    return fail("expected mouse move <x> <y>");
                }
                at.MouseMove(position);
            } else if (count == 4 && (words[2] == "down" || words[2] == "up")) {
                int button = 0;
                if (!ToInt(words[3], button) || button < 0 || button >= MOUSE_BUTTON_COUNT) {
                    return fail("the mouse button must be 0 to " + std::to_string(MOUSE_BUTTON_COUNT - 1));
                }
                if (words[2] == "down") {
                    at.MouseDown(button);
                } else {
                    at.MouseUp(button);
                }
            } else {
                return fail("expected mouse move <x> <y>, mouse down <button> or mouse up <button>");
            }
        } else if (verb == "scroll") {
            Vector2 delta;
            if (count != 4 || !ToFloat(words[2], delta.x) || !ToFloat(words[3], delta.y)) {
                return fail("expected scroll <dx> <dy>");
            }
            at.Scroll(delta);
        } else if (verb == "touch") {
            int finger = 0;
            Vector2 position;
            if (count != 5 || !ToInt(words[2], finger) || !ToFloat(words[3], position.x) ||
                !ToFloat(words[4], position.y)) {
                return fail("expected touch <finger> <x> <y>");
            }
            at.Touch(finger, position);
        } else if (verb == "lift") {
            int finger = 0;
            Vector2 position;
            // Three words lift the finger where it was last fed and five give a position; four
            // would be an x without a y, and are refused.
            if ((count != 3 && count != 5) || !ToInt(words[2], finger)) return fail("expected lift <finger> [<x> <y>]");
            if (count == 5) {
                if (!ToFloat(words[3], position.x) || !ToFloat(words[4], position.y)) {
                    return fail("expected lift <finger> [<x> <y>]");
                }
                at.Lift(finger, position);
            } else {
                at.Lift(finger);
            }
        } else if (verb == "text") {
            // Everything after "text " as written, spaces included.
            std::size_t start = line.find("text") + 4;
            // The search finds the verb itself, because the frame word before it is a whole number
            // and can't contain "text". One separator after it is dropped: in "5 text  hi" start
            // goes from 2 to 6 to 7, leaving " hi". In "5 text" start equals the size, and the
            // event carries an empty string.
            if (start < line.size()) ++start;
            at.Text(std::string(line.substr(std::min(start, line.size()))));
        } else if (verb == "pad") {
            std::string_view what = count >= 3 ? words[2] : std::string_view();
            auto side = [&](std::string_view word, GamepadSide& out) {
                if (word == "left") out = GamepadSide::Left;
                else if (word == "right") out = GamepadSide::Right;
                else return false;
                return true;
            };
            int axis = 0;
            // A number here means the raw axis form, so it is tried before the named forms. With
            // nothing after "pad", what is empty, ToInt fails and the chain ends in the general
            // message.
            if (ToInt(what, axis)) {
                float value = 0.0f;
                if (count != 4 || axis < 0 || axis >= Input::PAD_AXIS_COUNT || !ToFloat(words[3], value)) {
                    return fail("expected pad <axis> <value>");
                }
                at.PadAxis(axis, value);
            } else if (what == "connect") {
                if (count < 4) return fail("expected pad connect <name>");
                at.PadConnect(Join(words, 3));
            } else if (what == "disconnect") {
                if (count != 3) return fail("expected pad disconnect");
                at.PadDisconnect();
            } else if (what == "button") {
                GamepadButton button;
                if (count != 5 || (words[4] != "down" && words[4] != "up")) {
                    return fail("expected pad button <button> down|up");
                }
                if (!GamepadButtonFromName(words[3], button)) {
                    return fail("unknown pad button \"" + std::string(words[3]) + "\"");
                }
                if (words[4] == "down") {
                    at.PadPress(button);
                } else {
                    at.PadRelease(button);
                }
            } else if (what == "stick") {
                GamepadSide s;
                Vector2 value;
                if (count != 6 || !side(words[3], s) || !ToFloat(words[4], value.x) || !ToFloat(words[5], value.y)) {
                    return fail("expected pad stick left|right <x> <y>");
                }
                at.PadStick(s, value);
            } else if (what == "trigger") {
                GamepadSide s;
                float value = 0.0f;
                if (count != 5 || !side(words[3], s) || !ToFloat(words[4], value)) {
                    return fail("expected pad trigger left|right <value>");
                }
                at.PadTrigger(s, value);
            } else {
                return fail("expected pad <axis> <value>, pad connect|disconnect|button|stick|trigger ...");
            }
        } else {
            return fail("unknown event \"" + std::string(verb) + "\"");
        }
    }
    // Reached only when no line failed. The finger positions belong to the old script's playback
    // and are cleared with it, so a later Lift can't pick up a place from before.
    frames_ = std::move(parsed.frames_);
    fingers_.clear();
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes)) {
        std::error_code ec;
        // A folder also exists, so it is tested first. The error_code overloads report filesystem
        // errors without throwing; the checks serve the message alone.
        std::string why = std::filesystem::is_directory(path, ec) ? "it is a folder"
                          : std::filesystem::exists(path, ec)     ? "it cannot be read"
                                                                  : "there is no such file";
        std::string message = "Cannot read the input script " + path + ": " + why + ".";
        Logger::Error(message);
        if (error != nullptr) *error = message;
        return false;
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

}  // namespace engine
