// Feeds arbitrary bytes to the scene-file reader: parsing, merge keys, references and the checking build, with the
// types of every library registered and the project's settings (tags, layers) loaded as the game has them, so the
// game's own scenes, levels included, and components are reached. Each input is read and checked, not brought up:
// the checking build makes every object once, detached, which is where a scene file's faults show.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/Registration.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneFiles.h"

namespace {

[[noreturn]] void Refuse(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::Logger::SetEchoToStderr(false);
        engine::Runtime::Create();
        app::RegisterAllTypes();
        engine::InstallSceneFiles(ULORRA_ASSETS_DIR);
        if (!engine::ProjectSettings::Load(std::string(ULORRA_ASSETS_DIR) + "/project.yaml"))
            Refuse("the project settings do not load");
        // The game's own scenes must check here, or the seeds would stop at their first tag or component.
        for (const char* scene : {"Initialize", "MainMenu", "W1 01 - Basic intro", "W2 10 - Dog intro"}) {
            std::string error;
            if (!engine::Scenes::Source()->Prepare(scene, error)) Refuse(error);
        }
        return true;
    }();
    (void)ready;
    engine::RegisterSceneText("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    if (!engine::Scenes::Source()->Prepare("Fuzz", error) && error.empty()) Refuse("a refusal that says nothing");
    return 0;
}
