/*
 * Registers a component with no fields or behaviour of its own; its presence on an object is the
 * information.
 */
#include "launcher/Scripts/Navigation/SelectableItem.h"

#include "engine/registry/TypeBuilder.h"

namespace Corvane::Launcher {

void SelectableItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SelectableItem, engine::Behaviour>("SelectableItem")
        .Qualified("Corvane.Launcher.SelectableItem", "Corvane.Launcher");
}

}  // namespace Corvane::Launcher
