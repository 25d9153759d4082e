#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace CorvaneCore::State {

class IState;

// Destination of a state record. A record has no header, length or tag: the reader must ask for exactly the
// values, of exactly the types, that were written, in the same order. Whoever records states supplies the writer.
class IWriter {
public:
    virtual ~IWriter() = default;
    virtual void Write(double value) = 0;
    virtual void Write(uint32_t value) = 0;
    virtual void Write(float value) = 0;
    virtual void Write(int8_t value) = 0;
    virtual void Write(int32_t value) = 0;
    virtual void Write(uint8_t value) = 0;
    virtual void Write(bool value) = 0;
    virtual void Write(const engine::Vector3& value) = 0;
    virtual void Write(const engine::Vector4& value) = 0;
    virtual void Write(const engine::Matrix4x4& matrix) = 0;
    virtual void Write(const engine::Color& value) = 0;
    virtual void Write(const engine::Color32& value) = 0;
    virtual void Write(const engine::Quaternion& value) = 0;
    // The int narrowed to one signed byte, one byte, or an unsigned 16-bit value.
    virtual void WriteSByte(int value) = 0;
    virtual void WriteByte(int value) = 0;
    virtual void WriteUInt16(int value) = 0;
    // A nested record: the writer has the nested object write its own state (its GetState) into this writer.
    virtual void Write(IState& state) = 0;
};

}  // namespace CorvaneCore::State
