/*
 * Measures the board along the camera's right and up axes and derives orthographic sizes and
 * positions from that. OfScene or OfBox builds the frame first; FitSize and Clamp then work on the
 * whole box through Across, while SizeClearingBelow and LowerToClear need only the lowest floor
 * corner from FloorBottom. A size is half the view's height throughout. An empty frame gives size
 * 0 or returns the position unchanged.
 */
#include "game/level/camera/BoardFrame.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/frame/Renderer.h"

using engine::Bounds;
using engine::Quaternion;
using engine::Vector3;

BoardFrame BoardFrame::OfBox(const Bounds& box) {
    BoardFrame frame;
    frame.box = box;
    frame.empty = false;
    return frame;
}

BoardFrame BoardFrame::OfScene() {
    BoardFrame frame;
    bool any = false;
    Bounds box;
    auto add = [&](const Bounds& b) {
        // The first bounds replace the default box, which would otherwise be drawn into the union.
        if (!any) box = b;
        else box.Encapsulate(b);
        any = true;
    };
    float floorTop = -std::numeric_limits<float>::infinity();
    std::vector<Bounds> floors;
    for (engine::GameObject* floor : engine::GameObject::FindGameObjectsWithTag("Floor"))
        for (engine::Collider* collider : floor->GetComponents<engine::Collider>()) {
            const Bounds b = collider->Bounds();
            add(b);
            floors.push_back(b);
            floorTop = std::max(floorTop, b.Max().y);
        }
    // Without a floor collider the frame stays empty even if there is a Board object, as the
    // headroom is measured from the floor's top.
    if (!any) return frame;
    if (engine::GameObject* board = engine::GameObject::Find("Board"))
        for (engine::Renderer* renderer : board->GetComponentsInChildren<engine::Renderer>())
            add(renderer->WorldBounds());
    // Adding a point above the box's own centre raises only its top: with the floor's top at 0.5
    // the box reaches at least y = 2.5, and its sides stay put.
    box.Encapsulate(Vector3(box.center.x, floorTop + HEADROOM, box.center.z));
    frame = OfBox(box);
    // OfBox returns a frame without floor pieces, so they are handed over after it.
    frame.floors = std::move(floors);
    return frame;
}

BoardFrame::Extent BoardFrame::Across(const Quaternion& rotation) const {
    const Vector3 right = rotation * Vector3::Right(), up = rotation * Vector3::Up();
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    const Vector3 lo = box.Min(), hi = box.Max();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick the high or low side of each axis: 5 takes hi.x, lo.y and
        // hi.z. All eight are needed because the rotation decides which corner lies outermost.
        const Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const float x = Vector3::Dot(p, right), y = Vector3::Dot(p, up);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f};
}

// The cap also keeps the divisors positive: at 0.4, FitSize divides by 0.6 and SizeClearingBelow
// by 1 - 0.8 - 0.04 = 0.16.
float BoardFrame::Band(float clearBelow) { return engine::Mathf::Clamp(clearBelow, 0.0f, MAX_CLEAR_BELOW); }

float BoardFrame::FitSize(const Quaternion& rotation, float aspect, float clearBelow) const {
    if (empty || aspect <= 0.0f) return 0.0f;
    const Extent e = Across(rotation);
    // The tighter direction decides. With halfY 3, halfX 10, aspect 2 and a band of 0.25, the
    // height needs 3 / 0.75 = 4 and the width 10 / 2 = 5, so the size is 5 * 1.2 = 6.
    return std::max(e.halfY / (1.0f - Band(clearBelow)), e.halfX / aspect) * (1.0f + MARGIN);
}

Vector3 BoardFrame::Clamp(const Vector3& position, const Quaternion& rotation, float size, float aspect,
                          float clearBelow) const {
    if (empty || aspect <= 0.0f) return position;
    const Extent e = Across(rotation);
    const Vector3 right = rotation * Vector3::Right(), up = rotation * Vector3::Up();
    // The part of the view the board keeps to: its full width, and its height above the band, whose middle lies
    // band * size above the view's.
    const float band = Band(clearBelow);
    // For size 4 and band 0.25 the view runs from -4 to 4 and the band takes the lowest 2, leaving
    // -2 to 4 with its middle at 1.
    const float lift = band * size;
    // How far that part's centre may stray from the board's before it leaves the board on that side.
    const float slackX = std::max(0.0f, e.halfX - size * aspect / (1.0f + MARGIN));
    // With halfY 6, size 3.6 and no band, the slack is 6 - 3 = 3 either way. A view larger than
    // the board gets slack 0, and the clamp below then centres it.
    const float slackY = std::max(0.0f, e.halfY - size * (1.0f - band) / (1.0f + MARGIN));
    const float x = Vector3::Dot(position, right), y = Vector3::Dot(position, up) + lift;
    const float toX = engine::Mathf::Clamp(x, e.centerX - slackX, e.centerX + slackX);
    const float toY = engine::Mathf::Clamp(y, e.centerY - slackY, e.centerY + slackY);
    // Only the right and up parts change, so the depth along the view is kept. The lift is in both
    // y and toY and cancels out here.
    return position + right * (toX - x) + up * (toY - y);
}

float BoardFrame::SizeClearingBelow(const Vector3& position, const Quaternion& rotation, float clearBelow) const {
    const float band = Band(clearBelow);
    if (empty || band <= 0.0f) return 0.0f;
    // The view's bottom is size below its middle and the band's top 2 * band * size above that; the floor's
    // lowest point must lie above it, with a sliver of the view to spare.
    const float below = Vector3::Dot(position, rotation * Vector3::Up()) - FloorBottom(rotation);
    // For band 0.2 the share is 0.56, so a floor point 2.8 below the view's middle needs size 5.
    const float clearShare = 1.0f - 2.0f * band - BAR_GAP;
    return below > 0.0f ? below / clearShare : 0.0f;
}

Vector3 BoardFrame::LowerToClear(const Vector3& position, const Quaternion& rotation, float size,
                                 float clearBelow) const {
    const float band = Band(clearBelow);
    if (empty || band <= 0.0f) return position;
    const Vector3 up = rotation * Vector3::Up();
    // The same condition as in SizeClearingBelow, solved for the position: at size 5 and band 0.2
    // the centre may lie at most 2.8 above the floor's lowest point.
    const float highest = FloorBottom(rotation) + size * (1.0f - 2.0f * band - BAR_GAP);
    const float y = Vector3::Dot(position, up);
    return y > highest ? position - up * (y - highest) : position;
}

float BoardFrame::FloorBottom(const Quaternion& rotation) const {
    const Vector3 up = rotation * Vector3::Up();
    float lowest = std::numeric_limits<float>::infinity();
    auto reach = [&](const Bounds& b) {
        const Vector3 lo = b.Min(), hi = b.Max();
        for (int corner = 0; corner < 8; ++corner)
            lowest = std::min(
                lowest,
                Vector3::Dot({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}, up));
    };
    // A frame made by OfBox has no floor pieces, so its box stands in; otherwise lowest would stay
    // infinite.
    if (floors.empty()) reach(box);
    for (const Bounds& b : floors) reach(b);
    return lowest;
}
