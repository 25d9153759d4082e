/*
 * Translates between key codes and their text names. BuildNames lists the pairs, Tables() turns
 * that list once into a map by name and an array by code, and the two public functions look things
 * up there. The order of the list matters: the first name given for a code is the one KeyCodeName
 * returns, while later ones are merely accepted as input.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct NamedKey {
    KeyCode code;
    std::string name;
};

// Canonical names first; a later entry for the same code is an alias accepted by KeyCodeFromName only.
std::vector<NamedKey> BuildNames() {
    // Letters in names must be lower case here, because KeyCodeFromName lowers its input before
    // the lookup.
    std::vector<NamedKey> names = {
        {KeyCode::Backspace, "backspace"},
        {KeyCode::Tab, "tab"},
        {KeyCode::Clear, "clear"},
        {KeyCode::Return, "return"},
        {KeyCode::Pause, "pause"},
        {KeyCode::Escape, "escape"},
        {KeyCode::Space, "space"},
        {KeyCode::Exclaim, "!"},
        {KeyCode::DoubleQuote, "\""},
        {KeyCode::Hash, "#"},
        {KeyCode::Dollar, "$"},
        {KeyCode::Percent, "%"},
        {KeyCode::Ampersand, "&"},
        {KeyCode::Quote, "'"},
        {KeyCode::LeftParen, "("},
        {KeyCode::RightParen, ")"},
        {KeyCode::Asterisk, "*"},
        {KeyCode::Plus, "+"},
        {KeyCode::Comma, ","},
        {KeyCode::Minus, "-"},
        {KeyCode::Period, "."},
        {KeyCode::Slash, "/"},
        {KeyCode::Colon, ":"},
        {KeyCode::Semicolon, ";"},
        {KeyCode::Less, "<"},
        {KeyCode::Equals, "="},
        {KeyCode::Greater, ">"},
        {KeyCode::Question, "?"},
        {KeyCode::At, "@"},
        {KeyCode::LeftBracket, "["},
        {KeyCode::Backslash, "\\"},
        {KeyCode::RightBracket, "]"},
        {KeyCode::Caret, "^"},
        {KeyCode::Underscore, "_"},
        {KeyCode::BackQuote, "`"},
        {KeyCode::LeftCurlyBracket, "{"},
        {KeyCode::Pipe, "|"},
        {KeyCode::RightCurlyBracket, "}"},
        {KeyCode::Tilde, "~"},
        {KeyCode::Delete, "delete"},
        {KeyCode::KeypadPeriod, "[.]"},
        {KeyCode::KeypadDivide, "[/]"},
        {KeyCode::KeypadMultiply, "[*]"},
        {KeyCode::KeypadMinus, "[-]"},
        {KeyCode::KeypadPlus, "[+]"},
        {KeyCode::KeypadEnter, "enter"},
        {KeyCode::KeypadEnter, "[enter]"},
        {KeyCode::KeypadEquals, "equals"},
        {KeyCode::KeypadEquals, "[=]"},
        {KeyCode::UpArrow, "up"},
        {KeyCode::DownArrow, "down"},
        {KeyCode::RightArrow, "right"},
        {KeyCode::LeftArrow, "left"},
        {KeyCode::Insert, "insert"},
        {KeyCode::Home, "home"},
        {KeyCode::End, "end"},
        {KeyCode::PageUp, "page up"},
        {KeyCode::PageDown, "page down"},
        {KeyCode::Numlock, "numlock"},
        {KeyCode::CapsLock, "caps lock"},
        {KeyCode::ScrollLock, "scroll lock"},
        {KeyCode::RightShift, "right shift"},
        {KeyCode::LeftShift, "left shift"},
        {KeyCode::RightControl, "right ctrl"},
        {KeyCode::LeftControl, "left ctrl"},
        {KeyCode::RightAlt, "right alt"},
        {KeyCode::LeftAlt, "left alt"},
        {KeyCode::RightCommand, "right cmd"},
        {KeyCode::LeftCommand, "left cmd"},
        {KeyCode::LeftWindows, "left super"},
        {KeyCode::RightWindows, "right super"},
        {KeyCode::AltGr, "alt gr"},
        {KeyCode::Help, "help"},
        {KeyCode::Print, "print screen"},
        {KeyCode::SysReq, "sys req"},
        {KeyCode::Break, "break"},
        {KeyCode::Menu, "menu"},
    };
    // Counts up from the first code of a row, which relies on the digit codes being consecutive in
    // both rows. The brackets keep keypad names apart: "7" is the main row and "[7]" the keypad.
    for (int i = 0; i <= 9; ++i) {
        names.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), std::to_string(i)});
        names.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i), "[" + std::to_string(i) + "]"});
    }
    // The character value itself is used as the key code, so the enum's letter codes must match
    // the lower case characters.
    for (char c = 'a'; c <= 'z'; ++c) names.push_back({static_cast<KeyCode>(c), std::string(1, c)});
    for (int i = 1; i <= 15; ++i) {
        // Names start at f1 but offsets at 0, so "f5" is F1 + 4.
        names.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i - 1), "f" + std::to_string(i)});
    }
    for (int i = 0; i < MOUSE_BUTTON_COUNT; ++i) names.push_back({MouseButtonKey(i), "mouse " + std::to_string(i)});
    for (int i = 0; i < JOYSTICK_BUTTON_COUNT; ++i) {
        names.push_back({JoystickButton(i), "joystick button " + std::to_string(i)});
        names.push_back({Joystick1Button(i), "joystick 1 button " + std::to_string(i)});
    }
    return names;
}

struct NameTables {
    std::unordered_map<std::string, KeyCode> byName;
    // Indexed by key code. Codes without a name keep an empty string.
    std::array<std::string, KEY_CODE_LIMIT> byCode;
};

// Built on first use and shared afterwards; the language makes the initialization of a local
// static safe against concurrent first calls.
const NameTables& Tables() {
    static const NameTables tables = [] {
        NameTables t;
        for (auto& entry : BuildNames()) {
            // emplace leaves an existing entry alone, so if a name were listed twice the first
            // code would keep it.
            t.byName.emplace(entry.name, entry.code);
            // The index isn't checked, so every code in the list must be below KEY_CODE_LIMIT.
            auto& canonical = t.byCode[static_cast<std::size_t>(entry.code)];
            // Keeps the first name: KeypadEnter is shown as "enter", and "[enter]" remains an
            // alias.
            if (canonical.empty()) canonical = entry.name;
        }
        return t;
    }();
    return tables;
}

}  // namespace

// Ignores the case of ASCII letters, so "Left Shift" finds "left shift", but spaces must match
// exactly. On failure out is left untouched, so callers must check the result before using it.
bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    std::string lower(name);
    for (char& c : lower) {
        // Lowered by hand, which keeps the result independent of the locale and leaves the bytes
        // of non-ASCII text as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const auto& tables = Tables();
    auto it = tables.byName.find(lower);
    if (it == tables.byName.end()) return false;
    out = it->second;
    return true;
}

// Returns a view into the static table, so nothing is copied and the caller owns nothing. The
// result is empty for codes out of range and for codes without a name; any other result is
// accepted by KeyCodeFromName and leads back to the same code.
std::string_view KeyCodeName(KeyCode code) {
    int index = static_cast<int>(code);
    if (index <= 0 || index >= KEY_CODE_LIMIT) return {};
    return Tables().byCode[static_cast<std::size_t>(index)];
}

}  // namespace engine
