#pragma once

#include <string>

namespace app {

// The asset check of `ulorra --check-assets`: everything the engine loads, then the content the game and its
// library read from plain text files (the string table, the asset lookup, the initialiser list). Each error is
// logged with its file and line; true when there was none. The types are registered first (StartGame).
bool CheckGameAssets(const std::string& assetsDir);

}  // namespace app
