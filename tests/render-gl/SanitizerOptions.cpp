// The GL program runs without the address sanitizer's leak check. The check stops every thread of the process at
// its exit to scan their stacks, and the GL driver's threads make that scan crash ("Tracer caught signal 11") after
// the tests have passed. Every other test program keeps the check. ASAN_OPTIONS=detect_leaks=1 still turns it on
// here, for a look by hand.
#if defined(__SANITIZE_ADDRESS__)
#define ULORRA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ULORRA_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef ULORRA_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
