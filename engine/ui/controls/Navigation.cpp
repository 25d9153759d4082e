/*
 * Registers the names of the navigation modes and then the Navigation fields, so that the mode's
 * enum is known before the struct that has a field of it.
 */
#include "engine/ui/controls/Navigation.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

void Navigation::RegisterType(TypeRegistry& registry) {
    registry.Enum<Mode>("Navigation.Mode", MODE_NAMES);
    registry.Register<Navigation>("Navigation")
        .Field("mode", &Navigation::mode)
        .Field("selectOnUp", &Navigation::selectOnUp)
        .Field("selectOnDown", &Navigation::selectOnDown)
        .Field("selectOnLeft", &Navigation::selectOnLeft)
        .Field("selectOnRight", &Navigation::selectOnRight);
}

}  // namespace engine
