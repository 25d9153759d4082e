/*
 * Draws an on-screen stick and button with a camera of their own over a plain scene, and checks
 * that they appear at the places their anchors and offsets give. Layer 31 separates the two
 * cameras: one draws everything else, the other only the controls. The controls are set up under
 * an inactive parent and the manager is held disabled until it has its camera; then the parent is
 * activated first and the manager enabled after it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/touch/TouchButtonControl.h"
#include "engine/touch/TouchManager.h"
#include "engine/touch/TouchStickControl.h"
#include "render-gl/GlFixture.h"

using namespace engine;

namespace {

class TouchControlsGoldenTest : public testsupport::GlTest {};

// A round sprite of one colour.
Sprite* Disc(Color color) {
    Texture2D* t = Texture2D::Create(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Texel centres are mapped to the range -1 to 1: column 0 gives -0.969 and column 31
            // gives 0.969. Texels within the unit circle get the colour, and the corners stay
            // transparent.
            const float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
            t->SetPixel(x, y, dx * dx + dy * dy <= 1.0f ? color : Color(0, 0, 0, 0));
        }
    t->Apply();
    return Sprite::Create(t, {}, {0.5f, 0.5f}, 100.0f);
}

TEST_F(TouchControlsGoldenTest, TheStickAndAButtonAreDrawnByTheirCameraWhereTheyBelong) {
    if (IsSkipped()) return;
    Camera* scene = MakeCamera({0, 0, -10}, {}, true);
    scene->clearFlags = CameraClearFlags::SolidColor;
    scene->backgroundColor = {0.05f, 0.05f, 0.08f, 1};
    // Leaves out layer 31, so the controls are not drawn a second time by the scene's camera.
    scene->cullingMask = ~(1 << 31);

    GameObject* cameraObject = GameObject::Create("TouchCamera");
    cameraObject->GetTransform()->SetPosition({0, -10000, 0});
    auto* touchCamera = cameraObject->AddComponent<Camera>();
    touchCamera->orthographic = true;
    // Clearing only depth keeps the scene's colours, and the higher camera depth makes this camera
    // draw after the scene, on top of it.
    touchCamera->clearFlags = CameraClearFlags::Depth;
    touchCamera->depth = 100;
    touchCamera->cullingMask = 1 << 31;

    GameObject* joystick = GameObject::Create("Joystick");
    joystick->SetLayer(31);
    // Kept inactive so that the controls below do not start before their sprites, sizes and
    // offsets are set.
    joystick->SetActive(false);
    GameObject* stickObject = GameObject::Create("Stick");
    stickObject->SetLayer(31);
    stickObject->GetTransform()->SetParent(joystick->GetTransform());
    auto* stick = stickObject->AddComponent<TouchStickControl>();
    stick->offset = {30, 30};
    stick->knobRange = 12;
    stick->ring.idleSprite = Disc({0.8f, 0.85f, 1.0f, 1});
    stick->ring.size = {40, 40};
    stick->ring.idleColor = Color::White();  // opaque, so the test can read the pictures' own colours
    stick->knob.idleSprite = Disc({0.95f, 0.6f, 0.3f, 1});
    stick->knob.size = {16, 16};
    stick->knob.idleColor = Color::White();
    GameObject* buttonObject = GameObject::Create("Button");
    buttonObject->SetLayer(31);
    buttonObject->GetTransform()->SetParent(joystick->GetTransform());
    auto* button = buttonObject->AddComponent<TouchButtonControl>();
    button->anchor = TouchControlAnchor::BottomRight;
    // From the right edge the offset runs inward, so x is negative: 160 - 25 * 1.2 = 130.
    button->offset = {-25, 25};
    button->button.idleSprite = Disc({0.4f, 0.9f, 0.5f, 1});
    button->button.size = {24, 24};
    button->button.idleColor = Color::White();
    auto* manager = GameObject::Create("TouchManager")->AddComponent<TouchManager>();
    // Held back until its camera is assigned and the controls are active.
    manager->SetEnabled(false);
    manager->touchCamera = touchCamera;
    joystick->SetActive(true);
    manager->SetEnabled(true);

    Texture2D* picture = DrawAndRead();
    // 1 % of the shorter side (120 px) is 1.2 px: the stick rests at (36, 36), the button at (130, 30).
    EXPECT_NEAR(PixelAt(picture, 36, 36).b, 0.3f, 0.05f) << "the knob over the ring's centre";
    // This pixel is 20 above the stick's centre, beyond the knob's radius of 8 * 1.2 = 9.6 but
    // within the ring's of 20 * 1.2 = 24.
    EXPECT_NEAR(PixelAt(picture, 36, 56).b, 1.0f, 0.05f) << "the ring around it";
    EXPECT_NEAR(PixelAt(picture, 130, 30).g, 0.9f, 0.05f) << "the button";
    EXPECT_NEAR(PixelAt(picture, 80, 100).b, 0.08f, 0.03f) << "nothing elsewhere";
    ExpectMatchesGolden(picture, "touch-controls");
}

}  // namespace
