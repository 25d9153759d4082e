/*
 * Carries one shader property of one of six kinds and moves it to a material, to the global shader
 * values or through a saved record. A constructor picks the kind from the argument's C++ type, and
 * Set, SetGlobal, Write and Read then switch on that tag. The four switches have to agree on the
 * kinds, and Write and Read also on the order and width of what goes into the record.
 */
#include "scene-components/rendering/ShaderValue.h"

#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "core/state/ReferenceManager.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/textures/Texture.h"

namespace CorvaneCore::Rendering {

ShaderValue::ShaderValue(int id, const engine::Color& value)
    : type(ShaderValueType::Color), nameID(id), colorValue(value) {}
// The literal's type decides the kind: (id, 1.0f) makes a Float and (id, 1) an Int, while a double
// such as 1.0 is ambiguous between the two and does not compile.
ShaderValue::ShaderValue(int id, float value) : type(ShaderValueType::Float), nameID(id), floatValue(value) {}
ShaderValue::ShaderValue(int id, int value) : type(ShaderValueType::Int), nameID(id), intValue(value) {}
ShaderValue::ShaderValue(int id, const engine::Matrix4x4& value)
    : type(ShaderValueType::Matrix), nameID(id), matrixValue(value) {}
ShaderValue::ShaderValue(int id, engine::Texture* value)
    : type(ShaderValueType::Texture), nameID(id), textureValue(value) {}
ShaderValue::ShaderValue(int id, const engine::Vector4& value)
    : type(ShaderValueType::Vector), nameID(id), vectorValue(value) {}

// A range test that relies on the kinds being numbered without gaps from Color (0) to Vector (5):
// 5 is known, 6 is not. A kind added after Vector needs the upper bound moved.
bool ShaderValue::HasKnownType() const {
    return static_cast<int32_t>(type) >= static_cast<int32_t>(ShaderValueType::Color) &&
           static_cast<int32_t>(type) <= static_cast<int32_t>(ShaderValueType::Vector);
}

void ShaderValue::Set(engine::Material* material) const {
    if (!material) return;
    switch (type) {
        case ShaderValueType::Color: material->SetColor(nameID, colorValue); break;
        case ShaderValueType::Float: material->SetFloat(nameID, floatValue); break;
        case ShaderValueType::Int: material->SetInt(nameID, intValue); break;
        case ShaderValueType::Matrix: material->SetMatrix(nameID, matrixValue); break;
        case ShaderValueType::Texture: material->SetTexture(nameID, textureValue.Get()); break;
        case ShaderValueType::Vector: material->SetVector(nameID, vectorValue); break;
    }
}

void ShaderValue::SetGlobal() const {
    switch (type) {
        case ShaderValueType::Color: engine::Shader::SetGlobalColor(nameID, colorValue); break;
        case ShaderValueType::Float: engine::Shader::SetGlobalFloat(nameID, floatValue); break;
        case ShaderValueType::Int: engine::Shader::SetGlobalInt(nameID, intValue); break;
        case ShaderValueType::Matrix: engine::Shader::SetGlobalMatrix(nameID, matrixValue); break;
        case ShaderValueType::Texture: engine::Shader::SetGlobalTexture(nameID, textureValue.Get()); break;
        case ShaderValueType::Vector: engine::Shader::SetGlobalVector(nameID, vectorValue); break;
    }
}

// The kind goes first because Read needs it to know how much follows. A Float, for instance, is
// the byte 1, the id, then one float.
void ShaderValue::Write(State::IWriter& writer) const {
    writer.WriteByte(static_cast<int>(type));
    writer.Write(static_cast<int32_t>(nameID));
    switch (type) {
        case ShaderValueType::Color: writer.Write(colorValue); break;
        case ShaderValueType::Float: writer.Write(floatValue); break;
        case ShaderValueType::Int: writer.Write(static_cast<int32_t>(intValue)); break;
        case ShaderValueType::Matrix: writer.Write(matrixValue); break;
        case ShaderValueType::Texture:
            LegacyManagers::ReferenceManager::WriteTexture(writer, textureValue.Get());
            break;
        case ShaderValueType::Vector: writer.Write(vectorValue); break;
    }
}

// Takes the fields in the order Write put them. Reading a value of another width would shift
// whatever the reader takes next.
ShaderValue ShaderValue::Read(State::IReader& reader) {
    const auto type = static_cast<ShaderValueType>(reader.ReadByte());
    const int id = reader.ReadInt32();
    switch (type) {
        case ShaderValueType::Color: return ShaderValue(id, reader.ReadColor());
        case ShaderValueType::Float: return ShaderValue(id, reader.ReadSingle());
        case ShaderValueType::Int: return ShaderValue(id, static_cast<int>(reader.ReadInt32()));
        case ShaderValueType::Matrix: return ShaderValue(id, reader.ReadMatrix());
        case ShaderValueType::Texture:
            return ShaderValue(id,
                               engine::Cast<engine::Texture>(LegacyManagers::ReferenceManager::ReadTexture(reader)));
        case ShaderValueType::Vector: return ShaderValue(id, reader.ReadVector4());
    }
    // The writer wrote nothing after the id of a kind it did not know.
    ShaderValue unknown;
    // The kind's number is kept as read, so HasKnownType can report it, and writing the value
    // again gives the same kind and id with nothing after them.
    unknown.type = type;
    unknown.nameID = id;
    return unknown;
}

}  // namespace CorvaneCore::Rendering
