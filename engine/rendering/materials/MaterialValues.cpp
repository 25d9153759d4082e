/*
 * Packs values of different kinds into one ShaderValue and stores them in a vector sorted by
 * property id. Find and Set use the same binary search, so both depend on the order that Set
 * keeps. Materials and the global shader values share this store.
 */
#include "engine/rendering/materials/MaterialValues.h"

#include <algorithm>

#include "engine/rendering/textures/Texture.h"

namespace engine {

ShaderValue ShaderValue::Of(float v) {
    ShaderValue s;
    s.kind = ShaderValueKind::Float;
    // The unused parts are zero, so a float 0.5 read as a vector gives (0.5, 0, 0, 0).
    s.vector = {v, 0.0f, 0.0f, 0.0f};
    return s;
}

ShaderValue ShaderValue::OfInt(int v) {
    // Goes through float, so whole numbers beyond 16777216 may be rounded: 16777217 is kept as
    // 16777216.
    ShaderValue s = Of(static_cast<float>(v));
    s.kind = ShaderValueKind::Int;
    return s;
}

ShaderValue ShaderValue::Of(const Color& c) {
    ShaderValue s;
    s.kind = ShaderValueKind::Color;
    s.vector = c.ToVector4();
    return s;
}

ShaderValue ShaderValue::Of(const Vector4& v) {
    ShaderValue s;
    s.kind = ShaderValueKind::Vector;
    s.vector = v;
    return s;
}

ShaderValue ShaderValue::Of(const Matrix4x4& m) {
    ShaderValue s;
    s.kind = ShaderValueKind::Matrix;
    s.matrix = m;
    return s;
}

ShaderValue ShaderValue::Of(Texture* t) {
    ShaderValue s;
    s.kind = ShaderValueKind::Texture;
    s.texture = t;
    return s;
}

Texture* ShaderValue::AsTexture() const { return texture.Get(); }

const ShaderValue* MaterialValues::Find(int id) const {
    // lower_bound gives the first entry whose id is not below the one sought, so the id must still
    // be compared. The pointer returned is good only until the next Set or Clear, since an insert
    // can move the entries.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::pair<int, ShaderValue>& e, int key) { return e.first < key; });
    return it != entries_.end() && it->first == id ? &it->second : nullptr;
}

const ShaderValue& MaterialValues::Get(int id) const {
    // One shared empty value stands for every missing id, so the reference stays valid; its kind
    // is None.
    static const ShaderValue none;
    const ShaderValue* v = Find(id);
    return v ? *v : none;
}

void MaterialValues::Set(int id, const ShaderValue& value) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::pair<int, ShaderValue>& e, int key) { return e.first < key; });
    // An existing id is overwritten whole, kind included. A new one goes in at the search
    // position, which keeps the order: adding 5 to ids 3 and 9 puts it before 9.
    if (it != entries_.end() && it->first == id) it->second = value;
    else entries_.insert(it, {id, value});
}

}  // namespace engine
