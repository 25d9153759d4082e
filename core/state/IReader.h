#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace CorvaneCore::State {

// Source of a state record: each call reads the next value, of the type its writer call wrote. A nested record
// is read by calling the nested object's SetState with the same reader.
class IReader {
public:
    virtual ~IReader() = default;
    virtual bool ReadBoolean() = 0;
    virtual uint8_t ReadByte() = 0;
    virtual double ReadDouble() = 0;
    virtual int32_t ReadInt32() = 0;
    virtual int8_t ReadSByte() = 0;
    virtual float ReadSingle() = 0;
    virtual uint16_t ReadUInt16() = 0;
    virtual uint32_t ReadUInt32() = 0;
    virtual engine::Vector3 ReadVector3() = 0;
    virtual engine::Vector4 ReadVector4() = 0;
    virtual engine::Matrix4x4 ReadMatrix() = 0;
    virtual engine::Color ReadColor() = 0;
    virtual engine::Color32 ReadColor32() = 0;
    virtual engine::Quaternion ReadQuaternion() = 0;
};

}  // namespace CorvaneCore::State
