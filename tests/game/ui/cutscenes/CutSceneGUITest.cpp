/*
 * Drives a cutscene's choice between Restart and Skip with a simulated gamepad and checks that the
 * decision reaches its callback a single time. SetUp puts CutSceneGUI and a FullScreenColorFade on
 * the same object. The test then steps the selection with the stick, confirms it with the button
 * and lets frames run until the screen has faded and the callback has filled decisions.
 */
#include "game/ui/cutscenes/CutSceneGUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/GuiSystem.h"
#include "engine/input/Gamepad.h"
#include "game/level/effects/FullScreenColorFade.h"
#include "game/ui/UiFixture.h"

namespace {

class CutSceneGUITest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Gamepad::QueueConnect("Test Pad");
        MakeHub();
        engine::GuiSystem::Get();
        engine::GameObject* o = engine::GameObject::Create("Decision");
        fade = o->AddComponent<FullScreenColorFade>();
        fade->fadeTime = 0.5f;
        gui = o->AddComponent<CutSceneGUI>();
        Frames(1);
    }
    // The pad's south button: Interact for one frame.
    void Press() {
        engine::Gamepad::QueueButton(engine::GamepadButton::South, true);
        Frames(1);
        engine::Gamepad::QueueButton(engine::GamepadButton::South, false);
        Frames(1);
    }
    // Sets the axis and updates the GUI directly instead of running a frame, so one call is one
    // update. To step again the stick must first go back to 0, as a held stick moves the selection
    // just once.
    void Stick(float v) {
        ControllerHandler::JoyVertical = v;
        gui->Update();
    }

    FullScreenColorFade* fade = nullptr;
    CutSceneGUI* gui = nullptr;
    std::vector<CutSceneGUI::CutSceneDecision> decisions;
};

TEST_F(CutSceneGUITest, ThePadChoosesAndTheDecisionArrivesOnceAfterTheFadeOut) {
    gui->GetCutSceneDecision([this](CutSceneGUI::CutSceneDecision d) { decisions.push_back(d); });
    EXPECT_TRUE(gui->Visible());
    Stick(0.8f);  // from no selection, up selects Restart first
    EXPECT_EQ(gui->Selected(), CutSceneGUI::ActivatedButton::Restart);
    Stick(0.9f);  // still held: no further step
    EXPECT_EQ(gui->Selected(), CutSceneGUI::ActivatedButton::Restart);
    Stick(0.0f);
    Stick(0.8f);
    EXPECT_EQ(gui->Selected(), CutSceneGUI::ActivatedButton::Skip);
    Stick(0.0f);
    Press();
    EXPECT_TRUE(decisions.empty());  // the screen fades out first
    // 40 frames at 60 a second are about 0.67 s, enough for the 0.5 s fade from SetUp.
    Frames(40);
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(decisions[0], CutSceneGUI::CutSceneDecision::Skip);
    EXPECT_FALSE(gui->Visible());
    Press();
    Frames(40);
    EXPECT_EQ(decisions.size(), 1u);
}

}  // namespace
