#pragma once

namespace engine {

// The one way back to the start for state that lives in the process rather than in a runtime: settings and flags
// kept in statics, registries of live objects, caches keyed by the runtime, a game's static fields. Its owner
// registers a reset, and every new runtime runs them all before it is made, so each runtime starts as the first one
// of the process did, whatever ran before it (a test program runs many; a game plays the same level after any
// other). An engine service registers when its state is first made (a function-local static); a library registers
// one function for all of its statics from its start-up code. Main thread only.
class ProcessState {
public:
    using Reset = void (*)();
    // Adds a reset, run after those registered before it; the same function again counts once. Returns true, so
    // that a function-local static can hold the registration.
    static bool Register(Reset reset);
    // Runs every registered reset, in the order registered. Runtime::Create calls it.
    static void ResetAll();
};

}  // namespace engine
