// Feeds arbitrary text to the project settings' reader (tags, layers, layer pairs, input axes, the build's scenes,
// physics): it reads the settings or refuses them and keeps the ones before.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Scenes.h"
#include "engine/scene/ProjectSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string shipped = [] {
        engine::Logger::SetEchoToStderr(false);
        std::ifstream file(std::string(ULORRA_ASSETS_DIR) + "/project.yaml", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }();
    using engine::ProjectSettings;
    // The shipped settings are in place before each input (read again only after an input replaced them).
    static bool replaced = true;
    if (replaced && !ProjectSettings::LoadText(shipped, "project.yaml")) __builtin_trap();
    replaced = false;
    static const auto scenes = engine::Scenes::BuildScenes();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ProjectSettings::LoadText(text, "fuzz.yaml")) {
        if (engine::Scenes::BuildScenes() != scenes) __builtin_trap();  // a refusal changes nothing
        return 0;
    }
    replaced = true;
    // What was read answers every question a scene may ask.
    for (int a = 0; a < ProjectSettings::LAYER_COUNT; ++a) {
        (void)ProjectSettings::LayerToName(a);
        for (int b = 0; b < ProjectSettings::LAYER_COUNT; ++b)
            if (ProjectSettings::LayerCollides(a, b) != ProjectSettings::LayerCollides(b, a)) __builtin_trap();
    }
    if (!(ProjectSettings::FixedStep() > 0.0f)) __builtin_trap();
    return 0;
}
