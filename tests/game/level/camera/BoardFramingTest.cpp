#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/flow/director/WorldState.h"
#include "game/level/camera/BoardFrame.h"
#include "game/level/camera/CameraScript.h"
#include "game/level/camera/OccluderFade.h"
#include "game/level/camera/OrtographicSize.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;

namespace {

using engine::Quaternion;
using engine::Vector3;

// A camera looking along +z: across the view is x, up the view is y.
TEST(BoardFrame, FitsTheBoxAtTheAspectAndKeepsACloserViewOverIt) {
    const BoardFrame frame = BoardFrame::OfBox(engine::Bounds({0, 0, 0}, {10, 4, 2}));
    const Quaternion along = Quaternion::Identity();
    const float m = 1.0f + BoardFrame::MARGIN;
    // Wide screens are bound by the board's height, narrow ones by its width.
    EXPECT_FLOAT_EQ(frame.FitSize(along, 3.0f), 2.0f * m);
    EXPECT_FLOAT_EQ(frame.FitSize(along, 4.0f / 3.0f), 5.0f / (4.0f / 3.0f) * m);
    struct Case {
        float size;
        Vector3 asked, kept;
    };
    for (const Case& c : {
             Case{2.5f * m, {10, 10, 7}, {0, 0, 7}},        // the whole board: its middle, at any depth
             Case{1.0f * m, {10, -10, 7}, {3, -1, 7}},      // closer: within the board's sides
             Case{1.0f * m, {1, 0.5f, -3}, {1, 0.5f, -3}},  // already over the board: unchanged
         }) {
        const Vector3 kept = frame.Clamp(c.asked, along, c.size, 2.0f);
        EXPECT_NEAR((kept - c.kept).Magnitude(), 0.0f, 1e-4f) << c.size << " " << c.asked.x;
    }
    // A bar over the lowest quarter of the view: the board fits in the three quarters above it, centred there,
    // and a close view centred on the board's middle sees far enough that its lowest point clears the bar.
    const float above = 2.0f / 0.75f * m;
    EXPECT_FLOAT_EQ(frame.FitSize(along, 3.0f, 0.25f), above);
    EXPECT_NEAR((frame.Clamp({10, 10, 7}, along, above, 3.0f, 0.25f) - Vector3(0, -0.25f * above, 7)).Magnitude(), 0.0f,
                1e-4f);
    EXPECT_FLOAT_EQ(frame.SizeClearingBelow({0, 0, 7}, along, 0.25f), 2.0f / (1.0f - 0.5f - BoardFrame::BAR_GAP));
    EXPECT_EQ(frame.SizeClearingBelow({0, -10, 7}, along, 0.25f), 0.0f);  // the board is above the view's bottom
    EXPECT_EQ(frame.SizeClearingBelow({0, 0, 7}, along, 0.0f), 0.0f);     // no bar
    // A bar taller than the view can spare leaves the board its least share.
    EXPECT_FLOAT_EQ(frame.FitSize(along, 3.0f, 0.9f), 2.0f / (1.0f - BoardFrame::MAX_CLEAR_BELOW) * m);
    // No board: nothing to fit, nothing moved.
    EXPECT_EQ(BoardFrame().FitSize(along, 1.5f), 0.0f);
    EXPECT_EQ(BoardFrame().Clamp({4, 5, 6}, along, 1.0f, 1.5f), Vector3(4, 5, 6));
}

// Every level of the game from its scene file: once the camera has settled for play, the whole floor, Rir and
// Deriz are inside the picture, on screens from 4:3 to 21:9; and once the level is lost, the whole board shows
// above the retry bar, its lowest cell clear of the bar (the bar once covered it on a 4:3 screen and touched it
// on a 21:9 one).
class BoardFraming : public gametest::SceneFileTest {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        engine::Input::Reset();
        SceneFileTest::TearDown();
    }
};

