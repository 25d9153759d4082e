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

// A tap at (x, y) in pixels from the lower left: a finger put down and lifted a frame later.
std::string Tap(float x, float y);

// The main-menu scene as a small code scene: the menu object with its screens, the button panel, the back button
// and the bell's holder, on a 1280 x 800 screen (the 16:10 virtual screen, 1.5 virtual units per pixel). The
// layout numbers are those of the authored scene's 16:10 column.
class MenuTest : public flowtest::FlowTest {
protected:
    void SetUp() override;
    void TearDown() override { FlowTest::TearDown(); }

    void BuildMenu(engine::Scene& scene);

    // Starts the menu scene and lets the panel come in.
    SceneManager* OpenMenu();

    // Plays the input script from the next frame on.
    static void Play(const std::string& text);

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
