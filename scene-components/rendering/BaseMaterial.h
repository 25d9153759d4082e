#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "scene-components/rendering/IMaterial.h"
#include "scene-components/rendering/ShaderValue.h"

namespace engine {
class Texture;
}

namespace CorvaneCore::Rendering {

// A material override layer: the shader values set on one target (a material instance, or the global shader
// values), kept in the order they were first set, and the value each property had before its first override.
// Its state record holds the overrides; reading one back applies them and gives every property that was
// overridden before, but is not in the record, its remembered value again.
//
// A property's value is remembered once, at its first override ever, and kept for the layer's whole life: the
// later records may override it any number of times, and going back to the defaults always lands on the value the
// target had before the layer first touched it (not on the override of some earlier record).
class BaseMaterial : public IMaterial {
public:
    static constexpr std::string_view COLOR = "_Color";
    static constexpr std::string_view MAIN_TEXTURE = "_MainTex";
    static constexpr std::string_view SCALE_TRANSLATE = "_ST";
    static constexpr std::string_view MAIN_TEXTURE_SCALE_TRANSLATE = "_MainTex_ST";
    static int COLOR_HASH();
    static int MAIN_TEXTURE_HASH();
    static int MAIN_TEXTURE_SCALE_TRANSLATE_HASH();
    // A layer's record counts its overrides in one byte.
    static constexpr int MAX_OVERRIDES = 255;

    // Record: the number of overrides (one byte), then each override's ShaderValue record in order.
    void GetState(State::IWriter& writer) const override;
    // Replaces the overrides by the record's (each applied to the target as it is read), then gives the
    // properties left without an override their remembered values. Entries of an unknown kind are skipped; a
    // texture whose reference does not resolve keeps the texture the target shows now.
    void SetState(State::IReader& reader) override;
    // Drops every override and applies the remembered values in order; nothing on a layer that never stored one.
    void SetDefaultState() override;

    // The overrides in the order of their first store, and the remembered values (one per property ever
    // overridden).
    const std::vector<ShaderValue>& ShaderValues() const { return shaderValues; }
    const std::vector<ShaderValue>& DefaultShaderValues() const { return defaultShaderValues; }

protected:
    // Records an override without applying it: replaces the property's override when it has one; else remembers
    // the target's current value (the first time only) and appends the override. False, with an error line, when
    // the layer already holds MAX_OVERRIDES others.
    bool StoreShaderValue(const ShaderValue& value);
    // The target's current value of the property, as that kind; all zero for an unknown kind.
    ShaderValue GetShaderValue(int id, ShaderValueType type) const;

    virtual engine::Color InternalGetColor(int id) const = 0;
    virtual float InternalGetFloat(int id) const = 0;
    virtual int InternalGetInt(int id) const = 0;
    virtual engine::Matrix4x4 InternalGetMatrix(int id) const = 0;
    virtual engine::Texture* InternalGetTexture(int id) const = 0;
    virtual engine::Vector4 InternalGetVector(int id) const = 0;
    // Applies the value to the target.
    virtual void InternalSetShaderValue(const ShaderValue& value) = 0;

    // Property id to its index in shaderValues.
    std::unordered_map<int, int> hashToIndex;
    std::vector<ShaderValue> shaderValues;
    std::vector<ShaderValue> defaultShaderValues;

private:
    bool Remembers(int id) const;
};

}  // namespace CorvaneCore::Rendering
