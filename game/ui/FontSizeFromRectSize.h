#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// Fits the font size of the interface text on its own object to the object's rectangle, over a set of texts
// that may be shown there (so switching among them keeps one size). The text localiser calls PerformUpdate
// after it replaced a text; the options rows replace allowedTexts.
class FontSizeFromRectSize : public engine::Behaviour {
public:
    enum class FontSizeMode : int { FromHeight = 0, FromWidth = 1 };

    // Refits when the text or the rectangle changed since the last fit. The engine has no interface text yet, so
    // there is nothing on the object to fit and the call returns at once.
    void PerformUpdate();

    FontSizeMode fontSizeMode = FontSizeMode::FromHeight;
    std::vector<std::string> allowedTexts;
};
