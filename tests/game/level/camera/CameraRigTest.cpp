/*
 * Plays the camera rig frame by frame and checks where the camera ends up and how large its
 * orthographic size is. The fixture builds one camera carrying the size, follow and zoom
 * components; the tests steer it by writing the world state, moving the two followed objects or
 * queueing input, and then run frames. Size changes from the pad, the fingers, the wheel and the
 * intro flight are read back through the static OrtographicSize::GetValue. Some tests disable the
 * rig first, so that it does not move the camera while they drive another part.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/rendering/frame/Camera.h"
#include "game/GameFixture.h"
#include "game/level/camera/AutomaticCameraIntroMove.h"
#include "game/level/camera/CameraPathNode.h"
#include "game/level/camera/CameraScript.h"
#include "game/level/camera/CameraZoomPinch.h"
#include "game/level/camera/OrtographicSize.h"
#include "game/ui/input/ControllerHandler.h"

namespace {

using engine::Vector3;

// The main camera with its rig, the creature and the sleepwalker as plain tagged objects.
class CameraRig : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Input is taken in at the start of each frame, on unscaled time so that a time scale of 0
        // does not hold it up. The tests therefore queue a touch or scroll first and run a frame
        // before they look at the size.
        engine::Runtime::Get().frameStarted +=
            engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
        creature = engine::GameObject::Create("Player");
        creature->tag = "Player";
        rir = engine::GameObject::Create("Sleepwalker");
        rir->tag = "Sleepwalker";
        // Far from the creature at the origin: beyond the 5 units a glide needs, and with x 10
        // halfway between the two to tell which one the camera is on.
        rir->GetTransform()->SetPosition({20, 1.5f, 0});
        camera = engine::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        auto* cam = camera->AddComponent<engine::Camera>();
        cam->orthographic = true;
        // The expected sizes in the pad and wheel tests are counted from this 5.
        cam->orthographicSize = 5;
        camera->AddComponent<OrtographicSize>();
        rig = camera->AddComponent<CameraScript>();
        zoom = camera->AddComponent<CameraZoomPinch>();
        WorldState::CurrentState = WorldState::State::PrePlay;
    }
    void TearDown() override {
        engine::Input::Reset();
        // The flag is static and the intro test leaves it false; without this a flight in a later
        // test would be skipped.
        AutomaticCameraIntroMove::showRoundTrip = true;
        GameTest::TearDown();
    }
    Vector3 Position() const { return camera->GetTransform()->Position(); }

    engine::GameObject* creature = nullptr;
    engine::GameObject* rir = nullptr;
    engine::GameObject* camera = nullptr;
    CameraScript* rig = nullptr;
    CameraZoomPinch* zoom = nullptr;
};

TEST_F(CameraRig, BeforePlayItGlidesToTheSleepwalkerAndThenReportsDone) {
    const Vector3 target = rir->GetTransform()->Position() + rig->positionOffset;
    Frames(1);
    EXPECT_FALSE(rig->DoneZooming);
    // The clock starts after the first frame, so the measured time can miss a frame of the glide;
    // the 0.05 s tolerance covers that. The loop gives up after 5 s, so a glide that never ends
    // fails the test instead of hanging it.
    const float start = engine::Time::RealtimeSinceStartup();
    while (!rig->DoneZooming && engine::Time::RealtimeSinceStartup() < start + 5) Frames(1);
    // distance / 15 units a second, on real time
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - start, (target - Vector3::Zero()).Magnitude() / 15.0f, 0.05f);
    EXPECT_NEAR((Position() - target).Magnitude(), 0.0f, 1e-3f);
    // A target exactly 5 units away starts no glide.
    EXPECT_FALSE(rig->Interpolate(Position() + Vector3(5, 0, 0)));
    // The limit is exclusive: 5 returns false, 5.01 starts a glide.
    EXPECT_TRUE(rig->Interpolate(Position() + Vector3(5.01f, 0, 0)));
}

TEST_F(CameraRig, AGlideRunsOnRealTimeWhateverTheTimeScale) {
    rig->SetEnabled(false);  // the test drives the glide itself
    // On scaled time the 15 units would take a sixth of a second at scale 6 and never end at scale
    // 0; both have to take one second.
    for (float scale : {6.0f, 0.0f}) {
        camera->GetTransform()->SetPosition({0, 0, 0});
        engine::Time::SetTimeScale(scale);
        EXPECT_FALSE(rig->Interpolate({4.99f, 0, 0}));
        EXPECT_FALSE(rig->Interpolate({5.0f, 0, 0}));
        const float start = engine::Time::RealtimeSinceStartup();
        EXPECT_TRUE(rig->Interpolate({15.0f, 0, 0}));
        // Each Interpolate call moves the camera on by one frame's share, so it is called once per
        // frame. The 300 frames are a ceiling for a glide that stands still.
        for (int i = 0; i < 300 && rig->Interpolate({15.0f, 0, 0}) && Position().x < 15.0f; ++i) Frames(1);
        EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - start, 1.0f, 0.05f) << scale;  // 15 units at 15 a second
        EXPECT_FLOAT_EQ(Position().x, 15.0f);
    }
    // The time scale is global and the loop leaves it at 0.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraRig, PadAndPinchZoom) {
    WorldState::CurrentState = WorldState::State::Playing;
    rig->SetEnabled(false);
    Frames(1);
    ControllerHandler::RightJoyVertical = -1.0f;  // stick down: 0.2 closer a frame
    // Called directly for exactly one step: 5 - 0.2 = 4.8.
    zoom->Update();
    EXPECT_FLOAT_EQ(OrtographicSize::GetValue(), 4.8f);
    // Back to rest, or the frames below would go on zooming by the stick and hide what the fingers
    // do.
    ControllerHandler::RightJoyVertical = 0.0f;
    // Two fingers resting briefly without spreading do not zoom; spreading them does.
    engine::Input::QueueTouch(0, {100, 100}, true);
    engine::Input::QueueTouch(1, {200, 100}, true);
    Frames(1);
    EXPECT_FLOAT_EQ(OrtographicSize::GetValue(), 4.8f);
    // The second finger moves from x 200 to 287, so the gap grows from 100 to 187 in steps of 3.
    for (int i = 0; i < 30; ++i) {
        engine::Input::QueueTouch(0, {100, 100}, true);
        engine::Input::QueueTouch(1, {200 + 3.0f * i, 100}, true);
        Frames(1);
    }
    EXPECT_LT(OrtographicSize::GetValue(), 4.0f);  // spread apart: zoomed in
    EXPECT_TRUE(zoom->IsZooming);
}

TEST_F(CameraRig, DuringPlayItFollowsTheCreatureDownButNotUp) {
    WorldState::CurrentState = WorldState::State::Playing;
    camera->GetTransform()->SetPosition(rig->positionOffset);
    Frames(30);  // the lock starts with play: the camera settles at the creature's height
    EXPECT_TRUE(rig->startLocked);
    creature->GetTransform()->SetPosition({2, 3, 0});  // climbs: the camera follows sideways only
    Frames(30);
    EXPECT_NEAR(Position().x, 2 + rig->positionOffset.x, 1e-3f);
    EXPECT_NEAR(Position().y, rig->positionOffset.y, 1e-3f);
    creature->GetTransform()->SetPosition({2, -4, 0});  // falls: the camera goes down with it
    Frames(60);
    EXPECT_NEAR(Position().y, -4 + rig->positionOffset.y, 1e-3f);
    // The creature now rises from -4 to 0. Without the flag the camera would stay down at -4, as
    // it ignored the climb to 3 above.
    rig->YPlusSlopeUnlocked = true;  // on a slope it climbs too
    creature->GetTransform()->SetPosition({2, 0, 0});
    Frames(60);
    EXPECT_NEAR(Position().y, rig->positionOffset.y, 1e-3f);
}

TEST_F(CameraRig, ALostLevelKeepsTheSleepwalkerInViewForTwoSecondsOfGameOver) {
    camera->GetTransform()->SetPosition(rig->positionOffset);
    WorldState::CurrentState = WorldState::State::Losing;
    Frames(60);
    EXPECT_NEAR((Position() - (rir->GetTransform()->Position() + rig->positionOffset)).Magnitude(), 0.0f, 1e-3f);
    WorldState::CurrentState = WorldState::State::GameOver;
    // At 60 frames a second this is about 1.7 s, and the 40 frames below bring it to about 2.3 s,
    // so the two checks lie on either side of the 2 s limit.
    Frames(100);  // under 2 s: still on him
    EXPECT_GT(Position().x, 10.0f);
    Frames(40);
    EXPECT_LT(Position().x, 10.0f);  // back toward the creature
}

TEST_F(CameraRig, TheWheelZoomsWithinItsLimitsAndTheSizeSpringsBack) {
    WorldState::CurrentState = WorldState::State::Playing;
    Frames(1);
    engine::Input::QueueScroll({0, -1.0f});
    Frames(1);
    const float began = engine::Time::RealtimeSinceStartup();
    // The expected size is worked out from the axis as the input reports it, not from the queued
    // amount. A reading of -0.1 would give 5 + 0.2 = 5.2.
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    ASSERT_LT(wheel, 0.0f);
    EXPECT_FLOAT_EQ(OrtographicSize::GetValue(), 5.0f - 2.0f * wheel);  // the wheel zooms out
    EXPECT_TRUE(zoom->IsZooming);
    engine::Input::QueueScroll({0, -1000.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(OrtographicSize::GetValue(), 12.0f);  // never past the hard limit
    // A frame without a scroll ends the gesture. The size is still 12 then and has yet to spring
    // back to 9.
    Frames(1);
    EXPECT_FALSE(zoom->IsZooming);
    while (OrtographicSize::GetValue() > 9.0f && engine::Time::RealtimeSinceStartup() < began + 3) Frames(1);
    EXPECT_FLOAT_EQ(OrtographicSize::GetValue(), 9.0f);
    // The spring-back waits 0.4 s from the gesture's start, then takes 0.5 s.
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - began, 0.9f, 0.05f);
}

TEST_F(CameraRig, TheIntroFlightZoomsThenFliesItsPathOnceARun) {
    auto node = [](const Vector3& p) {
        engine::GameObject* o = engine::GameObject::Create("Node");
        o->GetTransform()->SetPosition(p);
        return o->AddComponent<CameraPathNode>();
    };
    CameraPathNode* a = node({0, 10, 0});
    CameraPathNode* b = node({1, 10, 0});
    // The last node has no next one, which ends the path: two legs of one unit, first along x and
    // then along z.
    CameraPathNode* c = node({1, 10, 1});
    a->nextNode = b;
    b->nextNode = c;
    WorldState::CurrentState = WorldState::State::Intro;
    rig->SetEnabled(false);
    auto* flight = camera->AddComponent<AutomaticCameraIntroMove>();
    flight->node = a;
    Frames(1);
    EXPECT_EQ(Position(), Vector3(0, 10, 0));
    int frames = 0;
    // The position is checked before each frame while the size is still above the target, so a
    // flight that set off early would fail here.
    while (OrtographicSize::GetValue() > flight->targetZoom && frames++ < 600) {
        EXPECT_EQ(Position(), Vector3(0, 10, 0));  // the zoom comes first
        Frames(1);
    }
    for (int i = 0; i < 60 * 6 && !flight->Done(); ++i) Frames(1);
    EXPECT_TRUE(flight->Done());
    EXPECT_NEAR((Position() - Vector3(1, 10, 1)).Magnitude(), 0.0f, 0.01f);
    EXPECT_FALSE(AutomaticCameraIntroMove::showRoundTrip);
    // The next level of the run skips it.
    auto* again = camera->AddComponent<AutomaticCameraIntroMove>();
    // Same path, but the camera must not fly it: two frames are far too few for a flight, yet it
    // reports done with the zoom already at its target.
    again->node = a;
    Frames(2);
    EXPECT_TRUE(again->Done());
    EXPECT_FLOAT_EQ(OrtographicSize::GetValue(), again->targetZoom);
}

}  // namespace
