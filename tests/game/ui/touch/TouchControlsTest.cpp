/*
 * Checks the on-screen stick, button, press animation, density scaling and button background on a
 * simulated screen. Touches queued in pixels reach the controls through the TouchManager on the
 * following frames, and the controls drive a gamepad that the tests read back. Switching the
 * manager off lets go of held touches, and switching it on lays the controls out again from their
 * offsets and the safe area. Controls are therefore configured while their objects are inactive or
 * the manager is off. The last fixture checks the same path through the hub's own joystick
 * template.
 */
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/touch/TouchManager.h"
#include "game/GameTypes.h"
#include "game/ui/UiFixture.h"
#include "game/ui/touch/AddTouchButtonBackground.h"
#include "game/ui/touch/TouchButtonControlNonAlloc.h"
#include "game/ui/touch/TouchControlAnimator.h"
#include "game/ui/touch/TouchStickControlNonAlloc.h"
#include "game/ui/touch/TouchStickScaler.h"

using engine::Gamepad;
using engine::Input;
using engine::TouchControlAnchor;
using engine::TouchManager;
using engine::Vector2;
using AnimType = TouchControlAnimationType;

namespace {

// The size curve rises evenly from 1 at the start to 2 at the end, so the expected scale half-way
// through is 1.5 times the initial one.
TouchControlAnimation Animation(AnimType type, int priority, float duration) {
    TouchControlAnimation a;
    a.Type = type;
    a.Priority = priority;
    a.Duration = duration;
    a.sizeCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    return a;
}

// A 1920 x 1080 screen: 1 % of the shorter side is 10.8 px. The stick rests at (162, 162) with a knob range of
// 81 px; the button sits 270 px in from the lower right corner.
class TouchControlsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
        // The safe area is static and outlives a test, so it is reset here and again in TearDown;
        // a leftover inset would shift every expected position.
        TouchManager::ResetSafeArea();
        joystick = engine::GameObject::Create("Joystick");
        joystick->SetActive(false);  // scene data is set before the controls wake
        auto* stickObject = engine::GameObject::Create("Stick");
        stickObject->GetTransform()->SetParent(joystick->GetTransform());
        stick = stickObject->AddComponent<TouchStickControlNonAlloc>();
        stick->offset = {15.0f, 15.0f};
        auto* buttonObject = engine::GameObject::Create("Interact");
        buttonObject->GetTransform()->SetParent(joystick->GetTransform());
        animator = buttonObject->AddComponent<TouchControlAnimator>();
        // The higher number wins: Tutorial at 2 holds off ButtonPressed at 1, which the priority
        // test depends on.
        animator->animationList = {Animation(AnimType::ButtonPressed, 1, 0.2f), Animation(AnimType::Tutorial, 2, 1.0f)};
        button = buttonObject->AddComponent<TouchButtonControlNonAlloc>();
        button->anchor = TouchControlAnchor::BottomRight;
        // Measured from the right edge, so x is negative: 25 % is 270 px, which puts the centre at
        // (1650, 270).
        button->offset = {-25.0f, 25.0f};
        manager = engine::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
        manager->SetEnabled(false);
        // Awake order puts the animator first; it finds the button when the button is already there.
        joystick->SetActive(true);
        // Enabled only after the controls are awake and configured, so that they are laid out with
        // their final anchors and offsets.
        manager->SetEnabled(true);
        Frames(1);
    }
    void TearDown() override {
        UiTest::TearDown();
        TouchManager::ResetSafeArea();
    }
    // Without a pad this gives a value no stick can reach, so a comparison fails plainly instead
    // of passing for a stick at rest.
    Vector2 PadStick() { return Gamepad::Current() ? Gamepad::Current()->LeftStick() : Vector2(-9, -9); }

    engine::GameObject* joystick = nullptr;
    TouchStickControlNonAlloc* stick = nullptr;
    TouchButtonControlNonAlloc* button = nullptr;
    TouchControlAnimator* animator = nullptr;
    TouchManager* manager = nullptr;
};

