/*
 * Turns a draw command's rectangle into its upright bounds on screen.
 */
#include "engine/gui/GuiRenderer.h"

#include <algorithm>

namespace engine {

Rect GuiDrawCommand::ScreenRect() const {
    // All four corners are needed, since under a rotation each can be an extreme: a 10 by 2
    // rectangle turned by 90 degrees has bounds 2 wide and 10 high.
    Vector3 corners[4] = {
        matrix.MultiplyPoint3x4({rect.XMin(), rect.YMin(), 0.0f}),
        matrix.MultiplyPoint3x4({rect.XMax(), rect.YMin(), 0.0f}),
        matrix.MultiplyPoint3x4({rect.XMin(), rect.YMax(), 0.0f}),
        matrix.MultiplyPoint3x4({rect.XMax(), rect.YMax(), 0.0f}),
    };
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
