#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/flow/director/WorldState.h"
#include "render-gl/GameGlFixture.h"

namespace {

using namespace engine;

// The first level from its scene file, won by its solution as a player wins it, with its HUD drawn.
class WinViewGoldenTest : public testsupport::GameGlTest {
protected:
    void TearDown() override {
        Input::Reset();
        GameGlTest::TearDown();
    }
    // Frames until the condition holds, at most the given number.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
};

using testsupport::MeanBrightness;

// The level goes to sleep: the board's lights out under a starry night sky, a spotlight with its soft beam on Rir
// in his bed, the result bar below him.
TEST_F(WinViewGoldenTest, TheWonLevelSleepsUnderTheSpotlight) {
    DrawInterface();
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("W1 01 - Basic intro"));
    ASSERT_TRUE(FramesUntil([] { return WorldState::CurrentState == WorldState::State::ShortPause; }, 60 * 40));
    auto script = std::make_shared<ScriptedInput>();
    std::string error;
    ASSERT_TRUE(script->LoadFile(std::string(ULORRA_TEST_DATA) + "/levels/W1 01 - Basic intro.input", &error)) << error;
    Input::SetScript(script);
    ASSERT_TRUE(FramesUntil([] { return WorldState::CurrentState == WorldState::State::YouWin; }, 60 * 60));
    Frames(60 * 3);  // the night has fallen, the bar has come up
    Time::SetTimeScale(0.0f);
    Texture2D* picture = DrawAndRead();
    // The spotlit middle is brighter than the night in the upper corners.
    const float middle = MeanBrightness(picture, WIDTH / 2 - 12, HEIGHT / 2 - 8, 24, 24);
    const float corners =
        (MeanBrightness(picture, 0, HEIGHT - 16, 16, 16) + MeanBrightness(picture, WIDTH - 16, HEIGHT - 16, 16, 16)) *
        0.5f;
    EXPECT_GT(middle, corners + 0.1f);
    ExpectMatchesGolden(picture, "win-view");
}

}  // namespace