TEST_F(TouchControlsTest, TheStickDrivesTheTouchPadAndSwitchingOffReleasesItAtOnce) {
    EXPECT_EQ(stick->ResetPosition(), Vector2(162.0f, 162.0f));
    Input::QueueTouch(1, {162.0f, 162.0f}, true);
    Frames(1);
    // 243 - 162 = 81 px, the full knob range, so the pad reads exactly 1 with no clamping needed.
    Input::QueueTouch(1, {243.0f, 162.0f}, true);  // one knob range to the right
    Frames(2);
    EXPECT_EQ(PadStick(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(stick->knob.Position(), Vector2(243.0f, 162.0f));

    engine::GameObject* ring = stick->ring.SpriteObject();
    engine::GameObject* knob = stick->knob.SpriteObject();
    manager->SetEnabled(false);  // the finger is still down
    EXPECT_FALSE(stick->HasCurrentTouch());
    EXPECT_EQ(stick->Value(), Vector2::Zero());
    EXPECT_EQ(stick->knob.Position(), stick->ResetPosition());

    manager->SetEnabled(true);
    // The sprite objects must survive the off and on cycle. New ones would leave the old pair
    // behind, which the child count of 2 further down would also reveal.
    EXPECT_EQ(stick->ring.SpriteObject(), ring);
    EXPECT_EQ(stick->knob.SpriteObject(), knob);
    EXPECT_EQ(stick->TouchSprites(), (std::vector<engine::TouchSprite*>{&stick->ring, &stick->knob}));
    Frames(1);
    EXPECT_EQ(joystick->GetTransform()->Find("Stick")->ChildCount(), 2);
}

TEST_F(TouchControlsTest, AButtonPressHoldsThePadButtonAndPlaysThePressAnimation) {
    const Vector2 centre(1920.0f - 270.0f, 270.0f);
    EXPECT_EQ(button->button.Position(), centre);
    // The touch lands on the button's centre, and its id 4 is used again for the release so that
    // both events belong to one finger.
    Input::QueueTouch(4, centre, true);
    Frames(2);
    EXPECT_TRUE(button->ButtonState());
    ASSERT_NE(Gamepad::Current(), nullptr);
    EXPECT_TRUE(Gamepad::Current()->South().IsPressed());
    ASSERT_NE(animator->CurrentAnimation(), nullptr);
    EXPECT_EQ(animator->CurrentAnimation()->Type, AnimType::ButtonPressed);
    Input::QueueTouch(4, centre, false);
    Frames(2);
    EXPECT_FALSE(Gamepad::Current()->South().IsPressed());
}

TEST_F(TouchControlsTest, MirroringTwiceMirrorsOnceAndTheStickAreaEndsAtTheRightEdge) {
    stick->activeArea = engine::Rect(0.0f, 0.0f, 40.0f, 100.0f);
    stick->OnMirrorControls(true);
    // Mirroring sets a state and does not toggle. The area moves from 0 to 100 - 0 - 40 = 60;
    // mirroring that again would bring it back to 0.
    stick->OnMirrorControls(true);
    EXPECT_TRUE(stick->IsMirrored());
    EXPECT_FLOAT_EQ(stick->activeArea.x, 60.0f);
    EXPECT_EQ(stick->anchor, TouchControlAnchor::BottomRight);
    EXPECT_EQ(stick->offset, Vector2(-15.0f, 15.0f));
    EXPECT_EQ(stick->ResetPosition(), Vector2(1920.0f - 162.0f, 162.0f));
    stick->OnMirrorControls(false);
    EXPECT_FLOAT_EQ(stick->activeArea.x, 0.0f);
    EXPECT_EQ(stick->anchor, TouchControlAnchor::BottomLeft);
    EXPECT_EQ(stick->offset, Vector2(15.0f, 15.0f));
}

TEST_F(TouchControlsTest, ControlsKeepInsideTheSafeArea) {
    // A cut-out of 54 px (5 %) on the left and 108 px at the bottom.
    TouchManager::SetSafeArea(engine::Rect(54.0f, 108.0f, 1920.0f - 54.0f, 1080.0f - 108.0f));
    // The controls take up a new safe area when the manager is switched on again, hence the off
    // and on.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    EXPECT_EQ(stick->ResetPosition(), Vector2(162.0f + 54.0f, 162.0f + 108.0f));
    // The inset is added to the position and not to the configured offset, so the offset keeps its
    // 15 % however often the layout runs.
    EXPECT_EQ(stick->BaseOffset(), Vector2(15.0f, 15.0f));
    // The safe area still reaches the right edge at x = 1920, so only the height of the button
    // changes.
    EXPECT_EQ(button->button.Position(), Vector2(1920.0f - 270.0f, 270.0f + 108.0f));
}

TEST_F(TouchControlsTest, AnimationPriorityDurationsAndStop) {
    const engine::Vector3 initial = button->GetTransform()->LocalScale();
    animator->StartAnimating(AnimType::Tutorial, true);
    animator->StartAnimating(AnimType::ButtonPressed, false);  // lower priority: refused
    EXPECT_EQ(animator->CurrentAnimation()->Type, AnimType::Tutorial);
    Frames(30);  // half-way through the one-second curve
    // 30 frames are 0.5 s of the one-second curve, giving a factor of 1.5. The tolerance of 0.05
    // covers about three frames of growth.
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, initial.x * 1.5f, 0.05f);
    animator->Stop();
    EXPECT_EQ(button->GetTransform()->LocalScale(), initial);
    // The same request that was refused above is accepted now, because Stop left no running
    // animation to outrank it.
    animator->StartAnimating(AnimType::ButtonPressed, false);
    EXPECT_EQ(animator->CurrentAnimation()->Type, AnimType::ButtonPressed);

    // Cut short: stops at the given time with the scale put back.
    animator->Stop();
    // The float argument picks the overload with a time limit, not the one taking a bool. 0.25 s
    // is 15 frames: after 12 it still runs, after 16 it has ended, well before the full second.
    animator->StartAnimating(AnimType::Tutorial, 0.25f);
    Frames(12);
    EXPECT_TRUE(animator->Animating());
    Frames(4);
    EXPECT_FALSE(animator->Animating());
    EXPECT_EQ(button->GetTransform()->LocalScale(), initial);
    // A type the list lacks does nothing.
    animator->StartAnimating(AnimType::InteractionAvailableFlash, false);
    EXPECT_FALSE(animator->Animating());
}

TEST_F(TouchControlsTest, AnAnimationWithoutDurationIsLeftOutWithAWarning) {
    auto* go = engine::GameObject::Create("Other");
    go->SetActive(false);
    auto* a = go->AddComponent<TouchControlAnimator>();
    a->animationList = {Animation(AnimType::ButtonPressed, 0, 0.0f)};
    go->AddComponent<TouchButtonControlNonAlloc>();
    go->SetActive(true);
    // The zero-length entry was left out when the object woke, so this request finds nothing to
    // start.
    a->StartAnimating(AnimType::ButtonPressed, true);
    EXPECT_FALSE(a->Animating());
    EXPECT_TRUE(log.Contains("has no duration"));
}

TEST(TouchControlScalerTest, TheFactorFollowsTheDensityWithinItsLimits) {
    TouchControlScaler scaler;
    scaler.ReferenceDPI = 320;
    scaler.FallbackDPI = 160;
    scaler.maxPhysicalScaling = 0.5f;
    struct Case {
        float dpi, factor;
    };
    // The expected factors fit 2 - dpi / 320, held between 0.5 and 1.5: 400 gives 2 - 1.25 = 0.75,
    // while 640 would give 0 and stops at 0.5. A density of 0 means unknown and uses the fallback
    // of 160, hence 1.5.
    for (const Case& c : {Case{320.0f, 1.0f}, Case{0.0f, 1.5f}, Case{160.0f, 1.5f}, Case{480.0f, 0.5f},
                          Case{640.0f, 0.5f}, Case{80.0f, 1.5f}, Case{400.0f, 0.75f}})
        EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(c.dpi), c.factor) << c.dpi;
}

