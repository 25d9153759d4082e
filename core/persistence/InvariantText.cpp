/*
 * Parses and formats numbers, booleans and letter case without the process locale, using
 * from_chars and to_chars. The parsers trim blanks, handle the sign themselves, and accept a text
 * only when all of it is used up. On failure they return false and leave a zero or false value.
 */
#include "core/persistence/InvariantText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace CorvaneCore::Persistence {
namespace {

// Drops one leading sign; true when it was a minus.
bool TakeSign(std::string_view& t) {
    if (t.empty() || (t.front() != '+' && t.front() != '-')) return false;
    bool negative = t.front() == '-';
    t.remove_prefix(1);
    return negative;
}

// Shared by the 32-bit and 64-bit parsers; the range comes from the type I.
template <class I>
bool ParseWhole(std::string_view text, I& value) {
    value = 0;
    std::string_view t = InvariantText::Trim(text);
    bool negative = TakeSign(t);
    // from_chars would take a second sign; only digits may follow.
    if (t.empty() || t.front() < '0' || t.front() > '9') return false;
    // The minus goes back in front so that the lowest value fits: for int32_t, 2147483648 alone is
    // out of range but -2147483648 is not. A plus stays dropped, since from_chars does not accept
    // one.
    std::string digits = negative ? "-" + std::string(t) : std::string(t);
    I parsed = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), parsed, 10);
    // The first test catches values out of range, the second leftover characters, as in "12a".
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return false;
    value = parsed;
    return true;
}

template <class F>
bool ParseReal(std::string_view text, F& value) {
    value = 0;
    std::string_view t = InvariantText::Trim(text);
    bool negative = TakeSign(t);
    if (t == "Infinity") {
        value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (t == "NaN") {
        // A leading sign is accepted here but has no effect on the result.
        value = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    // Digits or a decimal point must come first: from_chars would also take "inf", "nan" and a second sign.
    if (t.empty() || !((t.front() >= '0' && t.front() <= '9') || t.front() == '.')) return false;
    F parsed = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), parsed, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    // Negating afterwards loses nothing, because the floating-point range is symmetric; "-0" keeps
    // its sign.
    value = negative ? -parsed : parsed;
    return true;
}

template <class F>
std::string FormatReal(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a format argument to_chars writes the shortest text that reads back exactly. A
    // double takes at most 24 characters, so the buffer is large enough.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The result is a view into the caller's text and must not outlive it. Text made only of blanks
// gives an empty view.
std::string_view InvariantText::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool InvariantText::TryParseInt32(std::string_view text, int32_t& value) { return ParseWhole(text, value); }
bool InvariantText::TryParseInt64(std::string_view text, int64_t& value) { return ParseWhole(text, value); }
bool InvariantText::TryParseFloat(std::string_view text, float& value) { return ParseReal(text, value); }
bool InvariantText::TryParseDouble(std::string_view text, double& value) { return ParseReal(text, value); }

bool InvariantText::TryParseBool(std::string_view text, bool& value) {
    value = false;
    std::string_view t = Trim(text);
    if (EqualsIgnoreCase(t, "true")) {
        value = true;
        return true;
    }
    // The value is already false, so only the result tells "false" from text that is no boolean.
    return EqualsIgnoreCase(t, "false");
}

std::string InvariantText::FormatFloat(float value) { return FormatReal(value); }
std::string InvariantText::FormatDouble(double value) { return FormatReal(value); }

std::string InvariantText::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

bool InvariantText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Lowering works byte by byte and never changes the length, so different sizes cannot match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace CorvaneCore::Persistence