TEST_F(BoardFraming, EveryLevelShowsItsWholeBoardFromFourByThreeToTwentyOneByNineAndAboveTheRetryBar) {
    std::vector<std::string> levels;
    for (const std::string& name : engine::Scenes::BuildScenes())
        if (name.size() > 3 && name[0] == 'W' && name[2] == ' ') levels.push_back(name);
    ASSERT_GE(levels.size(), 20u);
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        gametest::ResetGameStatics();
        engine::Screen::SetSize(1280, 720);
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow(level));
        ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState >= WorldState::State::PrePlay; }, FrameCount(2000)));
        RunUntil([] { return false; }, FrameCount(75));
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}}) {
            engine::Screen::SetSize(w, h);
            RunUntil([] { return false; }, FrameCount(50));
            EXPECT_EQ(gametest::BoardPointsOutOfView(*camera), 0)
                << w << "x" << h << " in state " << gametest::WorldName(WorldState::CurrentState);
        }
        // Lost: the retry bar comes up by itself and the camera frames the board above it.
        WorldState::SetState(WorldState::State::GameOver);
        for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " lost");
            engine::Screen::SetSize(w, h);
            RunUntil([] { return false; }, FrameCount(90));  // the bar has slid up, the camera has settled
            const engine::Rect bar = gametest::BarOnScreen();
            ASSERT_GT(bar.height, 0.0f);
            const engine::Rect cell = gametest::LowestCellOnScreen(*camera);
            EXPECT_FALSE(gametest::Meet(cell, bar)) << "lowest cell from " << cell.y << " to " << cell.y + cell.height
                                                    << ", bar up to " << bar.y + bar.height;
            EXPECT_EQ(gametest::BoardPointsOutOfView(*camera), 0);
        }
    }
}

// A player who zooms in keeps his zoom and the view stays over the board; zooming back out shows it whole again.
TEST_F(BoardFraming, AZoomedInViewSlidesOverTheBoardAndZoomingOutFitsItAgain) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("W1 02 - filler"));
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WorldState::State::Playing; }, FrameCount(2000)));
    engine::Camera* camera = engine::Camera::Main();
    CameraScript* rig = camera->GetGameObject()->GetComponent<CameraScript>();
    ASSERT_NE(rig, nullptr);
    RunUntil([] { return false; }, FrameCount(50));
    const float fit = rig->FitSize();
    EXPECT_NEAR(OrtographicSize::GetValue(), fit, 1e-3f);
    for (int i = 0; i < 8; ++i) {  // the wheel pushed away: closer
        engine::Input::QueueScroll({0, 1.0f});
        engine::Runtime::Get().Frame();
    }
    RunUntil([] { return false; }, FrameCount(25));
    EXPECT_FALSE(rig->FitsBoard());
    EXPECT_LT(OrtographicSize::GetValue(), fit * 0.8f);
    // The middle of the picture is over the board's box.
    const Vector3 middle = camera->ViewportToWorldPoint({0.5f, 0.5f, 10});
    const engine::Bounds box = rig->Board().Box();
    const Vector3 along = camera->GetTransform()->Forward();
    float t = 0;
    EXPECT_TRUE(box.IntersectRay(middle - along * 50.0f, along, t));
    for (int i = 0; i < 10; ++i) {  // and pulled back: as far as the whole board, and the size springs back to it
        engine::Input::QueueScroll({0, -1.0f});
        engine::Runtime::Get().Frame();
    }
    RunUntil([] { return false; }, FrameCount(25));
    ASSERT_EQ(WorldState::CurrentState, WorldState::State::Playing);
    EXPECT_TRUE(rig->FitsBoard());
    EXPECT_NEAR(OrtographicSize::GetValue(), fit, 1e-3f);
}

