// Feeds arbitrary bytes to the scene-file reader: parsing, merge keys, references and the checking build, with the
// types of every library registered, so the game's own scenes and components are reached.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/Registration.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/scene/SceneFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::Logger::SetEchoToStderr(false);
        engine::Runtime::Create();
        app::RegisterAllTypes();
        // The game's own scenes must build here, or every seed would stop at its first game component.
        engine::InstallSceneFiles(ULORRA_ASSETS_DIR);
        for (const char* scene : {"Initialize", "SplashScreen", "Load"}) {
            std::string error;
            if (!engine::Scenes::Source()->Prepare(scene, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                __builtin_trap();
            }
        }
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::RegisterSceneText("Fuzz", text);
    std::string error;
    auto prepared = engine::Scenes::Source()->Prepare("Fuzz", error);
    if (prepared) engine::Runtime::Get().LoadSceneNow("Fuzz");
    return 0;
}
