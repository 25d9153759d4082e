#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/resources/Resources.h"
#include "render-gl/GameGlFixture.h"
#include "render-gl/GlFixture.h"

using namespace engine;

namespace {

// The menu's back button as the menu screens draw it: its style's normal, hover and pressed looks from the game's
// own pictures.
struct BackButton : Behaviour {
    GUIStyle style;
    void OnGUI() override { GUI::Button({48, 28, 64, 64}, "", style); }
};

class ButtonLooksGoldenTest : public testsupport::GameGlTest {};

TEST_F(ButtonLooksGoldenTest, TheBackButtonInItsNormalHoverAndPressedLooks) {
    DrawInterface();
    MakeCamera({0, 0, -10}, {}, true)->backgroundColor = {0.07f, 0.06f, 0.14f, 1};
    auto* button = GameObject::Create("Back")->AddComponent<BackButton>();
    button->style.normal.background = Resources::Load<Texture2D>("Textures/Menu/BackButton");
    button->style.hover.background = Resources::Load<Texture2D>("Textures/Menu/BackButtonHover");
    button->style.active.background = Resources::Load<Texture2D>("Textures/Menu/BackButtonPressed");
    ASSERT_TRUE(button->style.normal.background && button->style.hover.background && button->style.active.background);
    struct Look {
        const char* golden;
        const char* input;  // the button's centre is (80, 60) from the bottom left
    };
    float centre[3] = {};
    int i = 0;
    for (const Look& look :
         {Look{"gui-button-normal", "0 mouse move 5 5\n"}, Look{"gui-button-hover", "0 mouse move 80 60\n"},
          Look{"gui-button-pressed", "0 mouse move 80 60\n0 mouse down 0\n"}}) {
        SCOPED_TRACE(look.golden);
        auto script = std::make_shared<ScriptedInput>();
        ASSERT_TRUE(script->Parse(look.input));
        Input::SetScript(script);
        Frames(2);
        Texture2D* picture = DrawAndRead();
        centre[i++] = testsupport::MeanBrightness(picture, 70, 50, 20, 20);
        ExpectMatchesGolden(picture, look.golden);
    }
    Input::Reset();
    // Each look reads: lit under the mouse, never a dark box; pressed still as bright as the normal look.
    EXPECT_GT(centre[1], centre[0] + 0.03f);
    EXPECT_GT(centre[2], centre[0] * 0.9f);
}

}  // namespace
