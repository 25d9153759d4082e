/*
 * An in-memory writer and reader for state records: the writer appends each value to a byte vector
 * and the reader takes values off the front of one by moving a position. Both funnel everything
 * through a Raw template, where the type alone decides the width, so reads must use the types and
 * order of the writes.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/state/IReader.h"
#include "core/state/IState.h"
#include "core/state/IWriter.h"

namespace coretest {

// A state-record writer and reader over a byte buffer, for tests: little-endian fixed widths, bool as one byte,
// vectors, colours and quaternions as consecutive floats (x, y, z, w), the matrix as 16 floats in column order.
class ByteBufferWriter : public CorvaneCore::State::IWriter {
public:
    std::vector<uint8_t> bytes;

    void Write(double v) override { Raw(v); }
    void Write(uint32_t v) override { Raw(v); }
    void Write(float v) override { Raw(v); }
    void Write(int8_t v) override { Raw(v); }
    void Write(int32_t v) override { Raw(v); }
    void Write(uint8_t v) override { Raw(v); }
    // The cast fixes the width at one byte, whatever size the platform gives bool.
    void Write(bool v) override { Raw(static_cast<uint8_t>(v ? 1 : 0)); }
    void Write(const engine::Vector3& v) override { Floats({v.x, v.y, v.z}); }
    void Write(const engine::Vector4& v) override { Floats({v.x, v.y, v.z, v.w}); }
    void Write(const engine::Matrix4x4& m) override {
        // Elements go out in the order in which m stores them, and ReadMatrix fills them in the
        // same order.
        for (float f : m.m) Raw(f);
    }
    void Write(const engine::Color& c) override { Floats({c.r, c.g, c.b, c.a}); }
    void Write(const engine::Color32& c) override {
        for (uint8_t b : {c.r, c.g, c.b, c.a}) Raw(b);
    }
    void Write(const engine::Quaternion& q) override { Floats({q.x, q.y, q.z, q.w}); }
    // The three int overloads keep only the low bits: 300 goes through WriteByte as 44, and 65536
    // goes through WriteUInt16 as 0.
    void WriteSByte(int v) override { Raw(static_cast<int8_t>(v)); }
    void WriteByte(int v) override { Raw(static_cast<uint8_t>(v)); }
    void WriteUInt16(int v) override { Raw(static_cast<uint16_t>(v)); }
    // Nested records are written by the nested object's GetState; a test state calls it here.
    void Write(CorvaneCore::State::IState& state) override { (void)state; }

private:
    // Copies the value's bytes as they lie in memory, so T must be trivially copyable and the byte
    // order is the machine's. Callers cast first where the argument's own type has another width.
    template <class T>
    void Raw(T v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bytes.insert(bytes.end(), b, b + sizeof(T));
    }
    void Floats(std::initializer_list<float> fs) {
        for (float f : fs) Raw(f);
    }
};

class ByteBufferReader : public CorvaneCore::State::IReader {
public:
    explicit ByteBufferReader(std::vector<uint8_t> data) : bytes(std::move(data)) {}
    std::vector<uint8_t> bytes;
    // Index of the next unread byte. It can pass the end of bytes after a short read.
    size_t position = 0;

    bool ReadBoolean() override { return Raw<uint8_t>() != 0; }
    uint8_t ReadByte() override { return Raw<uint8_t>(); }
    double ReadDouble() override { return Raw<double>(); }
    int32_t ReadInt32() override { return Raw<int32_t>(); }
    int8_t ReadSByte() override { return Raw<int8_t>(); }
    float ReadSingle() override { return Raw<float>(); }
    uint16_t ReadUInt16() override { return Raw<uint16_t>(); }
    uint32_t ReadUInt32() override { return Raw<uint32_t>(); }
    engine::Vector3 ReadVector3() override {
        // Initialisers within one declaration run from left to right, so the parts come off in the
        // order they were written. As arguments of an ordinary function call their order would be
        // unspecified.
        float x = ReadSingle(), y = ReadSingle(), z = ReadSingle();
        return {x, y, z};
    }
    engine::Vector4 ReadVector4() override {
        float x = ReadSingle(), y = ReadSingle(), z = ReadSingle(), w = ReadSingle();
        return {x, y, z, w};
    }
    engine::Matrix4x4 ReadMatrix() override {
        engine::Matrix4x4 m;
        for (float& f : m.m) f = ReadSingle();
        return m;
    }
    engine::Color ReadColor() override {
        float r = ReadSingle(), g = ReadSingle(), b = ReadSingle(), a = ReadSingle();
        return {r, g, b, a};
    }
    engine::Color32 ReadColor32() override {
        uint8_t r = ReadByte(), g = ReadByte(), b = ReadByte(), a = ReadByte();
        return {r, g, b, a};
    }
    engine::Quaternion ReadQuaternion() override {
        float x = ReadSingle(), y = ReadSingle(), z = ReadSingle(), w = ReadSingle();
        return {x, y, z, w};
    }
    // Also true after reading too far, so it shows that nothing is left over, not that every read
    // was covered.
    bool AtEnd() const { return position >= bytes.size(); }

private:
    // Reading past the end gives zeros; a test asserts on AtEnd and the values.
    template <class T>
    T Raw() {
        T v{};
        // A value that does not fit whole stays zero, but the position still moves by its full
        // width. With two bytes left, ReadInt32 gives 0 and ends two past the end, so even a
        // one-byte read after it gives 0.
        if (position + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + position, sizeof(T));
        position += sizeof(T);
        return v;
    }
};

}  // namespace coretest
