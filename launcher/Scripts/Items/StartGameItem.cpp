/*
 * Registers a behaviour that has no fields and no logic of its own beyond this registration.
 */
#include "launcher/Scripts/Items/StartGameItem.h"

#include "engine/registry/TypeBuilder.h"

namespace Corvane::Launcher {

void StartGameItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<StartGameItem, engine::Behaviour>("StartGameItem")
        .Qualified("Corvane.Launcher.StartGameItem", "Corvane.Launcher");
}

}  // namespace Corvane::Launcher
