#pragma once

// The game's static fields (the shared in-level state, the input hub's flags, the per-run achievement counts, the
// one-time camera flight, ...) back to their start-up values, so that a runtime plays as the process's first did.
void ResetGameStatics();
// Makes every new runtime run ResetGameStatics (engine::ProcessState); the same call again does nothing.
void RegisterGameStatics();
