#pragma once

#include "engine/core/Object.h"
#include "engine/registry/EnumNames.h"

namespace engine {

class TypeRegistry;
class Selectable;

// How a selectable hands the selection on when a move event reaches it: to the nearest selectable in the
// direction (Automatic, or only sideways or only up and down), to the ones named (Explicit), or not at all.
struct Navigation {
    enum class Mode : int { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    static constexpr EnumName<Mode> MODE_NAMES[] = {{Mode::None, "None"},
                                                    {Mode::Horizontal, "Horizontal"},
                                                    {Mode::Vertical, "Vertical"},
                                                    {Mode::Automatic, "Automatic"},
                                                    {Mode::Explicit, "Explicit"}};

    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static Navigation DefaultNavigation() { return Navigation{}; }
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
