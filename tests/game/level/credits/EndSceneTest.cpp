#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/meshes/TextMesh.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/TimeManager.h"
#include "game/level/credits/EndSceneDoorOpener.h"
#include "game/level/credits/EndSceneEntityMovement.h"
#include "game/level/credits/EndScenePlayerDespawnController.h"
#include "game/level/credits/EndScenePlayerMovement.h"
#include "game/ui/credits/Credits3D.h"
#include "game/ui/input/ControllerHandler.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace walkertest {
namespace {

// The credits scene from its scene file, on the game's project settings.
class EndSceneRun : public gametest::SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("End Scene"));
        rir = engine::GameObject::Find("Sleepwalker");
        deriz = engine::GameObject::FindWithTag("Player");
        ASSERT_NE(rir, nullptr);
        ASSERT_NE(deriz, nullptr);
    }
    void TearDown() override {
        engine::Input::Reset();
        SceneFileTest::TearDown();
    }
    static float Now() { return engine::Time::TimeSinceLevelLoad(); }

    engine::GameObject* rir = nullptr;
    engine::GameObject* deriz = nullptr;
};

TEST_F(EndSceneRun, TheCreditsLevelPlaysFromTheSpawnJumpToTheJumpIntoTheBed) {
    std::vector<std::string> worlds{gametest::WorldName(WorldState::CurrentState)};
    WorldState::State seen = WorldState::CurrentState;
    float landed = 0, playing = 0, outro = 0, youWin = 0, despawning = 0;
    bool walkedWithTheClip = false, bedMusicAfterOpening = false, fellOnBed = false;
    engine::AudioSource* door = engine::GameObject::Find("Door")->GetComponent<engine::AudioSource>();
    engine::Animation* rirClips = engine::GameObject::Find("rir-animated")->GetComponent<engine::Animation>();
    engine::Light* sun = engine::GameObject::Find("Directional light 1")->GetComponent<engine::Light>();
    auto* despawn = deriz->GetComponent<EndScenePlayerDespawnController>();
    bool openingHeard = false;
    // The credits board's pieces on Rir's way: the trampoline's jump, the box he turns south at, the fan's blow.
    auto* walker = rir->GetComponent<EndSceneEntityMovement>();
    bool jumped = false, blown = false, turnedAtTheBox = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const EntityMovementStates::State walking = walker->state->CurrentState();
            jumped |= walking == EntityMovementStates::State::Jumping;
            blown |= walking == EntityMovementStates::State::BeingBlown;
            turnedAtTheBox |= (walker->MoveDirection() - engine::Vector3(0, 0, -1)).Magnitude() < 0.01f &&
                              rir->GetTransform()->Position().x > 4.5f && rir->GetTransform()->Position().x < 5.5f;
            if (WorldState::CurrentState != seen) {
                // A state held for no frame (Intro, left at once in the credits) shows as the previous one.
                if (WorldState::PreviousState != seen) worlds.push_back(gametest::WorldName(WorldState::PreviousState));
                worlds.push_back(gametest::WorldName(seen = WorldState::CurrentState));
            }
            if (!landed && PlayerState::currentState == PlayerState::State::Landing) landed = Now();
            if (!playing && seen == WorldState::State::Playing) playing = Now();
            if (playing && !youWin) walkedWithTheClip |= rirClips->IsPlaying("RirWalk");
            if (!outro && seen == WorldState::State::Outro) outro = Now();
            if (outro && door->IsPlaying() && door->clip && door->clip->name == "DoorOpen") openingHeard = true;
            if (openingHeard && door->IsPlaying() && door->clip && door->clip->name == "BedMusic")
                bedMusicAfterOpening = true;
            if (!youWin && seen == WorldState::State::YouWin) youWin = Now();
            if (youWin) fellOnBed |= rirClips->IsPlaying("RirFallOnBed");
            if (!despawning && PlayerState::currentState == PlayerState::State::Despawning) despawning = Now();
            return despawn->playerDespawned;
        },
        Seconds(40)));
    EXPECT_EQ(worlds,
              (std::vector<std::string>{"FadeIn", "Intro", "PrePlay", "ShortPause", "Playing", "Outro", "YouWin"}));
    EXPECT_NEAR(playing - landed, 2.0f, 0.05f);  // the short pause after the spawn jump
    EXPECT_TRUE(walkedWithTheClip);
    EXPECT_TRUE(fellOnBed);
    EXPECT_NEAR(despawning - youWin, 2.0f, 0.05f);
    // The night came in over 2 s of the Outro; the bed music followed the door's opening sound.
    EXPECT_GT(Now() - outro, 2.0f);
    EXPECT_FLOAT_EQ(sun->intensity, 0.0f);
    EXPECT_NEAR(engine::RenderSettings::AmbientLight().r, 19.0f / 255.0f, 1e-3f);
    EXPECT_TRUE(bedMusicAfterOpening);
    EXPECT_TRUE(engine::GameObject::Find("Door")->GetComponent<EndSceneDoorOpener>()->fadeOutSounds);
    // Gone into his head: every renderer of the creature is off.
    for (engine::Renderer* r : deriz->GetComponentsInChildren<engine::Renderer>(true)) EXPECT_FALSE(r->Enabled());
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(turnedAtTheBox);
    EXPECT_TRUE(blown);
    // Through the door at (6, -2) and into his bed at (6, -5), never having fallen.
    EXPECT_NEAR(rir->GetTransform()->Position().x, 6.0f, 0.05f);
    EXPECT_LT(rir->GetTransform()->Position().z, -4.0f);
    EXPECT_GT(rir->GetTransform()->Position().z, -5.5f);
    EXPECT_NEAR(rir->GetTransform()->Position().y, 1.5f, 0.05f);
}

