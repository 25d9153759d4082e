#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A check of content the engine's loaders take as plain files (the game's string table, the asset system's
// lookup text): it reads the file as the game does and logs each error with the file and line.
struct ContentCheck {
    std::string file;             // relative to the assets folder, for the summary
    std::function<bool()> check;  // false, or any error line logged while it runs, fails the file
};

// Loads what the game loads and logs each error with its file and line: assetsDir/project.yaml, every scene under
// assetsDir/scenes (a scene of the build's list without a file, and a scene that makes no objects, are errors),
// every file under assetsDir/resources that a registered loader reads (templates, data records, pictures, sounds,
// meshes, texts, videos, each video decoded to its end), then the content checks. True when nothing failed and
// no error line was logged. The game registers its types before calling this.
bool CheckAllAssets(const std::string& assetsDir, const std::vector<ContentCheck>& contentChecks = {});

}  // namespace engine
