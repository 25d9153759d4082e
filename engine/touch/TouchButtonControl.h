#pragma once

#include "engine/input/Gamepad.h"
#include "engine/touch/TouchControl.h"

namespace engine {

class TypeRegistry;

// An on-screen button: pressed while a finger that landed on it stays down; it holds a pad button of the touch
// device meanwhile.
class TouchButtonControl : public TouchControl {
public:
    TouchSprite button;
    GamepadButton target = GamepadButton::South;

    bool ButtonState() const { return pressed; }

    void CreateControl() override;
    void DestroyControl() override;
    void ConfigureControl() override;
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(const Touch& touch) override;
    void TouchEnded(const Touch& touch) override;

    void Update() override;

private:
    bool pressed = false;
    bool submitted = false;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