// Back or Escape leaves the credits for the main menu from any moment of them, also while the game is paused.
// Every line of the roll, its three columns of supporters above all, is inside the roll camera's picture across
// its whole width on a 4:3, a 16:9 and a 21:9 screen (at 4:3 the camera's fixed size once cut the first and the
// last column), and the wider screens keep the roll at the scene's size, no smaller; the board stays beside it.
TEST_F(EndSceneRun, EveryLineOfTheRollShowsWholeAcrossFromFourByThreeToTwentyOneByNine) {
    const Credits3D* roll = engine::FindObjectOfType<Credits3D>();
    ASSERT_NE(roll, nullptr);
    engine::Camera* camera = roll->rollCamera.Get();
    ASSERT_NE(camera, nullptr);
    for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        engine::Runtime::Get().Frame();
        EXPECT_GE(camera->orthographicSize, 6.0f);
        int lines = 0;
        float left = 1, right = 0;
        for (engine::TextMesh* line : roll->GetGameObject()->GetComponentsInChildren<engine::TextMesh>()) {
            if (line->text.empty()) continue;
            const engine::Bounds b = line->WorldBounds();
            for (float z : {b.Min().z, b.Max().z}) {
                const float x = camera->WorldToViewportPoint({b.center.x, b.center.y, z}).x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            ++lines;
            // A supporter's line ends before the next column begins.
            const float rollZ =
                line->GetTransform()->Position().z - roll->GetGameObject()->GetTransform()->Position().z;
            for (int c = 0; c < 2; ++c) {
                if (line->anchor != engine::TextAnchor::MiddleLeft || std::fabs(rollZ - Credits3D::COLUMN_Z[c]) > 1e-3f)
                    continue;
                EXPECT_GT(b.Min().z - roll->GetGameObject()->GetTransform()->Position().z,
                          Credits3D::COLUMN_Z[c + 1] + 0.2f)
                    << line->text;
            }
        }
        EXPECT_GT(lines, 100);
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(right, 1.0f);
        // Centred, and not drawn smaller than it needs: the roll spans most of the camera's width.
        EXPECT_NEAR(left, 1.0f - right, 0.01f);
        if (camera->orthographicSize > 6.0f) {
            EXPECT_GT(right - left, 0.9f);
        }
        // The board keeps to the left of the roll: no floor corner reaches the roll camera's part of the screen.
        const engine::Camera* board = roll->boardCamera.Get();
        ASSERT_NE(board, nullptr);
        float boardRight = 0;
        for (engine::GameObject* floor : engine::GameObject::FindGameObjectsWithTag("Floor"))
            for (engine::Collider* collider : floor->GetComponents<engine::Collider>()) {
                const engine::Bounds b = collider->Bounds();
                for (float x : {b.Min().x, b.Max().x})
                    for (float z : {b.Min().z, b.Max().z})
                        boardRight = std::max(boardRight, board->WorldToViewportPoint({x, b.Max().y, z}).x);
            }
        EXPECT_GT(boardRight, 0.3f);
        EXPECT_LT(boardRight, camera->rect.x);
    }
}

