/*
 * Checks the mapping between key names and KeyCode values in both directions. KeyCodeFromName
 * reports success through its result and writes the code to an output argument, which it leaves
 * alone on failure. KeyCodeName answers with an empty name when a code has none, and the
 * round-trip test uses that to step over gaps in the numbering.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

using engine::KeyCode;
using engine::KeyCodeFromName;
using engine::KeyCodeName;

namespace {

TEST(KeyCodeTest, NamesTheGameUsesResolve) {
    struct Case {
        const char* name;
        KeyCode code;
        // Pins the number apart from the enumerator, so renumbering the enum fails here. Letters
        // and digits equal their character codes.
        int value;
    };
    // "enter" is the keypad key and "return" the main one. The last two rows show that case is
    // ignored.
    const Case cases[] = {
        {"space", KeyCode::Space, 32},
        {"return", KeyCode::Return, 13},
        {"escape", KeyCode::Escape, 27},
        {"backspace", KeyCode::Backspace, 8},
        {"tab", KeyCode::Tab, 9},
        {"enter", KeyCode::KeypadEnter, 271},
        {"page up", KeyCode::PageUp, 280},
        {"page down", KeyCode::PageDown, 281},
        {"up", KeyCode::UpArrow, 273},
        {"down", KeyCode::DownArrow, 274},
        {"right", KeyCode::RightArrow, 275},
        {"left", KeyCode::LeftArrow, 276},
        {"a", KeyCode::A, 'a'},
        {"w", KeyCode::W, 'w'},
        {"z", KeyCode::Z, 'z'},
        {"1", KeyCode::Alpha1, '1'},
        {"[1]", KeyCode::Keypad1, 257},
        {"[+]", KeyCode::KeypadPlus, 270},
        {"left shift", KeyCode::LeftShift, 304},
        {"right ctrl", KeyCode::RightControl, 305},
        {"f1", KeyCode::F1, 282},
        {"f12", KeyCode::F12, 293},
        {"insert", KeyCode::Insert, 277},
        {"home", KeyCode::Home, 278},
        {"end", KeyCode::End, 279},
        {"delete", KeyCode::Delete, 127},
        {"mouse 0", KeyCode::Mouse0, 323},
        {"joystick button 19", KeyCode::JoystickButton19, 349},
        {"joystick 1 button 13", KeyCode::Joystick1Button13, 363},
        {"Page Up", KeyCode::PageUp, 280},
        {"SPACE", KeyCode::Space, 32},
    };
    for (const auto& c : cases) {
        // Starting from None exposes a lookup that reports success without writing a code.
        KeyCode code = KeyCode::None;
        EXPECT_TRUE(KeyCodeFromName(c.name, code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(static_cast<int>(c.code), c.value) << c.name;
    }
}

TEST(KeyCodeTest, UnknownNamesAreRejected) {
    // Spaces count exactly: none are trimmed, merged or optional.
    for (const char* name : {"", "pageup", "page  up", " space", "space ", "f16", "mouse 7", "joystick button 20",
                             "[10]", "leftshift", "ctrl"}) {
        // Starts from a real key, because None could not tell an untouched output from a cleared
        // one.
        KeyCode code = KeyCode::Q;
        EXPECT_FALSE(KeyCodeFromName(name, code)) << '"' << name << '"';
        EXPECT_EQ(code, KeyCode::Q) << "untouched on failure";
    }
}

TEST(KeyCodeTest, EveryNamedCodeRoundTrips) {
    int named = 0;
    for (int value = 1; value < engine::KEY_CODE_LIMIT; ++value) {
        auto code = static_cast<KeyCode>(value);
        std::string_view name = KeyCodeName(code);
        if (name.empty()) continue;
        ++named;
        KeyCode back = KeyCode::None;
        ASSERT_TRUE(KeyCodeFromName(name, back)) << name;
        EXPECT_EQ(back, code) << name;
    }
    // Keeps the loop from passing without checking anything, which it would do if every name came
    // back empty.
    EXPECT_GT(named, 150);
    EXPECT_EQ(KeyCodeName(KeyCode::None), "");
    EXPECT_EQ(KeyCodeName(KeyCode::KeypadEnter), "enter");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(9999)), "");
}

}  // namespace
