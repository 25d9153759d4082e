#pragma once

#include <cstdint>

#include "core/state/IReader.h"

namespace CorvaneCore::State {

// Reads back a group written by BooleanWriter: a byte is fetched before the 1st, 9th, 17th ... boolean.
struct BooleanReader {
    int read = 0;
    uint8_t pack = 0;
    IReader* reader = nullptr;

    explicit BooleanReader(IReader& source) : reader(&source) {}

    bool Read();
    int ByteIndex() const { return read % 8; }
};

}  // namespace CorvaneCore::State
