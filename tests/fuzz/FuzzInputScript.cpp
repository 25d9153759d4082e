// Feeds arbitrary text to the input-script reader and plays the first frames of whatever it accepts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::Logger::SetEchoToStderr(false);
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ScriptedInput script;
    std::string error;
    if (!script.Parse(text, &error)) {
        // An empty error fails here too, since find then gives npos, not 0; a refusal must also
        // leave no events behind in the script.
        if (error.find("Input script line ") != 0 || !script.Empty()) __builtin_trap();
        return 0;
    }
    if (script.LastFrame() > engine::ScriptedInput::MAX_FRAME) __builtin_trap();
    // Input is static and outlives this call, so keys a previous script left held would otherwise
    // carry into this one.
    engine::Input::Reset();
    // A script may name a frame as late as MAX_FRAME; the cap keeps each run short: a last frame
    // of 100000000 plays frames 0 to 240, about four seconds of game time.
    const int frames = std::min(script.LastFrame(), 240);
    for (int frame = 0; frame <= frames; ++frame) {
        script.Feed(frame);
        engine::Input::BeginFrame(1.0f / 60.0f);
    }
    return 0;
}
