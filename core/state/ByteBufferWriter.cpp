/*
 * Encodes values into a growing byte buffer. Scalars are turned into an unsigned bit pattern and
 * passed to Append, which emits the bytes; composites write their components one after another.
 * The order of calls is the record's only structure, so changing a sequence here needs the same
 * change in the reader.
 */
#include "core/state/ByteBufferWriter.h"

#include <bit>

#include "core/state/IState.h"

namespace CorvaneCore::State {

void ByteBufferWriter::Append(uint64_t bits, int width) {
    // Shifting makes the layout independent of the machine's byte order: 0x1234 at width 2 appends
    // 0x34, then 0x12.
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteBufferWriter::Write(double value) { Append(std::bit_cast<uint64_t>(value), 8); }
void ByteBufferWriter::Write(uint32_t value) { Append(value, 4); }
// The bit pattern is kept, not the numeric value: 1.0f is stored as 0x3F800000, where a plain
// conversion would store 1.
void ByteBufferWriter::Write(float value) { Append(std::bit_cast<uint32_t>(value), 4); }
void ByteBufferWriter::Write(int8_t value) { Append(static_cast<uint8_t>(value), 1); }
void ByteBufferWriter::Write(int32_t value) { Append(static_cast<uint32_t>(value), 4); }
void ByteBufferWriter::Write(uint8_t value) { Append(value, 1); }
void ByteBufferWriter::Write(bool value) { Append(value ? 1 : 0, 1); }

void ByteBufferWriter::Write(const engine::Vector3& value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
}

void ByteBufferWriter::Write(const engine::Vector4& value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
    Write(value.w);
}

void ByteBufferWriter::Write(const engine::Matrix4x4& matrix) {
    for (float f : matrix.m) Write(f);
}

void ByteBufferWriter::Write(const engine::Color& value) {
    Write(value.r);
    Write(value.g);
    Write(value.b);
    Write(value.a);
}

void ByteBufferWriter::Write(const engine::Color32& value) {
    Append(value.r, 1);
    Append(value.g, 1);
    Append(value.b, 1);
    Append(value.a, 1);
}

void ByteBufferWriter::Write(const engine::Quaternion& value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
    Write(value.w);
}

// An int of 200 is stored as 0xC8, which ReadSByte returns as -56.
void ByteBufferWriter::WriteSByte(int value) { Append(static_cast<uint8_t>(static_cast<int8_t>(value)), 1); }
void ByteBufferWriter::WriteByte(int value) { Append(static_cast<uint8_t>(value), 1); }
void ByteBufferWriter::WriteUInt16(int value) { Append(static_cast<uint16_t>(value), 2); }

// The state calls back into this writer, so its bytes land between those written before and after
// it.
void ByteBufferWriter::Write(IState& state) { state.GetState(*this); }

std::vector<uint8_t> ByteBufferWriter::Take() {
    std::vector<uint8_t> out;
    // Swapping hands over the storage without copying and leaves bytes_ empty for the next record.
    out.swap(bytes_);
    return out;
}

}  // namespace CorvaneCore::State
