#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace CorvaneCore::Persistence {

// Number and text helpers that ignore the process locale: data written on one machine reads the same on another.
class InvariantText {
public:
    // Decimal whole numbers with optional blanks (space, tab, line breaks) around them and one leading sign.
    static bool TryParseInt32(std::string_view text, int32_t& value);
    static bool TryParseInt64(std::string_view text, int64_t& value);
    // A decimal number with optional blanks, sign, decimal point and exponent; also "Infinity", "-Infinity" and
    // "NaN". Values beyond the type's range fail.
    static bool TryParseFloat(std::string_view text, float& value);
    static bool TryParseDouble(std::string_view text, double& value);
    // "True" or "False" in any letter case, blanks around it allowed.
    static bool TryParseBool(std::string_view text, bool& value);

    // The shortest text that reads back as the same value ("0.1", "1e+20"); "NaN", "Infinity", "-Infinity".
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);
    static std::string FormatBool(bool value) { return value ? "True" : "False"; }

    // ASCII letters only; other bytes (UTF-8 sequences) are left as they are.
    static std::string ToLower(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static std::string_view Trim(std::string_view text);
};

}  // namespace CorvaneCore::Persistence
