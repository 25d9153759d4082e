#pragma once

#include "engine/input/KeyCode.h"

namespace engine {

// The game's key for an SDL key (SDL_Keycode: what the key is labelled on the user's layout, so "w" is the key
// marked W). False for keys the game has no code for.
bool KeyCodeFromSdlKey(int sdlKey, KeyCode& key);

}  // namespace engine
