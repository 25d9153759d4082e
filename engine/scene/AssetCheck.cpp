#include "engine/scene/AssetCheck.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/EngineTypes.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneFiles.h"
#include "engine/video/FfmpegVideoDecoder.h"
#include "engine/video/VideoClip.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The regular files below a folder with one of the wanted names, relative to it, sorted.
std::vector<std::string> FilesBelow(const fs::path& root, const std::function<bool(const fs::path&)>& wanted) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && wanted(it->path()))
            files.push_back(fs::relative(it->path(), root, typeError).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool CheckAllAssets(const std::string& assetsDir, const std::vector<ContentCheck>& contentChecks) {
    bool ownRuntime = !Runtime::Exists();
    if (ownRuntime) Runtime::Create();
    RegisterEngineTypes(TypeRegistry::Get());
    std::string previousRoot = Resources::Root();
    Resources::SetRoot(assetsDir + "/resources");
    // A loader that reports a fault and still hands something back (a sound that stays silent, a template whose
    // picture is missing) counts as much as one that fails.
    std::atomic<int> errorLines{0};
    const int sink = Logger::AddSink([&errorLines](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) ++errorLines;
    });
    int failures = 0, checked = 0;
    // Runs one file's check; the file fails when the check says so or logged an error line.
    auto check = [&](const std::function<bool()>& load) {
        ++checked;
        const int before = errorLines;
        if (!load() || errorLines != before) ++failures;
    };

    check([&] {
        if (fs::is_regular_file(assetsDir + "/project.yaml")) return ProjectSettings::Load(assetsDir + "/project.yaml");
        Logger::Error(assetsDir + "/project.yaml: the project settings are missing");
        return false;
    });

    const fs::path scenesDir = fs::path(assetsDir) / "scenes";
    SceneFileSource scenes(scenesDir.string());
    const auto sceneFiles = FilesBelow(
        scenesDir, [&](const fs::path& p) { return p.extension() == ".yaml" && p.parent_path() == scenesDir; });
    for (const std::string& file : sceneFiles) {
        check([&] {
            std::string error;
            if (scenes.Prepare(fs::path(file).stem().string(), error)) return true;
            Logger::Error(error);
            return false;
        });
    }
    for (const std::string& name : Scenes::BuildScenes()) {
        if (std::find(sceneFiles.begin(), sceneFiles.end(), name + ".yaml") != sceneFiles.end()) continue;
        check([&] {
            Logger::Error(assetsDir + "/project.yaml: the build's scene '" + name + "' has no file scenes/" + name +
                          ".yaml");
            return false;
        });
    }

    const fs::path root = fs::path(assetsDir) / "resources";
    for (const std::string& path :
         FilesBelow(root, [](const fs::path& p) { return Resources::HasLoaderFor(p.filename().string()); })) {
        check([&] {
            // Each file on its own: a broken one must not hide behind a cached copy.
            Resources::ClearCache();
            Object* asset = Resources::LoadObject(path, nullptr);
            if (!asset) {
                if (Resources::LastErrors().empty()) Logger::Error("resources/" + path + ": cannot be loaded");
                return false;
            }
            // A picture is decoded on its first use: decode it now, its error line counts.
            if (auto* texture = dynamic_cast<Texture2D*>(asset); texture && !texture->Decode()) return false;
            // A clip's head says how long it is; only decoding it shows that the rest is there.
            if (auto* clip = dynamic_cast<VideoClip*>(asset); clip && clip->EncodedBytes()) {
                std::string error;
                if (!FfmpegVideoDecoder::Verify(clip->EncodedBytes(), error)) {
                    Logger::Error("resources/" + path + ":1: " + error);
                    return false;
                }
            }
            return true;
        });
    }

    for (const ContentCheck& content : contentChecks) {
        Resources::ClearCache();
        check([&] {
            const int before = errorLines;
            if (content.check()) return true;
            if (errorLines == before) Logger::Error(content.file + ": has errors");
            return false;
        });
    }

    Logger::RemoveSink(sink);
    Resources::SetRoot(previousRoot);
    if (ownRuntime) Runtime::Shutdown();
    if (failures == 0) Logger::Info("Asset check: " + std::to_string(checked) + " files load.");
    else
        Logger::Error("Asset check: " + std::to_string(failures) + " of " + std::to_string(checked) +
                      " files have errors.");
    return failures == 0;
}

}  // namespace engine