TEST_F(EndSceneRun, BackOrEscapeLeavesAtAnyMoment) {
    struct Case {
        const char* name;
        WorldState::State at;
        bool paused;
        bool escape;  // else the pad's Back
    };
    const Case cases[] = {{"Escape while fading in", WorldState::State::FadeIn, false, true},
                          {"Back in the spawn jump", WorldState::State::PrePlay, false, false},
                          {"Escape while he walks", WorldState::State::Playing, false, true},
                          {"Back while paused", WorldState::State::Playing, true, false},
                          {"Escape at the door", WorldState::State::Outro, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::ResetGameStatics();
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("End Scene"));
        ASSERT_TRUE(RunUntil([&] { return WorldState::CurrentState == c.at; }, Seconds(30)));
        if (c.paused) TimeManager::SetMenuPause(true);
        auto script = std::make_shared<engine::ScriptedInput>();
        if (c.escape) {
            script->At(1).Tap(engine::KeyCode::Escape);
        } else {
            script->At(1).PadConnect("Test Pad");
            script->At(2).PadPress(engine::GamepadButton::East);
            script->At(3).PadRelease(engine::GamepadButton::East);
        }
        engine::Input::SetScript(script);
        RunUntil([] { return false; }, FrameCount(5));
        Credits3D* credits = engine::FindObjectOfType<Credits3D>();
        ASSERT_NE(credits, nullptr);
        EXPECT_TRUE(credits->fading);
        EXPECT_EQ(WorldState::CurrentState, WorldState::State::FadeOut);
        if (c.paused) TimeManager::SetMenuPause(false);
        engine::Input::Reset();
    }
}

// The pointer moves the credits creature along the world z only, and not for a point within a unit of it; the
// pad's stick up moves it along +x and left along +z.
TEST_F(EndSceneRun, TheCreatureFollowsThePointerAlongZAndThePadAlongTheWorldAxes) {
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WorldState::State::Playing; }, Seconds(30)));
    // Rir stays where he is, so the level stays in Playing (the creature stands still in the Outro).
    rir->GetComponent<EndSceneEntityMovement>()->moves = false;
    const engine::Camera* camera = engine::Camera::Main();
    auto pointAt = [&](const engine::Vector3& world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return engine::Vector2{s.x, s.y};
    };
    struct Case {
        const char* name;
        engine::Vector3 target;  // relative to the creature, on the movement plane
        bool moves;
    };
    for (const Case& c :
         {Case{"far along z and x", {2.5f, 0, 2.5f}, true}, Case{"within a unit", {0.4f, 0, 0.4f}, false}}) {
        SCOPED_TRACE(c.name);
        const engine::Vector3 start = deriz->GetTransform()->Position();
        auto script = std::make_shared<engine::ScriptedInput>();
        const engine::Vector2 p = pointAt(start + c.target);
        for (int f = 1; f < 30; ++f) script->At(f).Touch(0, p);
        script->At(30).Lift(0);
        engine::Input::SetScript(script);
        RunUntil([] { return false; }, FrameCount(32));
        const engine::Vector3 moved = deriz->GetTransform()->Position() - start;
        EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
        if (c.moves) EXPECT_GT(moved.z, 0.5f);
        else EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
        deriz->GetTransform()->SetPosition(start);
    }

    struct Pad {
        const char* name;
        engine::Vector2 stick;
        engine::Vector3 way;
    };
    for (const Pad& c : {Pad{"up", {0, 1}, {1, 0, 0}}, Pad{"left", {-1, 0}, {0, 0, 1}}}) {
        SCOPED_TRACE(c.name);
        engine::Input::Reset();
        const engine::Vector3 start = deriz->GetTransform()->Position();
        auto script = std::make_shared<engine::ScriptedInput>();
        script->At(1).PadConnect("Test Pad");
        script->At(2).PadStick(engine::GamepadSide::Left, c.stick);
        script->At(25).PadStick(engine::GamepadSide::Left, {0, 0});
        engine::Input::SetScript(script);
        RunUntil([] { return false; }, FrameCount(30));
        const engine::Vector3 moved = deriz->GetTransform()->Position() - start;
        EXPECT_GT(engine::Vector3::Dot(moved, c.way), 0.3f);
        EXPECT_LT((moved - c.way * engine::Vector3::Dot(moved, c.way)).Magnitude(), 0.05f);
        deriz->GetTransform()->SetPosition(start);
    }
}

