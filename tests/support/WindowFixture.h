/*
 * Starts the engine and a 640 by 480 window for each test, which then feeds in events through
 * SDL's own queue. SetUp runs one frame first, so that start-up events don't mix with those a test
 * pushes.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace testsupport {

// The engine as the game starts it (virtual clock), with a window on SDL's offscreen driver.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.openPreferences = false;
        ASSERT_TRUE(engine::StartEngine(config));
        engine::WindowSettings settings;
        settings.width = 640;
        settings.height = 480;
        std::string error;
        window = engine::Window::Open(settings, error);
        // A failed assertion here leaves SetUp and skips the test body, but GoogleTest still calls
        // TearDown.
        ASSERT_NE(window, nullptr) << error;
        Frame();  // SDL's own start-up events (window shown, pads present) are behind us
    }
    void TearDown() override {
        engine::StopEngine();
        engine::ProcessState::ResetAll();
    }
    static bool Frame() { return engine::Runtime::Get().Frame(); }
    // Goes by the window whose GL context is current on the calling thread.
    Uint32 WindowId() const { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }
    // SDL returns 0 for an event that a filter dropped and a negative number on error, so both
    // fail the test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void PushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = WindowId();
        e.window.event = which;
        Push(e);
    }

    engine::LogCapture log;
    engine::Window* window = nullptr;
};

}  // namespace testsupport
