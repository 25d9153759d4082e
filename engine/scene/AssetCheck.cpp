#include "engine/scene/AssetCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/EngineTypes.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneFiles.h"

namespace engine {

bool CheckAllAssets(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    bool ownRuntime = !Runtime::Exists();
    if (ownRuntime) Runtime::Create();
    RegisterEngineTypes(TypeRegistry::Get());
    std::string previousRoot = Resources::Root();
    Resources::SetRoot(assetsDir + "/resources");
    int failures = 0, checked = 0;
    std::error_code ec;

    if (fs::is_regular_file(assetsDir + "/project.yaml", ec)) {
        ++checked;
        if (!ProjectSettings::Load(assetsDir + "/project.yaml")) ++failures;
    }

    SceneFileSource scenes(assetsDir + "/scenes");
    std::vector<fs::path> files;
    for (auto it = fs::directory_iterator(assetsDir + "/scenes", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".yaml") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    const std::string first = Scenes::BuildScenes().empty() ? std::string() : Scenes::BuildScenes().front();
    for (auto& file : files) {
        ++checked;
        std::string error;
        auto prepared = scenes.Prepare(file.stem().string(), error);
        if (!prepared) {
            ++failures;
            Logger::Error(error);
        } else if (file.stem().string() == first && !SceneFileSource::HoldsObjects(prepared)) {
            // The game starts there: with nothing in it the game would sit on an empty scene for good.
            ++failures;
            Logger::Error(file.string() + ": the build's first scene makes no objects");
        }
    }

    std::vector<std::string> resources;
    fs::path root(assetsDir + "/resources");
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".yaml") {
            fs::path relative = fs::relative(it->path(), root, ec);
            resources.push_back(relative.replace_extension().generic_string());
        }
    std::sort(resources.begin(), resources.end());
    for (auto& path : resources) {
        ++checked;
        // Each file on its own: a broken one must not hide behind a cached copy.
        Resources::ClearCache();
        if (!Resources::LoadObject(path, nullptr)) {
            ++failures;
            if (Resources::LastErrors().empty()) Logger::Error("resources/" + path + ".yaml: cannot be loaded");
        }
    }

    Resources::SetRoot(previousRoot);
    if (ownRuntime) Runtime::Shutdown();
    if (failures == 0)
        Logger::Info("Asset check: " + std::to_string(checked) + " files load.");
    else
        Logger::Error("Asset check: " + std::to_string(failures) + " of " + std::to_string(checked) +
                      " files have errors.");
    return failures == 0;
}

}  // namespace engine
