#pragma once

#include <cstdint>
#include <vector>

#include "core/state/IWriter.h"

namespace CorvaneCore::State {

// The library's own state-record writer: appends each value to a byte buffer, little-endian, at a fixed width
// per type (ByteBufferReader reads it back):
//   bool, byte, signed byte: 1 byte (bool as 0 or 1); unsigned 16-bit: 2; int, unsigned int, float: 4;
//   double: 8; 3-vector: 12 (x, y, z floats); 4-vector, colour, rotation: 16 (x, y, z, w / r, g, b, a floats);
//   32-bit colour: 4 (r, g, b, a bytes); 4 x 4 matrix: 64 (16 floats, column by column).
// The narrowing writes keep the low bits of the int (WriteByte(256) writes 0), as a cast to the width does.
// A nested IState writes its own record into the same buffer. No header, length or tag is added.
class ByteBufferWriter : public IWriter {
public:
    void Write(double value) override;
    void Write(uint32_t value) override;
    void Write(float value) override;
    void Write(int8_t value) override;
    void Write(int32_t value) override;
    void Write(uint8_t value) override;
    void Write(bool value) override;
    void Write(const engine::Vector3& value) override;
    void Write(const engine::Vector4& value) override;
    void Write(const engine::Matrix4x4& matrix) override;
    void Write(const engine::Color& value) override;
    void Write(const engine::Color32& value) override;
    void Write(const engine::Quaternion& value) override;
    void WriteSByte(int value) override;
    void WriteByte(int value) override;
    void WriteUInt16(int value) override;
    void Write(IState& state) override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }
    // Hands the buffer over and starts an empty one.
    std::vector<uint8_t> Take();
    void Clear() { bytes_.clear(); }

private:
    void Append(uint64_t bits, int width);
    std::vector<uint8_t> bytes_;
};

}  // namespace CorvaneCore::State
