/*
 * Gives each asset test a world of its own: a directory on disk with a resources and a streaming
 * folder, the engine pointed at both, and the static asset system reset on either side of the
 * test. A derived test writes its settings with the Write helpers and then calls Launch, which
 * runs the launch hook and loads a first scene built in code. Settings the launch depends on must
 * therefore be written before it.
 */
#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/assets/AssetManager.h"
#include "core/assets/AssetManagerData.h"
#include "core/assets/AssetManagerInitializer.h"
#include "engine/EngineTypes.h"
#include "engine/bundles/StreamingAssets.h"
#include "engine/platform/Application.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace assettest {

// A fresh runtime with its own resources and streaming folders in a temporary directory, and the asset system
// forgotten before and after.
class AssetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterEngineTypes(engine::TypeRegistry::Get());
        CorvaneCore::RegisterCoreTypes(engine::TypeRegistry::Get());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would turn into nested folders:
        // "Suite/Case.Name/0" becomes "Suite_Case.Name_0".
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("ulorra-assets-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "resources");
        std::filesystem::create_directories(dir / "streaming");
        // The resources storage remembers what it read for the whole run, whatever the resources folder: give it
        // the value the build ships, so the order of tests cannot matter.
        Write("resources/Storage/AssetManager.Logging.txt", "0");
        // Has to be read before SetRoot replaces it; TearDown puts it back.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot((dir / "resources").string());
        engine::Application::SetStreamingAssetsPath((dir / "streaming").string());
        engine::StreamingAssets::Reset();
        CorvaneCore::Assets::AssetManager::Reset();
        scenes = std::make_shared<testsupport::CodeSceneSource>();
        scenes->scenes["Initialize"] = [](engine::Scene& s) { testsupport::BuildObject(s, "Start"); };
        scenes->scenes["Level"] = [](engine::Scene& s) { testsupport::BuildObject(s, "LevelRoot"); };
        engine::Scenes::SetSource(scenes);
    }
    void TearDown() override {
        // The asset system is reset before the base class tears down the engine it was running on.
        CorvaneCore::Assets::AssetManager::Reset();
        EngineTest::TearDown();
        engine::StreamingAssets::Reset();
        engine::Resources::SetRoot(previousRoot);
        // With an error code, remove_all reports a failed delete without throwing, so leftover
        // files cannot fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Replaces an existing file and creates missing parent folders. Binary mode keeps "\r\n" and
    // "\n" exactly as given, and the temporary stream closes at the end of its statement, so the
    // text can be read as soon as this returns.
    void Write(const std::string& relative, const std::string& text) {
        auto path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The initialiser list as shipped: the package index, then the handler supplier.
    void WriteShippedList() {
        Write("resources/AssetManager/AssetInitializerLoadOrder.json",
              R"({"initializers": [
                  {"enabled": true, "assemblyQualifiedTypeName": "CorvaneCore.Platforms.Android.AndroidFileSystemInitializer, Ulorra"},
                  {"enabled": true, "assemblyQualifiedTypeName": "CorvaneCore.Assets.StreamingAssetsHandlerSupplier, CorvaneCore"}]})");
    }
    // Adds a null start target unless the extra text mentions that key, so the key is not written
    // twice. With "allBundles: []" the file has three lines: the type, the null target and the
    // list.
    void WriteData(const std::string& extra = "") {
        std::string start =
            extra.find("applicationStartTarget") == std::string::npos ? "applicationStartTarget: null\n" : "";
        Write("resources/AssetManager/Data.yaml", "type: AssetManagerData\n" + start + extra);
    }
    // What the game does at start: the launch hook, then the first scene.
    void Launch(const std::string& firstScene = "Initialize") {
        // The assertion below leaves only this helper when it fails; the calling test carries on.
        CorvaneCore::Assets::AssetManager::OnApplicationLaunch();
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow(firstScene));
    }
    // Without an initialiser the answer is PreInitialization, so callers need no null check.
    CorvaneCore::Assets::AssetManagerInitializer::InitializationStep Step() {
        auto* i = CorvaneCore::Assets::AssetManager::Initializer();
        return i ? i->Step() : CorvaneCore::Assets::AssetManagerInitializer::InitializationStep::PreInitialization;
    }
    // An empty string means that no scene is active.
    std::string ActiveScene() {
        engine::Scene* s = engine::Scenes::Active();
        return s ? s->Name() : std::string();
    }

    std::filesystem::path dir;
    std::string previousRoot;
    std::shared_ptr<testsupport::CodeSceneSource> scenes;
};

}  // namespace assettest
