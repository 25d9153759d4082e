/*
 * Translates SDL key codes into the engine's KeyCode in two ways. Codes in the character range are
 * taken over as they are, provided the engine has a name for them; the others go through a table
 * built on first use. A key found in neither way gives false and leaves the output untouched.
 */
#include "engine/platform/sdl/SdlKeys.h"

#include <SDL.h>

#include <unordered_map>

namespace engine {
namespace {

// The keys whose SDL code is not their character.
const std::unordered_map<int, KeyCode>& SpecialKeys() {
    // Built once by the lambda and then only read, so returning a reference is enough.
    static const std::unordered_map<int, KeyCode> keys = [] {
        std::unordered_map<int, KeyCode> k = {
            {SDLK_CLEAR, KeyCode::Clear},
            {SDLK_PAUSE, KeyCode::Pause},
            {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
            {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
            {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
            {SDLK_KP_MINUS, KeyCode::KeypadMinus},
            {SDLK_KP_PLUS, KeyCode::KeypadPlus},
            {SDLK_KP_ENTER, KeyCode::KeypadEnter},
            {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
            {SDLK_UP, KeyCode::UpArrow},
            {SDLK_DOWN, KeyCode::DownArrow},
            {SDLK_RIGHT, KeyCode::RightArrow},
            {SDLK_LEFT, KeyCode::LeftArrow},
            {SDLK_INSERT, KeyCode::Insert},
            {SDLK_HOME, KeyCode::Home},
            {SDLK_END, KeyCode::End},
            {SDLK_PAGEUP, KeyCode::PageUp},
            {SDLK_PAGEDOWN, KeyCode::PageDown},
            {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
            {SDLK_CAPSLOCK, KeyCode::CapsLock},
            {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
            {SDLK_RSHIFT, KeyCode::RightShift},
            {SDLK_LSHIFT, KeyCode::LeftShift},
            {SDLK_RCTRL, KeyCode::RightControl},
            {SDLK_LCTRL, KeyCode::LeftControl},
            {SDLK_RALT, KeyCode::RightAlt},
            {SDLK_LALT, KeyCode::LeftAlt},
            {SDLK_LGUI, KeyCode::LeftWindows},
            {SDLK_RGUI, KeyCode::RightWindows},
            {SDLK_MODE, KeyCode::AltGr},
            {SDLK_HELP, KeyCode::Help},
            {SDLK_PRINTSCREEN, KeyCode::Print},
            {SDLK_SYSREQ, KeyCode::SysReq},
            {SDLK_MENU, KeyCode::Menu},
            {SDLK_APPLICATION, KeyCode::Menu},
        };
        // SDL numbers the keypad from 1 to 9 with 0 last, so the keys are listed by digit instead
        // of being counted up from SDLK_KP_0. The loop needs Keypad0 to Keypad9 to be consecutive
        // in KeyCode: i = 3 maps SDLK_KP_3 to Keypad0 + 3.
        const SDL_Keycode keypad[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                        SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int i = 0; i < 10; ++i) k[keypad[i]] = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i);
        // SDL's codes jump between F12 and F13, hence a list here too; F1 to F15 must be
        // consecutive in KeyCode.
        const SDL_Keycode functions[15] = {SDLK_F1, SDLK_F2,  SDLK_F3,  SDLK_F4,  SDLK_F5,  SDLK_F6,  SDLK_F7, SDLK_F8,
                                           SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12, SDLK_F13, SDLK_F14, SDLK_F15};
        for (int i = 0; i < 15; ++i) k[functions[i]] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
        return k;
    }();
    return keys;
}

}  // namespace

bool KeyCodeFromSdlKey(int sdlKey, KeyCode& key) {
    // Below 128 SDL codes are the character (letters lower case), as ours are.
    if (sdlKey > 0 && sdlKey < 128) {
        auto code = static_cast<KeyCode>(sdlKey);
        // The cast accepts any number, so the name lookup decides whether it is a key the engine
        // knows.
        if (KeyCodeName(code).empty()) return false;
        key = code;
        return true;
    }
    const auto& special = SpecialKeys();
    auto it = special.find(sdlKey);
    // Code 0 (SDLK_UNKNOWN) ends here, as do characters from 128 up, such as 233 for é on a French
    // layout.
    if (it == special.end()) return false;
    key = it->second;
    return true;
}

}  // namespace engine