TEST_F(TouchControlsTest, TheScalerResizesOnceTheSpritesExistEvenIfItRanBefore) {
    // The scaler wakes and runs frames before the controls are ever created.
    manager->SetEnabled(false);
    auto* go = engine::GameObject::Create("LateStick");
    go->SetActive(false);
    auto* scaler = go->AddComponent<TouchStickScaler>();
    scaler->ReferenceDPI = 320;
    auto* late = go->AddComponent<TouchStickControlNonAlloc>();
    late->ring.size = {20.0f, 20.0f};
    late->knobRange = 8.0f;
    go->SetActive(true);
    engine::Screen::SetDpi(160.0f);  // factor 1.5
    Frames(2);
    // Two frames have passed with no sprites to resize, so the scaler has to keep waiting and not
    // count itself as done.
    EXPECT_FALSE(scaler->Initialized());
    manager->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(scaler->Initialized());
    // The factor 1.5 turns a ring of 20 into 30 and a knob range of 8 into 12.
    EXPECT_EQ(late->ring.size, Vector2(30.0f, 30.0f));
    EXPECT_FLOAT_EQ(late->knobRange, 12.0f);
    engine::Screen::SetDpi(320.0f);
    Frames(1);
    // The new factor of 1 applies to the original size. Scaling the current size instead would
    // leave the ring at 30.
    EXPECT_EQ(late->ring.size, Vector2(20.0f, 20.0f));
}

