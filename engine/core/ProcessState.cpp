#include "engine/core/ProcessState.h"

#include <algorithm>
#include <vector>

#include "engine/core/CallGuard.h"

namespace engine {
namespace {
// Never destroyed: statics of other files may register while the process ends.
std::vector<ProcessState::Reset>& Resets() {
    static auto* resets = new std::vector<ProcessState::Reset>();
    return *resets;
}
}  // namespace

bool ProcessState::Register(Reset reset) {
    auto& resets = Resets();
    if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
    return true;
}

void ProcessState::ResetAll() {
    // A reset that (wrongly) brings up a runtime would come back here: the resets in progress finish first.
    static bool running = false;
    if (running) return;
    running = true;
    // By index: a reset may make state that registers one more.
    auto& resets = Resets();
    for (size_t i = 0; i < resets.size(); ++i) GuardedCall(nullptr, "a process state reset", resets[i]);
    running = false;
}

}  // namespace engine
