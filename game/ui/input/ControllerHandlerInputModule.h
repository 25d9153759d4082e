#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/events/PointerInputModule.h"

namespace engine {
class TypeRegistry;
}

// The menus' input module: navigation, submit and cancel come from the input hub (so stick, direction keys, key
// bindings, pad buttons and on-screen taps all drive the menus alike), pointer presses from the mouse. It is in
// one of two modes: Mouse (pointer presses processed, no submit or cancel) or Buttons (the other way round), and
// steps the selection once per push of the stick. Active only while the hub's last input was not a touch.
class ControllerHandlerInputModule : public engine::PointerInputModule {
public:
    enum class InputMode : int { Mouse = 0, Buttons = 1 };
    static constexpr engine::EnumName<InputMode> INPUT_MODE_NAMES[] = {{InputMode::Mouse, "Mouse"},
                                                                       {InputMode::Buttons, "Buttons"}};

    // A push must pass this on one axis to move the selection.
    static constexpr float MOVE_DEAD_ZONE = 0.6f;
    // Declared for the pad's dead zone; the move rule above is what is used.
    static float joypadDeadZone;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    InputMode inputMode() const { return m_CurrentInputMode; }

    bool IsModuleSupported() override { return true; }
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    void Process() override;

    void OnApplicationFocus(bool focused) override;

protected:
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ProcessMouseEvent();
    void ProcessPress(const ButtonState& button);
    // Leaves pointer use: the object under the mouse is left, and the select handler above it (else the last
    // selection) is selected. True when it fell back to the last selection.
    bool ResetSelection();

private:
    InputMode m_CurrentInputMode = InputMode::Buttons;
    // The stick has been at rest since the last move.
    bool joyAxisZero = false;
    // What was selected when the application lost the focus: a press begun then is closed first.
    engine::Ref<engine::GameObject> applicationFocusGO;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
