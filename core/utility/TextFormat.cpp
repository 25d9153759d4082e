/*
 * Expands numbered placeholders in one left-to-right pass over the format, so braces inside an
 * inserted text are copied and not expanded again.
 */
#include "core/utility/TextFormat.h"

#include <vector>

namespace CorvaneCore::Utility {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // Needs at least one character between the braces, so "{}" is copied as plain text.
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t j = i + 1; j < close; ++j) {
                    if (format[j] < '0' || format[j] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(format[j] - '0');
                }
                if (digits && index < values.size()) {
                    out += values[index];
                    // Lands on the closing brace; the loop's ++i then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        // Only this one character is copied when a brace opens no valid placeholder, so in "{a{0}"
        // the later "{0}" is still filled.
        out += format[i];
    }
    return out;
}

}  // namespace CorvaneCore::Utility
