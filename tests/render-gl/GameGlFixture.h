#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/gl/GlGuiRenderer.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/GlUiRenderer.h"
#include "engine/gui/GuiSystem.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/ui/canvas/UiSystem.h"
#include "game/GameFixture.h"
#include "game/ui/input/ControllerHandler.h"
#include "render-gl/GlFixture.h"

namespace testsupport {

// The game's engine started on a data folder of its own with every type registered, drawing through the GL
// backend: for pictures of the game's own scene files.
class GameGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        gametest::ResetGameStatics();
        ControllerHandler::ResetStatics();
        dir =
            std::filesystem::temp_directory_path() / ("ulorra-gl-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(gametest::StartGameEngine(dir));
        ASSERT_TRUE(InstallGlDevice());
        started = true;
    }
    void TearDown() override {
        if (started) engine::StopEngine();
        GlTest::TearDown();
        gametest::ResetGameStatics();
        ControllerHandler::ResetStatics();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    // The interface drawn as in a window too: the retained UI and the immediate-mode GUI passes.
    void DrawInterface() {
        auto& device = static_cast<engine::GlRenderDevice&>(engine::RenderSystem::Get().Device());
        engine::UiSystem::Get().SetRenderer(std::make_unique<engine::GlUiRenderer>(device));
        engine::GuiSystem::Get().SetRenderer(std::make_unique<engine::GlGuiRenderer>(device));
    }

    std::filesystem::path dir;
    bool started = false;
};

}  // namespace testsupport
