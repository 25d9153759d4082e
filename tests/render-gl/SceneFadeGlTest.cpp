#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/ui/hud/PauseButton.h"
#include "render-gl/GameGlFixture.h"
#include "support/RunUntil.h"

using testsupport::Seconds;

using namespace engine;

namespace {

// A level of the game from its scene file, drawn with its interface: its scene fader's cover and the pause's
// dimming.
class SceneFadeGlTest : public testsupport::GameGlTest {
protected:
    void SetUp() override {
        GameGlTest::SetUp();
        if (IsSkipped()) return;
        DrawInterface();
    }
};

using testsupport::Brightness;
using testsupport::MeanBrightness;

// A level begins under its fader's cover: the first frame shows nothing of the board.
TEST_F(SceneFadeGlTest, ALevelsFirstFrameIsCovered) {
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("W1 02 - filler"));
    Texture2D* first = DrawAndRead();
    int lit = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (Brightness(first->GetPixel(x, y)) > 0.02f) ++lit;
    EXPECT_EQ(lit, 0);
    ExpectMatchesGolden(first, "level-first-frame");
    // A second later the cover has faded and the board shows.
    Frames(70);
    EXPECT_GT(MeanBrightness(DrawAndRead(), 0, 0, WIDTH, HEIGHT), 0.1f);
}

// The pause dims the level to 0.7 of its brightness over 0.3 s, with the pause bar over the dimming in its own
// colours; the resume lifts the dimming at once.
TEST_F(SceneFadeGlTest, ThePausedLevelIsDimmedUnderThePauseBar) {
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("W1 02 - filler"));
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WorldState::State::Playing; }, Seconds(15)));
    PauseButton* pause = FindObjectOfType<PauseButton>();
    ASSERT_NE(pause, nullptr);
    Texture2D* playing = DrawAndRead();
    // Above the bar's top (428 of the HUD's 1080 units) and left of the HUD's buttons.
    const int x0 = 8, y0 = HEIGHT / 2, w = WIDTH / 2, h = HEIGHT / 3;
    const float before = MeanBrightness(playing, x0, y0, w, h);
    const Color barBefore = playing->GetPixel(WIDTH / 2, 10);
    pause->SetIsPaused(true);
    Frames(40);  // the dimming's 0.3 s and the bar's 0.5 s slide, on real time
    Texture2D* paused = DrawAndRead();
    EXPECT_NEAR(MeanBrightness(paused, x0, y0, w, h), before * (1.0f - TimeManager::FADE_ALPHA), 0.02f);
    // The bar (0.30, 0.24, 0.50 at 0.88) is drawn over the dimming, so its blue is not dimmed.
    const Color bar = paused->GetPixel(WIDTH / 2, 10);
    EXPECT_GT(bar.b, 0.42f) << "was " << barBefore.b << " before the pause";
    ExpectMatchesGolden(paused, "level-paused");

    pause->SetIsPaused(false);
    Texture2D* resumed = DrawAndRead();
    EXPECT_NEAR(MeanBrightness(resumed, x0, y0, w, h), before, 0.02f);
}

}  // namespace
