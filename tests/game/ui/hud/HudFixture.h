#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GuiRenderer.h"
#include "engine/input/Input.h"
#include "game/ui/UiFixture.h"
#include "support/EngineFixture.h"

namespace engine {
class Image;
class Scene;
class Sprite;
}  // namespace engine
class HUDController;
class IngameControllerMenu;
class IngameMenu;
class PauseButton;
class ToggleImage;

namespace hudtest {

// A level's interface built by code: the HUD with its layout, fast-forward image and pause toggle, and the in-game
// menu with its bar, row, six buttons and spacer. "End Scene" as the name makes it the credits scene.
class HudTest : public uitest::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the interface's scene under that name ("End Scene" makes it the credits scene) and finds its parts.
    void Load(const std::string& name = "Hud Test");
    // A key pressed for one frame and let go for the next.
    void Press(engine::KeyCode key);
    // The names of the in-game menu's current row, comma-separated.
    std::string Row() const;
    // What the immediate-mode interface drew last.
    const std::vector<engine::GuiDrawCommand>& Drawn();

    bool withKeys = false;
    bool withIntroTutorial = false;
    bool withRotate = false;
    std::shared_ptr<testsupport::CodeSceneSource> source;
    engine::Sprite* idle = nullptr;
    engine::Sprite* active = nullptr;
    HUDController* hud = nullptr;
    PauseButton* pause = nullptr;
    IngameMenu* menu = nullptr;
    IngameControllerMenu* overlay = nullptr;
    engine::Image* ffImage = nullptr;
    ToggleImage* pauseImage = nullptr;
};

}  // namespace hudtest
