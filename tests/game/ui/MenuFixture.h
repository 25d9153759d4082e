#pragma once

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/canvas/Image.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/director/SceneManager.h"
#include "game/level/audio/AudioHolder.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"
#include "game/ui/menus/BackMenu.h"
#include "game/ui/menus/ControlSchemeMenu.h"
#include "game/ui/menus/LevelSelectMenu.h"
#include "game/ui/menus/MainMenuButtons.h"
#include "game/ui/menus/MainMenuGUI.h"
#include "game/ui/menus/WorldSelectMenu.h"

namespace menutest {

// The main-menu scene as a small code scene: the menu object with its screens, the button panel, the back button
// and the bell's holder, on a 1280 x 800 screen (the 16:10 virtual screen, 1.5 virtual units per pixel). The
// layout numbers are those of the authored scene's 16:10 column.
class MenuTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::Screen::SetSize(1280, 800);
        engine::Runtime::Get().frameStarted +=
            engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
        engine::GuiSystem::Get();
        source->scenes["MainMenu"] = [this](engine::Scene& scene) { BuildMenu(scene); };
    }
    void TearDown() override { FlowTest::TearDown(); }

    void BuildMenu(engine::Scene& scene) {
        engine::GameObject* menu = testsupport::BuildObject(scene, "Menu");
        gui = menu->AddComponent<MainMenuGUI>();
        worlds = menu->AddComponent<WorldSelectMenu>();
        levels = menu->AddComponent<LevelSelectMenu>();
        scheme = menu->AddComponent<ControlSchemeMenu>();
        engine::GameObject* panel = testsupport::BuildObject(scene, "Panel");
        buttons = panel->AddComponent<MainMenuButtons>();
        buttons->fadeTime = 0.25f;
        gui->mainMenuButtons = buttons;
        engine::GameObject* backObject = testsupport::BuildObject(scene, "Back");
        testsupport::BuildObject(scene, "Picture", backObject)->AddComponent<engine::Image>();
        backMenu = backObject->AddComponent<BackMenu>();
        backMenu->fadeTime = 0.25f;
        worlds->backMenu = backMenu;
        levels->backMenu = backMenu;
        testsupport::BuildObject(scene, "Bell")->AddComponent<AudioHolder>();

        worlds->size16x10 = {80.0f, 50.0f};
        worlds->titleSize = {60.0f, 12.0f};
        worlds->worldNameOffset = {0.0f, 78.0f};
        worlds->worldNameSize = {18.0f, 6.0f};
        worlds->rightArrowRectangle16x10 = {93.0f, 50.0f, 6.0f, 10.0f};
        worlds->leftArrowRectangle16x10 = {7.0f, 50.0f, 6.0f, 10.0f};
        levels->gridSize16x10 = {84.0f, 40.0f};
        levels->levelButtonSize16x10 = {27.0f, 40.0f};
        levels->rightArrowRectangle16x10 = {95.0f, 50.0f, 6.0f, 10.0f};
        levels->leftArrowRectangle16x10 = {5.0f, 50.0f, 6.0f, 10.0f};
    }

    // Starts the menu scene and lets the panel come in.
    SceneManager* OpenMenu() {
        SceneManager* director = StartInMenu();
        RunSeconds(1.6f);
        EXPECT_TRUE(buttons->IsAvailable());
        return director;
    }

    // Plays the input script from the next frame on.
    static void Play(const std::string& text) {
        auto script = std::make_shared<engine::ScriptedInput>();
        ASSERT_TRUE(script->Parse(text)) << text;
        engine::Input::SetScript(script);
    }

    static void UsePad(bool on) {
        ControllerHandler::ControlMode =
            on ? ControllerHandler::ControlType::Controller : ControllerHandler::ControlType::Touch;
    }

    engine::Ref<MainMenuGUI> gui;
    engine::Ref<WorldSelectMenu> worlds;
    engine::Ref<LevelSelectMenu> levels;
    engine::Ref<ControlSchemeMenu> scheme;
    engine::Ref<MainMenuButtons> buttons;
    engine::Ref<BackMenu> backMenu;
};

}  // namespace menutest
