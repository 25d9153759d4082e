#pragma once

#include <string>

namespace engine {

enum class InputAxisKind { KeyOrMouseButton = 0, MouseMovement = 1, JoystickAxis = 2 };

// A named virtual axis or button. Several entries may share a name; the one with the largest value wins.
struct InputAxis {
    std::string name;
    // Key names as KeyCodeFromName takes them; empty for none.
    std::string positiveButton;
    std::string negativeButton;
    std::string altPositiveButton;
    std::string altNegativeButton;
    // Units per second the value falls back to 0 with no key held (keys only; 0 or less: at once).
    float gravity = 0.0f;
    // Units per second the value moves toward the held direction (keys; 0 or less: at once); a scale for the
    // mouse and pad kinds.
    float sensitivity = 1.0f;
    // Pad values whose magnitude is below this count as 0; the rest is rescaled to start at 0.
    float dead = 0.0f;
    // Pressing the opposite direction starts from 0 instead of ramping through it.
    bool snap = false;
    bool invert = false;
    InputAxisKind kind = InputAxisKind::KeyOrMouseButton;
    // MouseMovement: 0 = x, 1 = y, 2 = scroll wheel. JoystickAxis: the pad axis index.
    int axis = 0;
};

}  // namespace engine
