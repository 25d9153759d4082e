#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard-alphabet Base64 with '=' padding. Decoding is strict so that a damaged text is never taken for a
// different but valid byte stream: no whitespace, padding to a multiple of four, zero trailing bits.
struct Base64 {
    static std::string Encode(std::span<const uint8_t> bytes);
    // On failure returns false and leaves `out` empty.
    static bool TryDecode(std::string_view text, std::vector<uint8_t>& out);
};

}  // namespace engine
