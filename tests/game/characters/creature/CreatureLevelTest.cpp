#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/creature/PlayerState.h"
#include "game/level/camera/CameraScript.h"
#include "support/RunUntil.h"

using testsupport::Seconds;

namespace walkertest {
namespace {

// The creature's developers' level from its scene file: the whole level start and the creature under the
// player's hand.
class CreatureLevel : public gametest::SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Test Level - Creature"));
        deriz = engine::GameObject::FindWithTag("Player");
        ASSERT_NE(deriz, nullptr);
    }
    void TearDown() override {
        engine::Input::Reset();
        SceneFileTest::TearDown();
    }
    engine::Vector3 DerizPosition() const { return deriz->GetTransform()->Position(); }

    engine::GameObject* deriz = nullptr;
};

TEST_F(CreatureLevel, StartsInOrderAndEndsWithTheJumpIntoTheBed) {
    CameraScript* camera = engine::Camera::Main()->GetGameObject()->GetComponent<CameraScript>();
    ASSERT_NE(camera, nullptr);
    std::vector<std::string> steps{gametest::WorldName(WorldState::CurrentState)};
    WorldState::State world = WorldState::CurrentState;
    auto note = [&steps](const std::string& step) { steps.push_back(step); };
    bool doneZooming = false, spawning = false, landed = false;
    float spawnStart = 0, landedAt = 0, playingAt = 0;
    engine::Vector3 spawnFrom, rirAtSpawn, apex{0, -1e9f, 0};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (WorldState::CurrentState == WorldState::State::Playing && playingAt == 0)
                playingAt = engine::Time::TimeSinceLevelLoad();
            if (camera->DoneZooming && !doneZooming && WorldState::CurrentState == WorldState::State::PrePlay) {
                doneZooming = true;
                note("camera done");
            }
            if (PlayerState::currentState == PlayerState::State::Spawning) {
                if (!spawning) {
                    spawning = true;
                    spawnStart = engine::Time::TimeSinceLevelLoad();
                    spawnFrom = DerizPosition();
                    rirAtSpawn = engine::GameObject::Find("Sleepwalker")->GetTransform()->Position();
                    note("spawn");
                }
                if (DerizPosition().y > apex.y) apex = DerizPosition();
            }
            if (spawning && !landed && PlayerState::currentState == PlayerState::State::Landing) {
                landed = true;
                landedAt = engine::Time::TimeSinceLevelLoad();
                note("landed");
            }
            if (WorldState::CurrentState != world) note(gametest::WorldName(world = WorldState::CurrentState));
            return PlayerState::currentState == PlayerState::State::Despawning;
        },
        Seconds(30)));
    EXPECT_EQ(steps, (std::vector<std::string>{"FadeIn", "Intro", "PrePlay", "camera done", "spawn", "landed",
                                               "ShortPause", "Playing", "YouWin"}));
    // The jump starts at Rir's head, peaks above both ends and ends on the marker.
    engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
    EXPECT_NEAR(spawnFrom.x, rirAtSpawn.x, 0.1f);
    EXPECT_NEAR(spawnFrom.z, rirAtSpawn.z, 0.1f);
    EXPECT_GT(spawnFrom.y, 1.5f);
    EXPECT_GT(apex.y, spawnFrom.y);
    // The sleepwalker's pause of 2 s runs from the landing; he walks into the bed at the strip's end.
    EXPECT_NEAR(playingAt - landedAt, 2.0f, 0.05f);
    EXPECT_GT(rir->GetTransform()->Position().x, 5.0f);
    EXPECT_GT(landedAt - spawnStart, 0.3f);
}

// The creature walks the way the player points (away from the middle of the screen, where the camera keeps it)
// or pushes the stick, from a fresh start of the level for each kind of input.
TEST_F(CreatureLevel, DerizMovesByMouseTouchAndPad) {
    struct Case {
        const char* name;
        std::function<void(engine::ScriptedInput&, engine::Vector2)> script;
    };
    const Case cases[] = {
        {"mouse",
         [](engine::ScriptedInput& s, engine::Vector2 p) {
             s.At(1).MouseMove(p).MouseDown(0);
             s.At(40).MouseUp(0);
         }},
        {"touch",
         [](engine::ScriptedInput& s, engine::Vector2 p) {
             for (int f = 1; f < 40; ++f) s.At(f).Touch(0, p);
             s.At(40).Lift(0);
         }},
        {"pad",
         [](engine::ScriptedInput& s, engine::Vector2) {
             s.At(1).PadConnect("Test Pad");
             s.At(2).PadStick(engine::GamepadSide::Left, {0.7f, 0.7f});
             s.At(40).PadStick(engine::GamepadSide::Left, {0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Input::Reset();
        gametest::ResetGameStatics();
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Test Level - Creature"));
        deriz = engine::GameObject::FindWithTag("Player");
        ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WorldState::State::Playing; }, Seconds(30)));
        // Point from the creature's spot toward where the strip goes on (world +x).
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Vector3 start = DerizPosition();
        const engine::Vector3 here = camera->WorldToScreenPoint(start);
        const engine::Vector3 ahead = camera->WorldToScreenPoint(start + engine::Vector3(1, 0, 0));
        const engine::Vector3 d = (ahead - here).Normalized();
        // Measured from the creature's place on screen, where the movement reads the pointer from.
        const engine::Vector2 point{here.x + 150 * d.x, here.y + 150 * d.y};
        auto script = std::make_shared<engine::ScriptedInput>();
        c.script(*script, point);
        engine::Input::SetScript(script);
        RunUntil([] { return false; }, Seconds(1.5f));
        const engine::Vector3 moved = DerizPosition() - start;
        EXPECT_GT(moved.x, 0.8f);
        EXPECT_LT(moved.x, 3.0f);
        EXPECT_NEAR(DerizPosition().z, start.z, 0.3f);
        EXPECT_NEAR(DerizPosition().y, 0.5f, 0.05f);
    }
}

}  // namespace
}  // namespace walkertest
