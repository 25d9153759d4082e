/*
 * Decodes fixed-width values from a byte buffer, moving one shared position forward. Every scalar
 * read goes through Take, which checks the bounds and assembles the bytes; the composite reads are
 * sequences of scalar reads. The data carries no tags, so calls must follow the order in which the
 * values were written.
 */
#include "core/state/ByteBufferReader.h"

#include <bit>
#include <string>

#include "engine/core/Logger.h"

namespace CorvaneCore::State {

uint64_t ByteBufferReader::Take(int width) {
    if (Remaining() < static_cast<size_t>(width)) {
        if (!overran_)
            engine::Logger::Error("State record ended early: " + std::to_string(width) + " bytes asked for at byte " +
                                  std::to_string(position_) + " of " + std::to_string(bytes_.size()));
        overran_ = true;
        // Jumping to the end makes later, narrower reads fail too: with two bytes left, ReadInt32
        // gives 0 and a following ReadByte also gives 0 instead of a leftover byte.
        position_ = bytes_.size();
        return 0;
    }
    uint64_t bits = 0;
    // The lowest byte comes first: bytes 0x34, 0x12 give 0x34 | 0x12 << 8 = 0x1234. The widening
    // comes before the shift because an int could not hold shifts up to 56.
    for (int i = 0; i < width; ++i) bits |= static_cast<uint64_t>(bytes_[position_ + i]) << (8 * i);
    position_ += width;
    return bits;
}

bool ByteBufferReader::ReadBoolean() { return Take(1) != 0; }
uint8_t ByteBufferReader::ReadByte() { return static_cast<uint8_t>(Take(1)); }
double ByteBufferReader::ReadDouble() { return std::bit_cast<double>(Take(8)); }
int32_t ByteBufferReader::ReadInt32() { return static_cast<int32_t>(static_cast<uint32_t>(Take(4))); }
int8_t ByteBufferReader::ReadSByte() { return static_cast<int8_t>(static_cast<uint8_t>(Take(1))); }
float ByteBufferReader::ReadSingle() { return std::bit_cast<float>(static_cast<uint32_t>(Take(4))); }
uint16_t ByteBufferReader::ReadUInt16() { return static_cast<uint16_t>(Take(2)); }
uint32_t ByteBufferReader::ReadUInt32() { return static_cast<uint32_t>(Take(4)); }

engine::Vector3 ByteBufferReader::ReadVector3() {
    // Separate declarators are evaluated left to right, which fixes the read order; as arguments
    // of a function call the reads could run in any order.
    float x = ReadSingle(), y = ReadSingle(), z = ReadSingle();
    return {x, y, z};
}

engine::Vector4 ByteBufferReader::ReadVector4() {
    float x = ReadSingle(), y = ReadSingle(), z = ReadSingle(), w = ReadSingle();
    return {x, y, z, w};
}

engine::Matrix4x4 ByteBufferReader::ReadMatrix() {
    engine::Matrix4x4 matrix;
    for (float& f : matrix.m) f = ReadSingle();
    return matrix;
}

engine::Color ByteBufferReader::ReadColor() {
    float r = ReadSingle(), g = ReadSingle(), b = ReadSingle(), a = ReadSingle();
    return {r, g, b, a};
}

engine::Color32 ByteBufferReader::ReadColor32() {
    uint8_t r = ReadByte(), g = ReadByte(), b = ReadByte(), a = ReadByte();
    return {r, g, b, a};
}

engine::Quaternion ByteBufferReader::ReadQuaternion() {
    float x = ReadSingle(), y = ReadSingle(), z = ReadSingle(), w = ReadSingle();
    return {x, y, z, w};
}

}  // namespace CorvaneCore::State
