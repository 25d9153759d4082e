#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// Waits for a state another process or thread brings about: checks `reached` every few milliseconds until it
// holds, and gives up only after `limit`, which is there to end a hung run, not to time anything (a loaded machine
// or a sanitizer build may take many seconds). True when the state was reached.
template <class Reached>
bool WaitFor(Reached reached, std::chrono::steady_clock::duration limit = std::chrono::seconds(120)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!reached()) {
        if (std::chrono::steady_clock::now() >= deadline) return reached();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace testsupport
