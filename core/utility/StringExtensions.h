#pragma once

#include <string>
#include <string_view>

namespace CorvaneCore::Utility {

class StringExtensions {
public:
    // True for an absent, empty or all-white-space text.
    static bool IsNullOrWhiteSpace(const char* text);
    static bool IsNullOrWhiteSpace(std::string_view text);
    static bool IsNullOrWhiteSpace(const std::string* text) {
        return !text || IsNullOrWhiteSpace(std::string_view(*text));
    }
};

}  // namespace CorvaneCore::Utility
