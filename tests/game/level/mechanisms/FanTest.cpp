/*
 * Checks how a fan's wind is measured, handed to a walker, and shown and heard, in small levels
 * built from text maps. A table of fan and block layouts tests the range and what is sized from
 * it: the air trigger, the cells, the wind model and the end position. The remaining tests share a
 * fixture with one fan on column 0 and look at the blow records, the speed curves and the pipe's
 * animation. The fan measures again while frames run, so a test that adds or removes a solid has
 * to run frames before it reads the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/walker/BlowInformation.h"
#include "game/level/mechanisms/BlowSoundEventHandler.h"
#include "game/level/mechanisms/FanBlower.h"

namespace walkertest {
namespace {

// One map column is one unit along x, so a fan facing RIGHT blows towards higher column numbers.
const Vector3 RIGHT{1, 0, 0}, LEFT{-1, 0, 0};

// Rounding to whole cells hides small float errors, so two cells ahead of a fan on column 0 read
// exactly "1,0 2,0"; no cells give an empty string.
std::string Cells(const std::vector<Vector3>& cells) {
    std::string out;
    for (const Vector3& c : cells) {
        out += out.empty() ? "" : " ";
        out += std::to_string(engine::Mathf::RoundToInt(c.x)) + "," + std::to_string(engine::Mathf::RoundToInt(c.z));
    }
    return out;
}

struct RangeCase {
    const char* name;
    // Fans stand on row 0; `blocks` are columns of blocks on the same row.
    std::vector<std::pair<int, Vector3>> fans;
    std::vector<int> blocks;
    // Of the first fan.
    int currentRange;
    // The expected trigger is 0.2 shorter than the range, 1.8 for two cells and 0.8 for one. At
    // range 0 it is 0 and the collider is switched off as well.
    float triggerLength;
    bool airEnabled;
    const char* cells;
    float wind;
    // The column the blow sets him down on: past the air, or on its last cell when a solid stands past it.
    int endColumn;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name when
// a test fails, instead of the struct's raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class FanRange : public WalkerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FanRange, RangeTriggerCellsAndWind) {
    const RangeCase& c = GetParam();
    WalkerLevel level;
    level.map = {"........"};
    std::vector<engine::GameObject*> fans;
    level.extras = [&](WalkerLevel& l, engine::Scene& s) {
        // Fans are built in the order the case lists them, and the checks below read only the
        // front one. That is why FanAheadFacingAway lists column 2 before column 0.
        for (const auto& [column, facing] : c.fans) fans.push_back(l.Fan(s, l.Cell(column, 0), facing));
        for (int column : c.blocks) l.Block(s, l.Cell(column, 0));
    };
    Load(level);
    // The first computation has no direction yet; the next ones settle.
    for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame();

    FanBlower* fan = fans.front()->GetComponent<FanBlower>();
    EXPECT_EQ(fan->CurrentRange, c.currentRange);
    EXPECT_EQ(Cells(fan->validPositions), c.cells);
    auto* air = fans.front()->GetTransform()->Find("AirCollider")->GetGameObject()->GetComponent<engine::BoxCollider>();
    EXPECT_NEAR(air->Size().z, c.triggerLength, 1e-5f);
    EXPECT_EQ(air->Enabled(), c.airEnabled);
    EXPECT_NEAR(fans.front()->GetTransform()->Find("blower_wind")->LocalScale().y, c.wind, 1e-5f);
    // The outer collider spans what solid objects leave of the range.
    auto* outer =
        fans.front()->GetTransform()->Find("FanCollider")->GetGameObject()->GetComponent<engine::BoxCollider>();
    EXPECT_NEAR(outer->Size().z, static_cast<float>(fan->SolidObjectRange), 1e-5f);
    // The near face stays 0.5 in front of the fan's centre whatever the range: a range of 2 gives
    // size 2 and centre 1.5, so the box spans 0.5 to 2.5.
    EXPECT_NEAR(outer->Center().z, 0.5f + fan->SolidObjectRange * 0.5f, 1e-5f);
    EXPECT_TRUE(fan->EndPosition == Vector3(static_cast<float>(c.endColumn), fan->StartPosition.y, 0.0f))
        << fan->EndPosition.x;
}

// The blocked and opposed cases differ in where the walker ends. With a block on column 2 the
// range is 1 and he stops on column 1, the last cell with air. With an opposing fan on column 2
// the range is also 1, but he is set down on column 2, past the air. A fan ahead that faces the
// same way does not shorten the range.
INSTANTIATE_TEST_SUITE_P(
    Fans, FanRange,
    ::testing::Values(RangeCase{"Free", {{0, RIGHT}}, {}, 2, 1.8f, true, "1,0 2,0", 1.5f, 3},
                      RangeCase{"BlockTwoCellsAway", {{0, RIGHT}}, {3}, 2, 1.8f, true, "1,0 2,0", 1.5f, 2},
                      RangeCase{"BlockOneCellAway", {{0, RIGHT}}, {2}, 1, 0.8f, true, "1,0", 1.5f, 1},
                      RangeCase{"BlockRightInFront", {{0, RIGHT}}, {1}, 0, 0.0f, false, "", 0.5f, 1},
                      RangeCase{"OpposingFansMeetHalfWay", {{0, RIGHT}, {2, LEFT}}, {}, 1, 0.8f, true, "1,0", 1.5f, 2},
                      RangeCase{
                          "FanAheadFacingTheSameWay", {{0, RIGHT}, {2, RIGHT}}, {}, 2, 1.8f, true, "1,0 2,0", 1.5f, 3},
                      RangeCase{"FanAheadFacingAway", {{2, RIGHT}, {0, RIGHT}}, {}, 2, 1.8f, true, "3,0 4,0", 1.5f, 5}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

class FanRecords : public WalkerTest {
protected:
    // The lambda captures this and fills fanObject during Load, so fanObject is null until Load
    // has run. The level is a member so that tests can still reach it afterwards.
    FanBlower* MakeFan(const std::vector<std::string>& map) {
        level.map = map;
        level.extras = [this](WalkerLevel& l, engine::Scene& s) { fanObject = l.Fan(s, l.Cell(0, 0), RIGHT); };
        Load(level);
        for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame();
        return fanObject->GetComponent<FanBlower>();
    }
    WalkerLevel level;
    engine::GameObject* fanObject = nullptr;
};

TEST_F(FanRecords, AWalkerIsCaughtOnTheNearestCellAndOnTheFartherOneOnATie) {
    FanBlower* fan = MakeFan({"...."});
    EXPECT_EQ(Cells(fan->validPositions), "1,0 2,0");
    // Exact cells, so that the walker half way between them is an exact tie.
    fan->validPositions = {{1, 0, 0}, {2, 0, 0}};
    // No frame may run after the cells are overwritten, because the fan would compute its own list
    // again.
    struct Case {
        float x;
        float caughtX;
    };
    // At 1.5 both cells are 0.5 away and the farther one, 2, wins. At 5.0 the walker is beyond the
    // air and still gets the last cell, 2.
    for (const Case c : {Case{1.2f, 1.0f}, Case{1.5f, 2.0f}, Case{1.7f, 2.0f}, Case{5.0f, 2.0f}}) {
        std::shared_ptr<BlowInformation> info = fan->GetBlowInformation({c.x, 1.5f, 0.1f}, 1.5f);
        EXPECT_FLOAT_EQ(info->BlowerStartPosition.x, c.caughtX) << "walker at " << c.x;
        EXPECT_FLOAT_EQ(info->BlowerStartPosition.y, 1.5f);
        EXPECT_FLOAT_EQ(info->Height, 1.5f);
        EXPECT_TRUE(info->BlowDirection == RIGHT);
        EXPECT_FLOAT_EQ(info->MaximumAddedBlowSpeed, 2.0f);
        EXPECT_TRUE(info->IsLegal());
        EXPECT_NEAR(info->BlowerEndPosition().x, 3.0f, 1e-5f);
    }
}

TEST_F(FanRecords, ACellWithoutFloorKeepsTheWalkersHeight) {
    // The fan stands on its floor; nothing is under the cells it blows over.
    FanBlower* fan = MakeFan({"."});
    // The walker's height, 1.3, differs from the second argument, 1.5, so the result shows which
    // of the two was used when no floor is found.
    std::shared_ptr<BlowInformation> info = fan->GetBlowInformation({1, 1.3f, 0}, 1.5f);
    EXPECT_FLOAT_EQ(info->Height, 1.3f);
    EXPECT_FLOAT_EQ(info->BlowerStartPosition.y, 1.3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without floor"));
}

TEST_F(FanRecords, ARecordFollowsTheFansLiveRange) {
    FanBlower* fan = MakeFan({"...."});
    // The record is taken once and never requested again. Its legality and end position change
    // below only because it reads them from the fan.
    std::shared_ptr<BlowInformation> info = fan->GetBlowInformation({1, 1.5f, 0}, 1.5f);
    // A block put down in front of the fan during play.
    engine::GameObject* block = engine::GameObject::Create("Block");
    block->SetLayer(SOLID_LAYER);
    block->GetTransform()->SetPosition({1, 0.6f, 0});
    // Centred at 0.6 and 1.2 high, the block stands on height 0 and fills column 1, the first cell
    // of the wind.
    block->AddComponent<engine::BoxCollider>()->SetSize({1, 1.2f, 1});
    engine::Runtime::Get().Frame();
    EXPECT_EQ(fan->CurrentRange, 0);
    EXPECT_FALSE(info->IsLegal());
    EXPECT_TRUE(fan->validPositions.empty());
    engine::Object::Destroy(block);
    engine::Runtime::Get().Frame();
    engine::Runtime::Get().Frame();
    EXPECT_TRUE(info->IsLegal());
    EXPECT_NEAR(info->BlowerEndPosition().x, 3.0f, 1e-5f);
}

// A box (a unit high) never stops the wind, however it was set down; a block (1.2 high) does. The fan looks for
// solids between the two heights.
TEST_F(FanRecords, ABoxNeverCutsTheWindABlockDoes) {
    FanBlower* fan = MakeFan({"...."});
    struct Case {
        const char* name;
        float height, top;
        int range;
    };
    const Case cases[] = {
        {"a box at rest", 1.0f, 1.0f, 2},
        {"a box set down a little high", 1.0f, 1.004f, 2},
        {"a box set down a little low", 1.0f, 0.996f, 2},
        {"a block", 1.2f, 1.2f, 0},
    };
    for (const Case& c : cases) {
        engine::GameObject* solid = engine::GameObject::Create("Solid");
        solid->SetLayer(SOLID_LAYER);
        // The centre is worked out from the wanted top: a top of 1.004 with height 1 gives 0.504,
        // leaving the underside 0.004 above the ground. A top of 0.996 sinks it by the same
        // amount.
        solid->GetTransform()->SetPosition({1, c.top - c.height * 0.5f, 0});
        solid->AddComponent<engine::BoxCollider>()->SetSize({0.9f, c.height, 0.9f});
        engine::Runtime::Get().Frame();
        EXPECT_EQ(fan->CurrentRange, c.range) << c.name;
        // Removed before the next case, so that the solids do not pile up on column 1.
        engine::Object::Destroy(solid);
        engine::Runtime::Get().Frame();
    }
}

TEST_F(FanRecords, TheFourBlowCurves) {
    FanBlower* fan = MakeFan({"...."});
    struct Case {
        FanBlower::BlowMethod method;
        float at0, atHalf, at1;
    };
    // At the three sampled points only Power stands apart, with 0.75 half way. Lerp, Sigmoid and
    // Cos share the same values there, so this table cannot tell them from each other.
    for (const Case c :
         {Case{FanBlower::BlowMethod::Lerp, 1, 0.5f, 0}, Case{FanBlower::BlowMethod::Sigmoid, 1, 0.5f, 0},
          Case{FanBlower::BlowMethod::Power, 1, 0.75f, 0}, Case{FanBlower::BlowMethod::Cos, 1, 0.5f, 0}}) {
        fan->blowMethod = c.method;
        const auto curve = fan->GetBlowInformation({1, 1.5f, 0}, 1.5f)->BlowMethodDelegate;
        const int m = static_cast<int>(c.method);
        EXPECT_NEAR(curve(0.0f), c.at0, 1e-6f) << m;
        EXPECT_NEAR(curve(0.5f), c.atHalf, 1e-6f) << m;
        EXPECT_NEAR(curve(1.0f), c.at1, 1e-6f) << m;
    }
    // The sigmoid is exact at its ends but only close to them just inside.
    fan->blowMethod = FanBlower::BlowMethod::Sigmoid;
    const auto sigmoid = fan->BlowMethodDelegate();
    // 0.9975 is 1 / (1 + e^-6) and 0.0025 is 1 / (1 + e^6), the logistic function at 6 and -6. The
    // curve therefore jumps by about 0.0025 at each end to reach exactly 1 and 0.
    EXPECT_NEAR(sigmoid(1e-6f), 0.9975f, 1e-4f);
    EXPECT_NEAR(sigmoid(1.0f - 1e-6f), 0.0025f, 1e-4f);
    EXPECT_EQ(sigmoid(-1.0f), 1.0f);
    EXPECT_EQ(sigmoid(2.0f), 0.0f);
    // Cos holds its ends outside 0..1.
    fan->blowMethod = FanBlower::BlowMethod::Cos;
    // A half cosine that ran on past 1 would have climbed back to 0.5 at 1.5, so a result of 0
    // shows that the input is held.
    EXPECT_NEAR(fan->BlowMethodDelegate()(1.5f), 0.0f, 1e-6f);
}

// The pipe starts within one clip length, runs again whenever it stops, and each run's event plays a blow sound
// from the fan's own source.
TEST_F(FanRecords, ThePipeRunsOutOfStepAndBlowsItsSounds) {
    level.map = {"...."};
    engine::Animation* pipe = nullptr;
    engine::AudioSource* source = nullptr;
    engine::AudioClip* whoosh = nullptr;
    level.extras = [&](WalkerLevel& l, engine::Scene& s) {
        fanObject = l.Fan(s, l.Cell(0, 0), RIGHT);
        source = fanObject->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        engine::GameObject* model = testsupport::BuildObject(s, "Model", fanObject);
        engine::GameObject* pipeObject = testsupport::BuildObject(s, "Pipe", model);
        // The clip plays Once and stops by itself, so a later run has to be started again from
        // outside the clip.
        engine::AnimationClip* clip = MakeClip("FanPipe", 1.0f, engine::WrapMode::Once);
        engine::AnimationEvent blow;
        blow.time = 0.1f;
        blow.functionName = "PlayBlowSound";
        clip->AddEvent(blow);
        pipe = pipeObject->AddComponent<engine::Animation>();
        // With automatic play off, the pipe can only be moving because something started it, which
        // is what the loop below waits for.
        pipe->playAutomatically = false;
        pipe->clip = clip;
        pipe->AddClip(clip, "FanPipe");
        auto owned = std::make_unique<engine::AudioClip>();
        owned->name = "FanBlow1";
        owned->length = 0.5f;
        // The raw pointer is taken before the move, which leaves owned empty. The runtime then
        // holds the clip, and whoosh serves to compare identity at the end.
        whoosh = owned.get();
        engine::Runtime::Get().Own(std::move(owned));
        pipeObject->AddComponent<BlowSoundEventHandler>()->blowSounds = {whoosh};
    };
    Load(level);
    FanBlower* fan = fanObject->GetComponent<FanBlower>();
    EXPECT_GE(fan->startTime, 0.0f);
    EXPECT_LE(fan->startTime, 1.0f);
    const float created = engine::Time::Now();
    bool started = false;
    // The random start may be up to 1.0 seconds away; the extra 0.1 leaves room for the frame on
    // which playing begins.
    while (engine::Time::Now() < created + 1.1f && !started) {
        engine::Runtime::Get().Frame();
        started = pipe->IsPlaying();
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(fan->hasStarted);
    // After its runs the pipe is still going and the fan's source has sounded.
    for (int i = 0; i < 60 * 3; ++i) engine::Runtime::Get().Frame();
    EXPECT_TRUE(pipe->IsPlaying());
    // The source was created without a clip, so finding whoosh on it shows that the event at 0.1
    // seconds reached the handler on the pipe and went on to the fan's source.
    EXPECT_EQ(source->clip.Get(), whoosh);
}

}  // namespace
}  // namespace walkertest
