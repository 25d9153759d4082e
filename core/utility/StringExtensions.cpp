#include "core/utility/StringExtensions.h"

namespace CorvaneCore::Utility {

bool StringExtensions::IsNullOrWhiteSpace(const char* text) {
    return text == nullptr || IsNullOrWhiteSpace(std::string_view(text));
}

bool StringExtensions::IsNullOrWhiteSpace(std::string_view text) {
    for (char c : text) {
        // ASCII white space, independent of the C library's locale.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    return true;
}

}  // namespace CorvaneCore::Utility