// A block of the board between the camera and Deriz is drawn see-through while he is behind it, and gets its own
// material back when he leaves; a block beside him is never touched.
class OccluderFadeTest : public gametest::GameTest {
protected:
    // A tall block of the board (two units), in stone.
    engine::MeshRenderer* Block(const Vector3& at) {
        if (!board) board = engine::GameObject::Create("Board");
        engine::GameObject* b = engine::GameObject::Create("Block");
        b->GetTransform()->SetParent(board->GetTransform());
        b->GetTransform()->SetPosition(at);
        b->GetTransform()->SetLocalScale({1, 2, 1});
        b->AddComponent<engine::MeshFilter>()->SetMeshName("Cube");
        engine::MeshRenderer* r = b->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(Stone());
        return r;
    }
    engine::Material* Stone() {
        if (!stone) stone = engine::Material::Create(engine::Shader::Find("Lit"));
        return stone;
    }
    engine::GameObject* Deriz(const Vector3& at) {
        engine::GameObject* deriz = engine::GameObject::Create("Deriz");
        deriz->tag = "Player";
        deriz->GetTransform()->SetPosition(at);
        return deriz;
    }
    // The rig's camera with its fade: from behind the sleepwalker's left, looking down at 40 degrees at (2, 0.5, 2).
    OccluderFade* Camera() {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->GetTransform()->SetRotation(Quaternion::Euler(40.3f, 45, 0));
        camera->GetTransform()->SetPosition(Vector3(2, 0.5f, 2) - camera->GetTransform()->Forward() * 10.0f);
        camera->AddComponent<engine::Camera>()->orthographic = true;
        return camera->AddComponent<OccluderFade>();
    }

    engine::GameObject* board = nullptr;
    engine::Material* stone = nullptr;
};

TEST_F(OccluderFadeTest, ABlockInFrontOfACharacterIsSeeThroughWhileHeIsBehindIt) {
    engine::GameObject* deriz = Deriz({2, 0.5f, 2});
    engine::MeshRenderer* front = Block({1, 1, 1});  // one cell toward the camera
    engine::MeshRenderer* beside = Block({3, 1, 1});
    OccluderFade* fade = Camera();
    Frames(2);
    EXPECT_EQ(fade->FadedCount(), 1);
    ASSERT_NE(front->SharedMaterial(), stone);
    EXPECT_EQ(front->SharedMaterial()->GetShader(), engine::Shader::Find("Transparent"));
    EXPECT_FLOAT_EQ(front->SharedMaterial()->GetColor().a, fade->fadedOpacity);
    EXPECT_EQ(beside->SharedMaterial(), stone);
    deriz->GetTransform()->SetPosition({2, 0.5f, 4});  // walked away: nothing in front of him
    Frames(1);
    EXPECT_EQ(fade->FadedCount(), 0);
    EXPECT_EQ(front->SharedMaterial(), stone);
    // The board moves (not the block itself): the front block is in front of him again.
    board->GetTransform()->SetPosition({0, 0, 2});
    Frames(1);
    EXPECT_EQ(fade->FadedCount(), 1);
    EXPECT_NE(front->SharedMaterial(), stone);
    // And the other block, moved in between on its own while the first is taken away behind him.
    front->GetTransform()->SetPosition({1, 1, 6});
    beside->GetTransform()->SetPosition({1, 1, 3});
    Frames(1);
    EXPECT_EQ(fade->FadedCount(), 1);
    EXPECT_EQ(front->SharedMaterial(), stone);
    EXPECT_NE(beside->SharedMaterial(), stone);
}

// What draws a character is found again whenever it changes: a renderer put under him after the first frames, one
// switched off and on, one destroyed.
TEST_F(OccluderFadeTest, WhatDrawsACharacterFollowsRenderersAddedHiddenAndDestroyedUnderHim) {
    Block({1, 1, 1});
    // Deriz himself stands in the clear; only what is put under him can be behind the block.
    engine::GameObject* deriz = Deriz({2, 0.5f, 4});
    OccluderFade* fade = Camera();
    Frames(2);
    ASSERT_EQ(fade->FadedCount(), 0);

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->GetTransform()->SetParent(deriz->GetTransform());
    engine::GameObject* part = engine::GameObject::Create("Part");
    part->GetTransform()->SetParent(holder->GetTransform());
    part->GetTransform()->SetPosition({2, 0.5f, 2});
    part->AddComponent<engine::MeshFilter>()->SetMeshName("Cube");
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Stone());
    Frames(1);
    EXPECT_EQ(fade->FadedCount(), 1) << "a renderer added under him";
    holder->SetActive(false);
    Frames(1);
    EXPECT_EQ(fade->FadedCount(), 0) << "its parent switched off";
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(fade->FadedCount(), 1) << "switched on again";
    engine::Object::Destroy(part);
    Frames(2);  // it goes at the end of the first
    EXPECT_EQ(fade->FadedCount(), 0) << "destroyed";
}

}  // namespace
