#pragma once

namespace engine {
class TypeRegistry;
}

namespace Corvane::Launcher {

// The launcher's component and enumeration types, by the names scene data uses.
void RegisterLauncherTypes(engine::TypeRegistry& registry);

}  // namespace Corvane::Launcher
