#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace CorvaneCore::State {
class IReader;
class IWriter;
}  // namespace CorvaneCore::State

namespace CorvaneCore::Rendering {

enum class ShaderValueType : int32_t { Color = 0, Float = 1, Int = 2, Matrix = 3, Texture = 4, Vector = 5 };

// One shader property's value, tagged with its kind: only the field of `type` means anything, the others stay
// zero. `nameID` is the property's id (engine::Shader::PropertyToID of its name).
struct ShaderValue {
    ShaderValueType type = ShaderValueType::Color;
    int nameID = 0;
    engine::Color colorValue;
    float floatValue = 0.0f;
    int intValue = 0;
    engine::Matrix4x4 matrixValue;
    engine::Ref<engine::Texture> textureValue;
    engine::Vector4 vectorValue;

    ShaderValue() = default;
    ShaderValue(int id, const engine::Color& value);
    ShaderValue(int id, float value);
    ShaderValue(int id, int value);
    ShaderValue(int id, const engine::Matrix4x4& value);
    ShaderValue(int id, engine::Texture* value);
    ShaderValue(int id, const engine::Vector4& value);

    int NameID() const { return nameID; }
    ShaderValueType Type() const { return type; }
    // One of the six kinds above (a value read from a record may carry another number).
    bool HasKnownType() const;

    // Applies the value to the material, or to the global shader values; a value of an unknown kind changes
    // nothing.
    void Set(engine::Material* material) const;
    void SetGlobal() const;

    // The record: the kind (one byte), the id (int), then the value by kind (a texture as its reference id, an
    // unknown kind as nothing).
    void Write(State::IWriter& writer) const;
    // Reads one record back. An unknown kind answers a value of that kind (HasKnownType false) with the id read and
    // everything else zero; a texture whose reference does not resolve answers an empty texture.
    static ShaderValue Read(State::IReader& reader);
};

}  // namespace CorvaneCore::Rendering
