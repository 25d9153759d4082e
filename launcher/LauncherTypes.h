#pragma once

namespace engine {
class TypeRegistry;
}

namespace Corvane::Launcher {

// The launcher's component and enumeration types, by the names scene data uses.
void RegisterLauncherTypes(engine::TypeRegistry& registry);
// Clears the launcher's state of an earlier run (the server setting, the shared fetcher, the text table, the icon table, the navigation); called
// before the first scene loads.
void ResetLauncherState();

}  // namespace Corvane::Launcher
