/*
 * Exercises the shared random generator through its static calls, so results depend on the last
 * seed set and on every draw since. One test compares whole sequences after reseeding; the other
 * draws many values and checks bounds and degenerate ranges.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

namespace {

// Mixes integer, float and vector draws so that one comparison covers them all; each call advances
// the shared state, so the order of these lines is part of the sequence.
std::vector<float> Draws() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::Value());
        out.push_back(Random::InsideUnitCircle().x);
        out.push_back(Random::OnUnitSphere().z);
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    auto first = Draws();
    Random::InitState(42);
    EXPECT_EQ(Draws(), first);
    Random::InitState(43);
    EXPECT_NE(Draws(), first);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u) << "every value of the range comes up";
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or backwards integer range gives its first argument, whereas the reversed float
    // range below still spans both ends.
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width here, 2^32 - 1, does not fit in an int.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        ASSERT_EQ(Random::Range(9, 10), 9);

        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float reversed = Random::Range(3.0f, -3.0f);
        ASSERT_GE(reversed, -3.0f);
        ASSERT_LE(reversed, 3.0f);
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
