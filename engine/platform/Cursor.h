#pragma once

#include <functional>

namespace engine {

// The mouse pointer's visibility. The window backend shows or hides the system cursor through the handler.
class Cursor {
public:
    static bool Visible();
    static void SetVisible(bool visible);
    static void SetVisibilityHandler(std::function<void(bool visible)> handler);
    // Visible, no handler (tests).
    static void Reset();
};

}  // namespace engine
