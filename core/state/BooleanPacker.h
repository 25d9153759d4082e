#pragma once

#include <cstdint>

namespace CorvaneCore::State {

// Bit access to one byte; position 0 is the least significant bit. Positions outside 0..7 log an error.
class BooleanPacker {
public:
    // The byte with bit `position` set to `value`; 0 for a bad position.
    static uint8_t Set(uint8_t pack, int position, bool value);
    // Bit `position` of the byte; false for a bad position.
    static bool Get(uint8_t pack, int position);
};

}  // namespace CorvaneCore::State
