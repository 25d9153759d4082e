/*
 * Turns colour text into a float colour: text starting with # is read as hex digits, and other
 * text is looked up in a table of names. The output is assigned just before a true return, which
 * is what keeps the caller's colour intact on failure.
 */
#include "engine/math/ColorUtility.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

struct Named {
    const char* name;
    unsigned rgb;
};

// Names must be lower case here, because the input is lowered before an exact comparison. Values
// are packed as 0xRRGGBB.
constexpr Named NAMES[] = {
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},    {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},   {"gray", 0x808080},    {"black", 0x000000},    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},  {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    // front() below is undefined on an empty view.
    if (text.empty()) return false;
    if (text.front() != '#') {
        std::string lower(text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const Named& named : NAMES) {
            if (lower == named.name) {
                color = Color(((named.rgb >> 16) & 0xFF) / 255.0f, ((named.rgb >> 8) & 0xFF) / 255.0f,
                              (named.rgb & 0xFF) / 255.0f, 1.0f);
                return true;
            }
        }
        return false;
    }
    const std::string_view digits = text.substr(1);
    int values[8];
    // The limit of 8 keeps longer text from overrunning values; the switch then rejects its
    // length.
    for (size_t i = 0; i < digits.size() && i < 8; ++i)
        if ((values[i] = Hex(digits[i])) < 0) return false;
    // Starting at 255 makes the forms without alpha digits opaque.
    int channels[4] = {255, 255, 255, 255};
    switch (digits.size()) {
        case 3:
        case 4:
            // One digit per channel stands for that digit twice (#F80 is #FF8800).
            for (size_t i = 0; i < digits.size(); ++i) channels[i] = values[i] * 17;
            break;
        case 6:
        case 8:
            // Digits pair up, high one first: "80" gives 8 * 16 + 0 = 128.
            for (size_t i = 0; i < digits.size() / 2; ++i) channels[i] = values[2 * i] * 16 + values[2 * i + 1];
            break;
        default: return false;
    }
    color = Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
    return true;
}

}  // namespace engine
