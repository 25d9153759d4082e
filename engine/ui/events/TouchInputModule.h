#pragma once

#include "engine/ui/events/PointerInputModule.h"

namespace engine {

class TypeRegistry;

// Fingers as pointers: each touch presses, moves, drags and releases like a mouse button, and leaves (exit) when
// it lifts. Wants to be active while a finger is on the screen, or always when forced.
class TouchInputModule : public PointerInputModule {
public:
    bool forceModuleActive = false;

    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

private:
    void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released);

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
