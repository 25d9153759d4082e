// Feeds arbitrary text to the resource reader of YAML files: object templates and data records of every type the
// game registers. Each input is read as the build's version record, in a resources folder that holds the game's
// own resources beside it, so a template's references reach the shipped materials and meshes, and a version record
// is read through every getter the game calls.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Registration.h"
#include "core/versioning/Version.h"
#include "engine/core/Logger.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneFiles.h"

namespace fs = std::filesystem;
using CorvaneCore::Versioning::Version;

namespace {

constexpr const char* PATH = "Version/Version";
// The folder of this run; removed at the exit (after every function's statics are made, before they go).
std::string g_root;

// The shipped resources folder by links, with a folder of its own where the input goes.
std::string MakeRoot() {
    char pattern[] = "/tmp/fuzz-resource-XXXXXX";
    if (!mkdtemp(pattern)) __builtin_trap();
    const fs::path shipped = fs::path(ULORRA_ASSETS_DIR) / "resources";
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Version")
            fs::create_symlink(entry.path(), fs::path(pattern) / entry.path().filename());
    fs::create_directory(fs::path(pattern) / "Version");
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        engine::Logger::SetEchoToStderr(false);
        engine::Runtime::Create();
        app::RegisterAllTypes();
        engine::InstallSceneFiles(ULORRA_ASSETS_DIR);
        engine::ProjectSettings::Load(std::string(ULORRA_ASSETS_DIR) + "/project.yaml");
        g_root = MakeRoot();
        engine::Resources::SetRoot(g_root);
        std::atexit([] { fs::remove_all(g_root); });
        return g_root;
    }();
    {
        std::ofstream file(root + "/" + PATH + ".yaml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Object* loaded = engine::Resources::LoadObject(PATH, nullptr);
    if (!loaded) return 0;
    if (Version::GetVersion() != nullptr) {
        (void)Version::ProductName();
        (void)Version::VersionName();
        (void)Version::Revision();
        (void)Version::BuildTimeString();
        (void)Version::Metadata();
        (void)Version::RepositoryRevision();
        (void)Version::PackageRevisions();
    }
    // The next input is read afresh (the cache holds a destroyed asset as none), and what this one made goes.
    engine::Object::DestroyImmediate(loaded);
    return 0;
}
