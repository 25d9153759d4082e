/*
 * Sets and tests single bits of a byte by shifting, after a range check that keeps the shift
 * within the byte.
 */
#include "core/state/BooleanPacker.h"

#include <string>

#include "engine/core/Logger.h"

namespace CorvaneCore::State {

uint8_t BooleanPacker::Set(uint8_t pack, int position, bool value) {
    if (position < 0 || position > 7) {
        engine::Logger::Error("Attempted to set position " + std::to_string(position));
        return 0;
    }
    const uint8_t bit = static_cast<uint8_t>(1u << position);
    // With pack 5, setting position 1 ORs in 2 and gives 7; clearing position 2 masks out 4 and
    // gives 1.
    return value ? static_cast<uint8_t>(pack | bit) : static_cast<uint8_t>(pack & ~bit);
}

bool BooleanPacker::Get(uint8_t pack, int position) {
    if (position < 0 || position > 7) {
        engine::Logger::Error("Attempted to get position " + std::to_string(position));
        return false;
    }
    return (pack >> position) & 1u;
}

}  // namespace CorvaneCore::State
