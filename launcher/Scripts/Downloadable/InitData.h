#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Launcher {

// The root document's `assets`: the localisation sheet's address and the icon table (key -> image file below the
// server path), in document order.
struct InternalAssets {
    std::optional<std::string> localizationsPath;
    std::optional<std::vector<std::pair<std::string, std::string>>> icons;
};

// The root content document: the games' node names in display order and the shared assets.
struct InitData {
    std::vector<std::string> games;
    std::optional<InternalAssets> assets;
};

}  // namespace Corvane::Launcher
