#pragma once

#include <vector>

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

    // The most of the view's height a bar along its bottom may take: the board keeps at least the rest.
    static constexpr float MAX_CLEAR_BELOW = 0.4f;
    // The share of the view's height kept between the floor and a bar in a close view.
    static constexpr float BAR_GAP = 0.04f;

    // The smallest orthographic size that shows the whole box with its margin, for a camera turned by `rotation`
    // at `aspect` (width over height), above a band of `clearBelow` of the view's height kept free along its
    // bottom (a result bar); 0 when there is no board.
    float FitSize(const engine::Quaternion& rotation, float aspect, float clearBelow = 0.0f) const;
    // `position` moved across the view (never along it) so that a view of `size` at `aspect` stays over the board
    // in the part of the view above the band `clearBelow`: centred there where it is as large as the board or
    // larger, within the board's sides where it is smaller.
    engine::Vector3 Clamp(const engine::Vector3& position, const engine::Quaternion& rotation, float size, float aspect,
                          float clearBelow = 0.0f) const;
    // The smallest orthographic size at which a view centred on `position` shows the lowest point of the floor
    // (of the box for a frame made of a box) above the band `clearBelow`, a sliver to spare (0 when the floor is
    // above it at any size): a close view keeps the board's lower cells out from under a bar by seeing farther.
    float SizeClearingBelow(const engine::Vector3& position, const engine::Quaternion& rotation,
                            float clearBelow) const;
    // `position` moved down the view (only down) as far as a view of `size` needs so that the floor's lowest
    // point shows above the band `clearBelow`, a sliver to spare.
    engine::Vector3 LowerToClear(const engine::Vector3& position, const engine::Quaternion& rotation, float size,
                                 float clearBelow) const;

private:
    struct Extent {
        float centerX, centerY, halfX, halfY;
    };
    static float Band(float clearBelow);
    // The lowest the floor's pieces reach up the view of a camera turned by `rotation`.
    float FloorBottom(const engine::Quaternion& rotation) const;
    Extent Across(const engine::Quaternion& rotation) const;

    engine::Bounds box;
    // The floor's pieces (their colliders' boxes), whose corners the lowest cell on screen is one of.
    std::vector<engine::Bounds> floors;
    bool empty = true;
};
