#pragma once

#include <cstdint>
#include <vector>

#include "core/state/IReader.h"

namespace CorvaneCore::State {

// Reads back what ByteBufferWriter wrote, value for value, in the same widths and byte order. A record that ends
// early (cut short or read by a reader configured differently from its writer) never reads outside the buffer:
// every value past the end reads as zero, the first such read logs one error line, and Overran() tells the
// caller the record was not whole.
class ByteBufferReader : public IReader {
public:
    ByteBufferReader() = default;
    explicit ByteBufferReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool ReadBoolean() override;
    uint8_t ReadByte() override;
    double ReadDouble() override;
    int32_t ReadInt32() override;
    int8_t ReadSByte() override;
    float ReadSingle() override;
    uint16_t ReadUInt16() override;
    uint32_t ReadUInt32() override;
    engine::Vector3 ReadVector3() override;
    engine::Vector4 ReadVector4() override;
    engine::Matrix4x4 ReadMatrix() override;
    engine::Color ReadColor() override;
    engine::Color32 ReadColor32() override;
    engine::Quaternion ReadQuaternion() override;

    size_t Position() const { return position_; }
    size_t Remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    bool Overran() const { return overran_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    uint64_t Take(int width);
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
    bool overran_ = false;
};

}  // namespace CorvaneCore::State
