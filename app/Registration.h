#pragma once

namespace app {

// Registers the types of every library with the engine's registry, so scene files can name them.
void RegisterAllTypes();

}  // namespace app
