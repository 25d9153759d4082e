#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The level's board as the camera frames it: the box around its floor and what stands on it, seen along the
// camera's fixed direction. It gives the orthographic size that shows the whole box at a screen's aspect ratio and
// keeps a camera position within it, so a view smaller than the board only ever slides over the board.
class BoardFrame {
public:
    // The share of the view kept clear around the board for the interface's buttons.
    static constexpr float MARGIN = 0.2f;
    // How far above the floor the board reaches: the characters, doors and blocks that stand on it.
    static constexpr float HEADROOM = 2.0f;

    // The box of the scene's objects tagged "Floor" (their colliders), of the renderers under the object named
    // "Board" and the headroom above the floor; empty when the scene has no floor.
    static BoardFrame OfScene();
    static BoardFrame OfBox(const engine::Bounds& box);

    bool Empty() const { return empty; }
    const engine::Bounds& Box() const { return box; }

    // The smallest orthographic size that shows the whole box with its margin, for a camera turned by `rotation`
    // at `aspect` (width over height); 0 when there is no board.
    float FitSize(const engine::Quaternion& rotation, float aspect) const;
    // `position` moved across the view (never along it) so that a view of `size` at `aspect` stays over the board:
    // centred on it where the view is as large as the board or larger, within its sides where it is smaller.
    engine::Vector3 Clamp(const engine::Vector3& position, const engine::Quaternion& rotation, float size,
                          float aspect) const;

private:
    struct Extent {
        float centerX, centerY, halfX, halfY;
    };
    Extent Across(const engine::Quaternion& rotation) const;

    engine::Bounds box;
    bool empty = true;
};
