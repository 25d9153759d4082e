/*
 * Checks the debug lines that trace the sleepwalker's predicted way. Table cases build a small
 * level, run it for two frames, then call DrawPath by hand from a chosen point toward +x and
 * compare the recorded segments, written as text, with an expected string. The segments sit in the
 * parallel lists start and end, which the renderer also fills by itself as frames pass. The last
 * test relies on that and counts enabled line renderers with debug on and off.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/rendering/meshes/LineRenderer.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/route/SleepwalkerPathRenderer.h"
#include "game/common/Extensions.h"

namespace walkertest {
namespace {

const Vector3 BACK{0, 0, -1};
// Where the path lines look: blocks, fan air and gadget triggers.
constexpr int AIR_LAYER = 28, GADGET_LAYER = 30;

struct Trace {
    const char* name;
    std::vector<std::string> map;
    std::function<void(WalkerLevel&, engine::Scene&)> extras;
    Vector3 from;
    const char* segments;
};

void PrintTo(const Trace& c, std::ostream* os) { *os << c.name; }

class PathLines : public WalkerTest, public ::testing::WithParamInterface<Trace> {
protected:
    // Writes the segments in list order as "from>to", separated by spaces. %g drops trailing zeros
    // and keeps six significant digits, so (0, 0.5, 2) becomes 0,0.5,2.
    static std::string Text(const SleepwalkerPathRenderer& lines) {
        std::string out;
        char buffer[96];
        for (size_t k = 0; k < lines.start.size(); ++k) {
            const Vector3 a = lines.start[k], b = lines.end[k];
            std::snprintf(buffer, sizeof buffer, "%s%g,%g,%g>%g,%g,%g", out.empty() ? "" : " ", a.x, a.y, a.z, b.x, b.y,
                          b.z);
            out += buffer;
        }
        return out;
    }
};

TEST_P(PathLines, Segments) {
    const Trace& t = GetParam();
    WalkerLevel level;
    level.map = t.map;
    level.extras = [&t](WalkerLevel& l, engine::Scene& s) {
        l.rir->AddComponent<SleepwalkerPathRenderer>();
        // Cases without extras pass nullptr, and calling an empty std::function would throw.
        if (t.extras) t.extras(l, s);
    };
    engine::GameObject* rir = Load(level);
    Frames(2);
    auto* lines = rir->GetComponent<SleepwalkerPathRenderer>();
    lines->objectMask = (1 << SOLID_LAYER) | (1 << AIR_LAYER) | (1 << GADGET_LAYER);
    // Segments recorded during the frames above must not mix with those of the call below.
    lines->start.clear();
    lines->end.clear();
    lines->DrawPath(t.from, {1, 0, 0}, 10.0f);
    EXPECT_EQ(Text(*lines), t.segments);
}

INSTANTIATE_TEST_SUITE_P(
    Route, PathLines,
    ::testing::Values(
        Trace{"StopsAtADropIntoNothing", {">.. "}, nullptr, {0, 1, 0}, "0,1,0>2,1,0"},
        Trace{"GoesOnOnALowerFloorAfterAGap",
              {">.. "},
              [](WalkerLevel& l, engine::Scene& s) {
                  // These tiles lie 5 lower, so the line's height goes from 1 to 1 - 5 = -4 at x
                  // 3.
                  for (int x = 3; x <= 6; ++x) l.Floor(s, l.Cell(x, 0) + Vector3(0, -5, 0));
              },
              {0, 1, 0},
              "0,1,0>2,1,0 0,1,0>3,1,0 3,1,0>3,-4,0 3,-4,0>6,-4,0"},
        Trace{"TurnsRightAtABlock", {">..#", "..."}, nullptr, {0, 1, 1}, "0,1,1>2,1,1 2,1,1>2,1,0"},
        Trace{"JumpsOverATrampoline",
              {">..  ..."},
              [](WalkerLevel& l, engine::Scene& s) {
                  // The layer puts the trampoline within objectMask. The jump itself has no
                  // segment: one ends at x 2, the next starts at x 5.
                  l.TrampolineTo(s, l.Cell(2, 0), l.Cell(5, 0))->SetLayer(GADGET_LAYER);
              },
              {0, 1, 0},
              "0,1,0>2,1,0 5,1,0>6,1,0 6,1,0>7,1,0"},
        Trace{"FollowsAFansBlow",
              {"  . ", ">.. ", "  . ", "  .B"},
              [](WalkerLevel& l, engine::Scene& s) {
                  // Row 0 is the farthest, z 3 here, so the blow toward -z crosses his row at z 2.
                  engine::GameObject* fan = l.Fan(s, l.Cell(2, 0), BACK);
                  Extensions::GetChild(fan->GetTransform(), "AirCollider")->GetGameObject()->SetLayer(AIR_LAYER);
              },
              {0, 0.5f, 2},
              "0,0.5,2>2,0.5,2 2,0.5,2>2,0.5,0 2,0.5,0>2,0.5,0"}));

TEST_F(WalkerTest, PathLinesAreDrawnWhileDebugIsSet) {
    WalkerLevel level;
    level.map = {">..#", "...."};
    level.extras = [](WalkerLevel& l, engine::Scene&) { l.rir->AddComponent<SleepwalkerPathRenderer>(); };
    engine::GameObject* rir = Load(level);
    auto* lines = rir->GetComponent<SleepwalkerPathRenderer>();
    Frames(12);  // past the first 0.1 s
    ASSERT_FALSE(lines->start.empty());
    auto shown = [] {
        int count = 0;
        for (engine::LineRenderer* line : engine::FindObjectsOfType<engine::LineRenderer>())
            count += line->Enabled() ? 1 : 0;
        return count;
    };
    // Counts line renderers in the whole scene, so one enabled elsewhere would break the match.
    EXPECT_EQ(shown(), static_cast<int>(lines->start.size()));
    lines->debug = false;
    Frames(12);
    EXPECT_EQ(shown(), 0);
}

}  // namespace
}  // namespace walkertest
