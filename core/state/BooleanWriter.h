#pragma once

#include <cstdint>

#include "core/state/IWriter.h"

namespace CorvaneCore::State {

// Writes a group of booleans eight to a byte, the first in the least significant bit. Close it once, before any
// other value of the record is written, so that the packed bytes stand where the reader expects them. A plain
// value: copying copies its progress, so nothing closes it behind the caller's back.
struct BooleanWriter {
    int written = 0;
    uint8_t pack = 0;
    IWriter* writer = nullptr;

    explicit BooleanWriter(IWriter& destination) : writer(&destination) {}

    void Write(bool value);
    // Writes the last, partly filled byte (none for an empty group) and detaches; later calls write nothing.
    void Close();
    void Dispose() { Close(); }
    // The bit position the next boolean takes.
    int ByteIndex() const { return written % 8; }
};

}  // namespace CorvaneCore::State
