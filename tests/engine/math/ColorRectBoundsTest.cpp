/*
 * Checks Color, Color32, Rect and Bounds against worked numbers: arithmetic, conversions, edge
 * rules and ray hits. The edge rules differ between the types. Rect includes its minimum edges but
 * not its maximum ones, and rects that only touch do not overlap; Bounds includes all its faces,
 * and boxes that touch do intersect. Bounds keeps a centre and half sizes, while its constructor
 * takes the full size.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(ColorTest, ConstructionOperatorsAndLerp) {
    // Three components give an opaque colour, but a default one has zero alpha.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_TRUE(Color::Grey() == Color::Gray());
    EXPECT_TRUE(Color::Clear() == Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Color::Red() * Color(0.5f, 1.0f, 1.0f, 0.25f) == Color(0.5f, 0.0f, 0.0f, 0.25f));
    EXPECT_TRUE(Color::White() * 0.5f == Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Alpha takes part in the arithmetic like the other components: 1 + 1 - 1 = 1.
    EXPECT_TRUE(Color::Red() + Color::Green() - Color::Black() == Color(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Color::White() / 4.0f == Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) != Color(0.5f, 0.5f, 0.51f));

    // t is clamped, the components are not: values above 1 blend as they are.
    const Color from(0.0f, 0.0f, 0.0f, 0.0f);
    const Color to(2.0f, 1.0f, 0.0f, 114.0f);
    EXPECT_TRUE(Color::Lerp(from, to, 0.5f) == Color(1.0f, 0.5f, 0.0f, 57.0f));
    EXPECT_TRUE(Color::Lerp(from, to, 3.0f) == to);
    EXPECT_TRUE(Color::Lerp(from, to, -1.0f) == from);
    // Without the clamp, t = 2 goes as far again beyond the target: alpha 114 becomes 228.
    EXPECT_TRUE(Color::LerpUnclamped(from, to, 2.0f) == Color(4.0f, 2.0f, 0.0f, 228.0f));
}

TEST(ColorTest, Color32ConversionRoundsAndClamps) {
    // 120/255 is not exact in a float, so cutting off the fraction could give 119; the conversion
    // must round.
    const Color grey(120.0f / 255.0f, 19.0f / 255.0f, 1.0f, 0.0f);
    EXPECT_EQ(grey.ToColor32(), Color32(120, 19, 255, 0));
    EXPECT_EQ(Color32(grey), Color32(120, 19, 255, 0));
    // Values are limited to 0 to 255, not-a-number becomes 0, and 0.5 * 255 = 127.5 rounds up to
    // 128.
    EXPECT_EQ(Color(2.0f, -1.0f, Mathf::NOT_A_NUMBER, 0.5f).ToColor32(), Color32(255, 0, 0, 128));
    EXPECT_TRUE(Color32(255, 0, 51, 255).ToColor() == Color(1.0f, 0.0f, 0.2f, 1.0f));
    // The counter is an int because a uint8_t would wrap after 255 and the loop would not end.
    for (int v = 0; v < 256; ++v) {
        const Color32 c(static_cast<uint8_t>(v), 0, 0, 255);
        ASSERT_EQ(c.ToColor().ToColor32(), c) << v;
    }
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 2.0f), Color32(255, 255, 255, 255));
}

TEST(ColorTest, HsvRoundTrip) {
    // Black and grey have no hue of their own, yet they must still come back unchanged.
    const Color colors[] = {
        Color::Red(),   Color::Yellow(), Color::Cyan(), Color(0.2f, 0.4f, 0.9f), Color(0.7f, 0.1f, 0.3f),
        Color::Black(), Color::Gray()};
    for (const Color& c : colors) {
        float h = 0.0f, s = 0.0f, v = 0.0f;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        // Hue is a half-open range, since a full turn is red again, the same as 0.
        EXPECT_LT(h, 1.0f);
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
    EXPECT_TRUE(Color::HSVToRGB(1.0f / 3.0f, 1.0f, 1.0f) == Color::Green());
    // A hue that is not a number is treated as 0, which is red.
    EXPECT_TRUE(Color::HSVToRGB(Mathf::NOT_A_NUMBER, 1.0f, 1.0f) == Color::Red());
}

TEST(RectTest, EdgesContainsAndOverlaps) {
    // The arguments are x, y, width and height, so the far corner is (1 + 4, 2 + 6) = (5, 8).
    const Rect r(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(r.XMin(), 1.0f);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMin(), 2.0f);
    EXPECT_EQ(r.YMax(), 8.0f);
    EXPECT_EQ(r.Center(), Vector2(3.0f, 5.0f));
    EXPECT_EQ(r.Position(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(r.Size(), Vector2(4.0f, 6.0f));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f), r);

    struct Case {
        Vector2 point;
        bool inside;
    };
    // Leaving out the maximum edges means that a point on the border of two adjacent rects belongs
    // to just one of them.
    const Case cases[] = {
        {{1.0f, 2.0f}, true},  {{3.0f, 5.0f}, true},   {{5.0f, 5.0f}, false},
        {{3.0f, 8.0f}, false}, {{0.99f, 5.0f}, false}, {{4.99f, 7.99f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    // A negative size covers the same area as its positive twin.
    EXPECT_TRUE(Rect(5.0f, 8.0f, -4.0f, -6.0f).Contains({3.0f, 5.0f}));

    // The shared area runs from 4 to 5 in x and from 7 to 8 in y.
    EXPECT_TRUE(r.Overlaps(Rect(4.0f, 7.0f, 3.0f, 3.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(5.0f, 2.0f, 1.0f, 1.0f)));  // touching edge only
    EXPECT_FALSE(r.Overlaps(Rect(10.0f, 10.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(r.Overlaps(Rect(2.0f, 3.0f, 1.0f, 1.0f)));  // contained

    Rect moved = r;
    // Moving the left edge keeps the right one in place, so the width grows from 4 to 5.
    moved.SetXMin(0.0f);
    EXPECT_EQ(moved.width, 5.0f);
    EXPECT_EQ(moved.XMax(), 5.0f);
}

TEST(BoundsTest, SizeMinMaxAndGrowth) {
    Bounds b({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f});
    EXPECT_EQ(b.extents, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.Size(), Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(b.Min(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.Max(), Vector3(2.0f, 4.0f, 6.0f));
    // The maximum corner counts as inside, unlike in Rect.
    EXPECT_TRUE(b.Contains({2.0f, 4.0f, 6.0f}));
    EXPECT_FALSE(b.Contains({2.01f, 4.0f, 6.0f}));

    // Growth goes only as far as needed: x reaches down to -1, y up to 5, and z, already covered,
    // stays as it was.
    b.Encapsulate(Vector3(-1.0f, 5.0f, 3.0f));
    EXPECT_EQ(b.Min(), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.Max(), Vector3(2.0f, 5.0f, 6.0f));
    // The added box spans 9 to 11 in x and -1 to 1 in y and z.
    b.Encapsulate(Bounds({10.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(b.Min(), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(b.Max(), Vector3(11.0f, 5.0f, 6.0f));

    Bounds e(Vector3::Zero(), Vector3::One());
    // The amount is added to the full size, so each face moves out by half of it.
    e.Expand(1.0f);
    EXPECT_EQ(e.Size(), Vector3(2.0f, 2.0f, 2.0f));
    e.SetMinMax({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
    EXPECT_EQ(e.center, Vector3(2.0f, 1.0f, 1.0f));
    // Resizing keeps the centre: x is 2 with a half size of 1, so the minimum is 1.
    e.SetSize({2.0f, 2.0f, 2.0f});
    EXPECT_EQ(e.Min(), Vector3(1.0f, 0.0f, 0.0f));

    // The box now ends at x = 3, exactly where this one begins (3.5 - 0.5); the next begins at
    // 4.5.
    EXPECT_TRUE(e.Intersects(Bounds({3.5f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f})));  // touching
    EXPECT_FALSE(e.Intersects(Bounds({5.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f})));
}

TEST(BoundsTest, ClosestPointAndDistance) {
    const Bounds b(Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(b.ClosestPoint({0.5f, -0.5f, 0.2f}), Vector3(0.5f, -0.5f, 0.2f));
    // Each coordinate is limited to -1 to 1 separately, so 0.5 stays as it is.
    EXPECT_EQ(b.ClosestPoint({3.0f, 0.5f, -4.0f}), Vector3(1.0f, 0.5f, -1.0f));
    EXPECT_EQ(b.SqrDistance({0.5f, 0.5f, 0.5f}), 0.0f);
    // The closest point is (1, 0.5, -1), which leaves offsets of 2, 0 and 3.
    EXPECT_FLOAT_EQ(b.SqrDistance({3.0f, 0.5f, -4.0f}), 4.0f + 9.0f);
}

TEST(BoundsTest, IntersectRay) {
    const Bounds box({0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f});  // z from 4 to 6
    struct Case {
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float distance;
    };
    // The direction is normalised, so its length does not change the distance. A zero direction
    // hits only from inside. The first diagonal ray goes 2 units in x and 2 in z to reach the box,
    // 2 * sqrt(2) in all; the second leaves the box's x range at z = 3, short of the near face at
    // 4.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, Vector3::Forward(), true, 4.0f},
        {{0.0f, 0.0f, 0.0f}, Vector3::Forward() * 10.0f, true, 4.0f},  // distance in world units
        {{0.0f, 0.0f, 0.0f}, Vector3::Back(), false, 0.0f},
        {{0.0f, 0.0f, 10.0f}, Vector3::Back(), true, 4.0f},
        {{0.0f, 2.0f, 0.0f}, Vector3::Forward(), false, 0.0f},  // parallel, outside the slab
        {{0.0f, 1.0f, 0.0f}, Vector3::Forward(), true, 4.0f},   // grazing the top face
        {{0.0f, 0.0f, 5.0f}, Vector3::Right(), true, 0.0f},     // starts inside
        {{0.0f, 0.0f, 5.0f}, Vector3::Zero(), true, 0.0f},
        {{0.0f, 0.0f, 0.0f}, Vector3::Zero(), false, 0.0f},
        {{-3.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 1.0f}, true, 2.0f * 1.41421356f},
        {{-3.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 1.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin (" << c.origin.x << "," << c.origin.y << "," << c.origin.z
                                        << ") dir (" << c.direction.x << "," << c.direction.y << "," << c.direction.z
                                        << ")");
        // Starts at -1 so that a hit from inside has to write its 0.
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.origin, c.direction, distance), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
        }
        // The overload without a distance must agree on each case.
        EXPECT_EQ(box.IntersectRay(c.origin, c.direction), c.hit);
    }
}

}  // namespace
}  // namespace engine
