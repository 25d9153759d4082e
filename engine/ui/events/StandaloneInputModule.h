#pragma once

#include <string>

#include "engine/ui/events/PointerInputModule.h"

namespace engine {

class TypeRegistry;

// The everyday module: the mouse as a pointer, and the named axes and buttons (arrows, WASD, Return, Escape) or
// the pad's direction and its south and east buttons for navigation, submit and cancel. A held direction moves
// once, again after the repeat delay, then at the repeat rate.
class StandaloneInputModule : public PointerInputModule {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    std::string cancelButton = "Cancel";
    // Repeated moves per second while a direction is held, after the first repeat.
    float inputActionsPerSecond = 10.0f;
    // Seconds (unscaled) a direction is held before it repeats.
    float repeatDelay = 0.5f;

    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

protected:
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ProcessMouseEvent();
    void ProcessMousePress(const ButtonState& button);
    Vector2 GetRawMoveVector() const;

private:
    float prevActionTime = 0.0f;
    Vector2 lastMoveVector;
    int consecutiveMoveCount = 0;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