TEST_F(TouchControlsTest, TheBackgroundSitsBehindTheButtonAtItsHeightAndFollowsItsColour) {
    auto* texture = engine::Texture2D::Create(64, 128);
    button->button.idleSprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100.0f);
    // Applies the new idle sprite before the background is added, since the background takes its
    // height from the button.
    button->button.SetState(false);
    auto* background = button->GetGameObject()->AddComponent<AddTouchButtonBackground>();
    background->backgroundSprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 128), {0.5f, 0.5f}, 100.0f);
    Frames(1);
    engine::SpriteRenderer* bg = background->BackgroundRenderer();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetGameObject()->GetTransform()->Parent(), button->button.SpriteObject()->GetTransform());
    // The button's sprite is 64 px high and the background's 128, at the same pixels per unit, so
    // the scale is 64 / 128 = 0.5.
    EXPECT_FLOAT_EQ(bg->GetGameObject()->GetTransform()->LocalScale().x, 0.5f);
    EXPECT_EQ(bg->sortingOrder, 999);
    Input::QueueTouch(2, button->button.Position(), true);
    Frames(2);
    EXPECT_EQ(bg->color, button->button.busyColor);
    Frames(1);
    EXPECT_EQ(background->BackgroundRenderer(), bg);  // made once
}

// The hub's template carries the on-screen joystick: shown, its stick drives the hub's stick.
class HubJoystickTest : public uitest::UiTest {};

TEST_F(HubJoystickTest, TheTemplatesStickDrivesTheHubWhileTheJoystickIsShown) {
    auto& registry = engine::TypeRegistry::Get();
    // The template names its components by type, so the types must be registered before the
    // joystick is shown; the check for warnings below would catch one that failed to load.
    engine::RegisterAllEngineTypes(registry);
    CorvaneCore::RegisterCoreTypes(registry);
    RegisterGameTypes(registry);
    engine::Screen::SetSize(1920, 1080);
    ControllerHandler* hub = ControllerHandler::Instance();
    ASSERT_NE(hub, nullptr);
    Frames(1);
    hub->ToggleVirtualJoystick(true);
    auto* stick = engine::FindObjectOfType<TouchStickControlNonAlloc>();
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << "the template loads";
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->ring.IsCreated());
    Frames(1);  // the density scaler sizes it
    const Vector2 centre = stick->ResetPosition();
    // Converted to pixels because touches are queued in pixels, and read only after the scaler's
    // frame because scaling changes the knob range.
    const float range = engine::TouchSprite::UnitsToPixels(stick->knobRange, stick->offsetUnitType);
    Input::QueueTouch(1, centre, true);
    Frames(1);
    Input::QueueTouch(1, centre + Vector2(range, 0.0f), true);
    Frames(3);
    EXPECT_LT(ControllerHandler::JoyHorizontal, -0.9f) << "pushed right: the hub's horizontal is positive to the left";

    // No release is queued for the finger, so the return to 0 has to come from hiding the
    // joystick.
    hub->ToggleVirtualJoystick(false);
    Frames(2);
    EXPECT_FLOAT_EQ(ControllerHandler::JoyHorizontal, 0.0f) << "switched off with the finger down: let go";
}

}  // namespace
