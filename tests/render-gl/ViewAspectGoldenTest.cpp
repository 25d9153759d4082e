#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/meshes/TextMesh.h"
#include "engine/rendering/textures/Texture2D.h"
#include "game/flow/director/WorldState.h"
#include "game/ui/credits/Credits3D.h"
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

// The credits scene on a 4:3, a 16:9 and a 21:9 screen once the roll has reached its supporters: the board and
// its bed at the left, the roll at the right with its three columns whole (on the narrow screen the roll's camera
// sees farther, so the columns are smaller but none is cut), the wider screens with the columns at their size and
// only more room around them.
TEST_F(ViewAspectGoldenTest, TheCreditsShowEveryColumnWholeOnEveryScreen) {
    struct Aspect {
        const char* golden;
        int width, height;
    };
    for (const Aspect& a :
         {Aspect{"credits-4x3", 320, 240}, Aspect{"credits-16x9", 320, 180}, Aspect{"credits-21x9", 320, 137}}) {
        SCOPED_TRACE(a.golden);
        gametest::ResetGameStatics();
        ASSERT_TRUE(SetPictureSize(a.width, a.height));
        Time::SetTimeScale(1.0f);
        ASSERT_TRUE(Runtime::Get().LoadSceneNow("End Scene"));
        const Credits3D* roll = FindObjectOfType<Credits3D>();
        ASSERT_NE(roll, nullptr);
        // The roll rises until its supporters fill the middle of its view.
        RunUntil([] { return false; }, Seconds(52));
        Time::SetTimeScale(0.0f);
        Texture2D* picture = DrawAndRead();
        const Camera* camera = roll->rollCamera.Get();
        ASSERT_NE(camera, nullptr);
        int columns = 0;
        for (TextMesh* line : roll->GetGameObject()->GetComponentsInChildren<TextMesh>()) {
            if (line->text.empty() || line->anchor != TextAnchor::MiddleLeft) continue;
            const Bounds b = line->WorldBounds();
            for (float z : {b.Min().z, b.Max().z}) {
                const float x = camera->WorldToViewportPoint({b.center.x, b.center.y, z}).x;
                EXPECT_TRUE(x >= 0.0f && x <= 1.0f) << line->text;
            }
            ++columns;
        }
        EXPECT_GT(columns, 90);
        ExpectMatchesGolden(picture, a.golden);
    }
}

}  // namespace
