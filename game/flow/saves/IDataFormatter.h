#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "game/flow/saves/SaveGameHeader.h"

class LevelCollection;

// A stream over memory that never grows: writes that do not fit fail and leave it as it was.
class MemoryStream {
public:
    // Writable stream over a fixed buffer, at position 0.
    explicit MemoryStream(std::span<uint8_t> buffer) : data_(buffer.data()), size_(buffer.size()), writable_(true) {}
    // Read-only stream over bytes.
    explicit MemoryStream(std::span<const uint8_t> bytes)
        : data_(const_cast<uint8_t*>(bytes.data())), size_(bytes.size()), writable_(false) {}

    size_t Position() const { return position_; }
    size_t Length() const { return size_; }
    size_t Remaining() const { return size_ - position_; }
    bool CanWrite() const { return writable_; }

    bool Write(std::span<const uint8_t> bytes) {
        if (!writable_ || bytes.size() > Remaining()) return false;
        if (!bytes.empty()) std::memcpy(data_ + position_, bytes.data(), bytes.size());
        position_ += bytes.size();
        return true;
    }
    // Everything from the position to the end; the position moves to the end.
    std::span<const uint8_t> ReadToEnd() {
        std::span<const uint8_t> rest(data_ + position_, Remaining());
        position_ = size_;
        return rest;
    }

private:
    uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool writable_;
};

// Turns the saved records into bytes and back. One overload pair per record type the stores save.
class IDataFormatter {
public:
    virtual ~IDataFormatter() = default;

    // Writes the value's object graph at the stream's position; false (and an error line) when it fails or does
    // not fit.
    virtual bool Serialize(MemoryStream& stream, const LevelCollection& value) = 0;
    virtual bool Serialize(MemoryStream& stream, const std::vector<SaveGameHeader>& value) = 0;
    // Reads one object graph; true only when it is a value of the requested type (the value is left empty
    // otherwise).
    virtual bool TryDeserialize(MemoryStream& stream, LevelCollection& value) = 0;
    virtual bool TryDeserialize(MemoryStream& stream, std::vector<SaveGameHeader>& value) = 0;
};
