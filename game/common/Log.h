#pragma once

#include <string_view>

// Trace lines that only a debug build, or a player who switched setting "Debug" on, gets to see.
class Log {
public:
    static constexpr const char* DEBUG_KEY = "Debug";

    static void Debug(std::string_view message);
};
