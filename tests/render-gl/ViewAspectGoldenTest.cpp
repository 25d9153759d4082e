#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/flow/director/WorldState.h"
#include "render-gl/GameGlFixture.h"
#include "support/RunUntil.h"

using testsupport::Seconds;

using namespace engine;

namespace {

// A level from its scene file as it opens on a narrow, a common and a wide screen, with its HUD drawn.
class ViewAspectGoldenTest : public testsupport::GameGlTest {};

// The first frame of play (Deriz has landed on his marker, Rir still asleep) shows the whole board on a 4:3, a
// 16:9 and a 21:9 screen: the narrow one fitted to the board's width, the wide ones to its height, the fast-forward
// and pause buttons in the margin beside it. The dog level is the widest of the intro levels; its door and bed,
// at the far end of the board, were once out of the picture.
TEST_F(ViewAspectGoldenTest, ALevelOpensWithItsWholeBoardInViewOnEveryScreen) {
    DrawInterface();
    struct Aspect {
        const char* golden;
        int width;
    };
    for (const Aspect& a :
         {Aspect{"level-start-4x3", 160}, Aspect{"level-start-16x9", 213}, Aspect{"level-start-21x9", 280}}) {
        SCOPED_TRACE(a.golden);
        gametest::ResetGameStatics();
        ASSERT_TRUE(SetPictureSize(a.width, HEIGHT));
        Time::SetTimeScale(1.0f);
        ASSERT_TRUE(Runtime::Get().LoadSceneNow("W2 10 - Dog intro"));
        ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WorldState::State::ShortPause; }, Seconds(30)));
        Time::SetTimeScale(0.0f);
        Texture2D* picture = DrawAndRead();
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(gametest::BoardPointsOutOfView(*camera), 0);
        ExpectMatchesGolden(picture, a.golden);
    }
}

}  // namespace
