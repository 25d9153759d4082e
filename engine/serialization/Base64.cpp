/*
 * Converts bytes to Base64 text and back. Both directions go through a 24-bit group that holds
 * three bytes or four 6-bit values, with the first byte in the highest bits. The decoding table is
 * derived from the encoding alphabet at compile time, so the two cannot drift apart.
 */
#include "engine/serialization/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t INVALID = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = INVALID;
    // The cast to uint8_t matters because char may be signed, and a negative index would miss the
    // table.
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr auto DECODE = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // The bytes 4D 61 6E form 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu".
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        text.push_back(ALPHABET[(group >> 18) & 63]);
        text.push_back(ALPHABET[(group >> 12) & 63]);
        text.push_back(ALPHABET[(group >> 6) & 63]);
        text.push_back(ALPHABET[group & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        // A lone 4D gives 19 and 16, so "TQ=="; the second character carries four zero filler
        // bits.
        uint32_t group = uint32_t(bytes[i]) << 16;
        text.push_back(ALPHABET[(group >> 18) & 63]);
        text.push_back(ALPHABET[(group >> 12) & 63]);
        text.append("==");
    } else if (rest == 2) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        text.push_back(ALPHABET[(group >> 18) & 63]);
        text.push_back(ALPHABET[(group >> 12) & 63]);
        text.push_back(ALPHABET[(group >> 6) & 63]);
        text.push_back('=');
    }
    return text;
}

bool Base64::TryDecode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    // Decoding into a local keeps `out` empty if a later group fails. Empty text succeeds with no
    // bytes.
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Padding may only close the final group: "xx==" or "xxx=".
        size_t padding = 0;
        // A '=' in another position is not counted as padding and then fails the table lookup, as
        // in "a=b=".
        if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
        int8_t v[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < 4 - padding; ++k) {
            v[k] = DECODE[static_cast<uint8_t>(text[i + k])];
            if (v[k] == INVALID) return false;
        }
        uint32_t group = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (padding == 2) {
            // "TR==" yields 0x4D1000, whose low 16 bits are not zero, so it is refused; "TQ==" is
            // the one spelling of 4D.
            if ((group & 0xFFFF) != 0) return false;  // bits beyond the last byte must be zero
        } else {
            bytes.push_back(static_cast<uint8_t>(group >> 8));
            if (padding == 1) {
                if ((group & 0xFF) != 0) return false;
            } else {
                bytes.push_back(static_cast<uint8_t>(group));
            }
        }
    }
    out = std::move(bytes);
    return true;
}

}  // namespace engine
