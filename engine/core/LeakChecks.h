#pragma once

// Sanitizer builds (GCC says so directly, clang through __has_feature) check for leaks.
#if defined(__SANITIZE_ADDRESS__)
#define ULORRA_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ULORRA_LEAK_CHECKS 1
#endif
#endif
#ifdef ULORRA_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

// The OpenGL driver allocates for itself while it starts and while it draws (Mesa's software renderer from the
// shader code it generates) and keeps that until the process ends; it is not ours, so the leak checker of
// sanitizer builds looks past what is allocated while a pause is held. Pauses nest. Elsewhere this does nothing.
inline void PauseLeakChecks() {
#ifdef ULORRA_LEAK_CHECKS
    __lsan_disable();
#endif
}

inline void ResumeLeakChecks() {
#ifdef ULORRA_LEAK_CHECKS
    __lsan_enable();
#endif
}

}  // namespace engine
