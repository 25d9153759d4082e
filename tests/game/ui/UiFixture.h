#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/video/VideoDecoder.h"
#include "game/GameFixture.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"

namespace uitest {

// A fresh engine, fresh game statics and a neutral input state per test, with the hub and the virtual screen
// back at their start-up values.
class UiTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The engine's start-up feeds input at the start of each frame; a bare runtime needs it done here.
        engine::Runtime::Get().frameStarted +=
            engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
    }

    // A hub placed directly (no template needed): it takes the empty place at creation.
    ControllerHandler* MakeHub() {
        return engine::GameObject::Create("ControllerHandler")->AddComponent<ControllerHandler>();
    }
};

}  // namespace uitest