// Each way the credits walker differs from the game's, shown on the same small level with both walkers.
class WalkerDifferences : public WalkerTest {
protected:
    void SetUp() override {
        WalkerTest::SetUp();
        OnePhysicsStepPerFrame();
    }
    engine::GameObject* LoadWith(bool credits, const std::vector<std::string>& map) {
        level = WalkerLevel();
        level.map = map;
        level.creditsWalker = credits;
        engine::GameObject* o = Load(level, credits ? "Credits Level" : "Game Level");
        SleepwalkerState::CurrentState = SleepwalkerState::State::Walking;
        Walker(o)->state->SetCurrentState(EntityMovementStates::State::Walking);
        Walker(o)->SetInstantMoveDirection({1, 0, 0});
        return o;
    }
    // How far the walker goes in `frames` physics steps.
    static float Travel(engine::GameObject* o, int frames) {
        const Vector3 start = o->GetTransform()->Position();
        for (int i = 0; i < frames; ++i) engine::Runtime::Get().Frame();
        return (o->GetTransform()->Position() - start).Magnitude();
    }
    WalkerLevel level;
};

TEST_F(WalkerDifferences, EachDifferenceAgainstTheGameWalker) {
    struct Row {
        const char* difference;
        std::function<bool(engine::GameObject*)> probe;  // what the row observes, for one walker
        bool game;
        bool credits;
    };
    const std::vector<std::string> strip = {">....."};
    const Row rows[] = {
        {"walks on in Losing when allowed to (game) / never walks in Losing (credits)",
         [](engine::GameObject* o) {
             Walker(o)->movesWhenLosing = true;
             WorldState::CurrentState = WorldState::State::Losing;
             return Travel(o, 10) > 0.2f;
         },
         true, false},
        {"stops for a dead sleepwalker (game) / does not look at him (credits)",
         [](engine::GameObject* o) {
             SleepwalkerState::CurrentState = SleepwalkerState::State::Dead;
             return Travel(o, 10) > 0.2f;
         },
         false, true},
        {"a turn at a block skips the next step (game) / walks on at once (credits)",
         [](engine::GameObject* o) {
             Walker(o)->Collide();
             return Travel(o, 1) > 0.01f;
         },
         false, true},
        {"a turn drops a pending blow (game) / keeps it (credits)",
         [this](engine::GameObject* o) {
             Walker(o)->state->SetCurrentSubState(EntityMovementStates::SubState::AboutToBeBlown);
             engine::GameObject* block = level.Block(*o->GetScene(), {1, 0, 0});
             Walker(o)->OnTriggerEnter(block->GetComponent<engine::Collider>());
             return Walker(o)->state->CurrentSubState() == EntityMovementStates::SubState::AboutToBeBlown;
         },
         false, true},
        {"a ramp underfoot switches gravity off (game) / changes nothing (credits)",
         [](engine::GameObject* o) {
             engine::Collision contact;
             engine::GameObject* ramp = engine::GameObject::Create("Ramp");
             ramp->tag = "Ramp";
             contact.gameObject = ramp;
             Walker(o)->OnCollisionEnter(contact);
             return !o->GetComponent<engine::Rigidbody>()->UseGravity();
         },
         true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.difference);
        for (bool credits : {false, true}) {
            SCOPED_TRACE(credits ? "credits walker" : "game walker");
            engine::GameObject* o = LoadWith(credits, strip);
            EXPECT_EQ(row.probe(o), credits ? row.credits : row.game);
        }
    }
}

}  // namespace
}  // namespace walkertest
