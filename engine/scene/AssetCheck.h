#pragma once

#include <string>

namespace engine {

// Loads every scene under assetsDir/scenes and every template and data record under assetsDir/resources (plus
// assetsDir/project.yaml) and logs each error with its file and line. True when all of them load.
// The game registers its types before calling this.
bool CheckAllAssets(const std::string& assetsDir);

}  // namespace engine
