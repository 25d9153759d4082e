#pragma once

#include "engine/ui/canvas/UIBehaviour.h"

namespace engine {

class TypeRegistry;

// Clips what is below it to its rectangle (its screen bounds), for drawing and for pointer hits. The graphic on
// its own object is drawn only when showMaskGraphic is set.
class Mask : public UIBehaviour {
public:
    bool showMaskGraphic = true;
    static void RegisterType(TypeRegistry& registry);
};

// Clips what is below it to its rectangle, with no graphic of its own.
class RectMask2D : public UIBehaviour {
public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
