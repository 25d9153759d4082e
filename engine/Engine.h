#pragma once

#include <string>

namespace engine {

class TypeRegistry;

struct EngineConfig {
    bool headless = true;
    double frameSeconds = 1.0 / 60.0;  // the virtual clock's frame length in headless runs
    std::string assetsDir;             // empty: the assets folder the build was made from
    std::string dataDir;               // empty: the preference store's default folder
    bool openPreferences = true;       // tests that keep the store in memory pass false
};

// Brings up the engine's services in order: the runtime and its clock, input on the frame start, the scene files
// and resources of the assets folder, the project settings, the preference store and the platform paths.
// False (with the settings reader's error lines) when the project settings cannot be read; the runtime exists
// either way. A data folder the preference store cannot hold (unusable, or held by another game), or a preference
// file it cannot read, is said in the store's own error line and leaves PreferenceStore::CanSave() false; whether
// to go on is the caller's choice.
bool StartEngine(const EngineConfig& config);
// Destroys every object with its destroy calls and ends the runtime.
void StopEngine();
// Registers every type of the engine layer (objects, physics, video, GUI, rendering, audio, animation,
// particles) with the registry.
void RegisterAllEngineTypes(TypeRegistry& registry);
// The assets folder in use.
const std::string& AssetsDirectory();

}  // namespace engine
