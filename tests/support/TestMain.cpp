#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ULORRA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ULORRA_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef ULORRA_ADDRESS_SANITIZER
// The sanitizer runtime of GCC 12 and clang 14 misreads some thread-local blocks of libraries loaded at run time
// (the GL driver's) through its __tls_get_addr hook, and the leak check's tracer then crashes at the process's
// exit ("Tracer caught signal 11") after the tests have passed. Without the hook every test program keeps the leak
// check, the GL one too. ASAN_OPTIONS still overrides it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
    // Tests never touch a display or a sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
#ifdef ULORRA_ADDRESS_SANITIZER
    // The game the whole-game tests start draws through the same driver.
    std::string options = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    if (options.find("intercept_tls_get_addr") == std::string::npos)
        setenv("ASAN_OPTIONS", (options + ":intercept_tls_get_addr=0").c_str(), 1);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
