#pragma once

namespace engine {
class TypeRegistry;
}

namespace Corvane::Launcher {

// The launcher's component and enumeration types, by the names scene data uses; also registers its statics.
void RegisterLauncherTypes(engine::TypeRegistry& registry);
// Clears the launcher's state of an earlier run (the server setting and its address set for the run, the shared
// fetcher, the text table, the icon table, the navigation); called before the first scene loads.
void ResetLauncherState();
// Makes ResetLauncherState one of the process's resets (engine::ProcessState), so every new runtime starts with
// the launcher as the process's first did.
void RegisterLauncherStatics();

}  // namespace Corvane::Launcher
