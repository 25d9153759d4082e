/*
 * Keeps shader overrides for one target together with what is needed to undo them. shaderValues
 * and hashToIndex change together, so an id maps to the slot of its override, while
 * defaultShaderValues is not cleared here and outlives both. StoreShaderValue reads the target
 * through GetShaderValue before it appends, so it has to run before InternalSetShaderValue puts
 * the new value there. SetState keeps that order for its entries, and SetDefaultState replays the
 * remembered values.
 */
#include "scene-components/rendering/BaseMaterial.h"

#include <algorithm>
#include <string>

#include "core/state/IReader.h"
#include "core/state/IWriter.h"
#include "engine/core/Logger.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/textures/Texture.h"

namespace CorvaneCore::Rendering {

// The id is looked up on the first call and kept in the function's static, so later calls cost no
// name lookup.
int BaseMaterial::COLOR_HASH() {
    static const int id = engine::Shader::PropertyToID(COLOR);
    return id;
}
int BaseMaterial::MAIN_TEXTURE_HASH() {
    static const int id = engine::Shader::PropertyToID(MAIN_TEXTURE);
    return id;
}
int BaseMaterial::MAIN_TEXTURE_SCALE_TRANSLATE_HASH() {
    static const int id = engine::Shader::PropertyToID(MAIN_TEXTURE_SCALE_TRANSLATE);
    return id;
}

bool BaseMaterial::Remembers(int id) const {
    return std::any_of(defaultShaderValues.begin(), defaultShaderValues.end(),
                       [id](const ShaderValue& v) { return v.nameID == id; });
}

bool BaseMaterial::StoreShaderValue(const ShaderValue& value) {
    if (auto found = hashToIndex.find(value.nameID); found != hashToIndex.end()) {
        // The slot is overwritten in place, so the order of the overrides and the indices in
        // hashToIndex stay valid. This path also works on a full layer, because nothing is added.
        shaderValues[static_cast<size_t>(found->second)] = value;
        return true;
    }
    if (static_cast<int>(shaderValues.size()) >= MAX_OVERRIDES) {
        // One more would not fit the record's count byte, and every later value of the record would be misread.
        engine::Logger::Error("A material holds at most " + std::to_string(MAX_OVERRIDES) + " overrides; property " +
                              std::to_string(value.nameID) + " is not overridden.");
        return false;
    }
    if (shaderValues.capacity() == 0) {
        shaderValues.reserve(1);
        defaultShaderValues.reserve(1);
    }
    // The target must still show its own value here. After a record has cleared the overrides, the
    // target may show an old override instead, and the Remembers test keeps that from being taken
    // as a default.
    if (!Remembers(value.nameID)) defaultShaderValues.push_back(GetShaderValue(value.nameID, value.type));
    // The size before the append is the new slot: with two overrides stored, the third gets index
    // 2. Swapping this line with the next would give 3, past the end.
    hashToIndex[value.nameID] = static_cast<int>(shaderValues.size());
    shaderValues.push_back(value);
    return true;
}

ShaderValue BaseMaterial::GetShaderValue(int id, ShaderValueType type) const {
    switch (type) {
        case ShaderValueType::Color: return ShaderValue(id, InternalGetColor(id));
        case ShaderValueType::Float: return ShaderValue(id, InternalGetFloat(id));
        case ShaderValueType::Int: return ShaderValue(id, InternalGetInt(id));
        case ShaderValueType::Matrix: return ShaderValue(id, InternalGetMatrix(id));
        case ShaderValueType::Texture: return ShaderValue(id, InternalGetTexture(id));
        case ShaderValueType::Vector: return ShaderValue(id, InternalGetVector(id));
    }
    return ShaderValue();
}

void BaseMaterial::SetDefaultState() {
    if (defaultShaderValues.empty() && shaderValues.empty()) return;
    shaderValues.clear();
    hashToIndex.clear();
    for (const ShaderValue& remembered : defaultShaderValues) InternalSetShaderValue(remembered);
}

void BaseMaterial::GetState(State::IWriter& writer) const {
    // The count fits one byte because StoreShaderValue refuses a 256th override.
    writer.WriteByte(static_cast<int>(shaderValues.size()));
    for (const ShaderValue& value : shaderValues) value.Write(writer);
}

void BaseMaterial::SetState(State::IReader& reader) {
    // Clearing the bookkeeping does not touch the target, which shows the old overrides until the
    // loops below. With A and B overridden and a record of B and C, B is applied, C is remembered
    // and applied, and A goes back to its remembered value at the end.
    shaderValues.clear();
    hashToIndex.clear();
    const int count = reader.ReadByte();
    for (int i = 0; i < count; ++i) {
        ShaderValue value = ShaderValue::Read(reader);
        // Applying an entry of a kind this build does not know would set some other property to zero.
        if (!value.HasKnownType()) continue;
        // An empty texture here means its reference was not found (the reader has said so): the picture the
        // target shows now stays, rather than the target losing its texture.
        if (value.type == ShaderValueType::Texture && !value.textureValue)
            value.textureValue = InternalGetTexture(value.nameID);
        // Storing comes first so that the value before the override is remembered; a refused entry
        // is not applied either, so the target shows nothing the layer does not know of.
        if (StoreShaderValue(value)) InternalSetShaderValue(value);
    }
    for (const ShaderValue& remembered : defaultShaderValues)
        if (!hashToIndex.contains(remembered.nameID)) InternalSetShaderValue(remembered);
}

}  // namespace CorvaneCore::Rendering
