#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

enum class ShaderValueKind { None = -1, Color = 0, Float = 1, Int = 2, Matrix = 3, Texture = 4, Vector = 5 };

// One named shader value. Colours, vectors, floats and ints share the four-float slot; a read of another kind
// converts where that makes sense (a float read of a colour gives its red part) and gives zero otherwise.
struct ShaderValue {
    ShaderValueKind kind = ShaderValueKind::None;
    Vector4 vector;
    Matrix4x4 matrix;
    Ref<Texture> texture;

    static ShaderValue Of(float v);
    static ShaderValue Of(const Color& c);
    static ShaderValue Of(const Vector4& v);
    static ShaderValue Of(const Matrix4x4& m);
    static ShaderValue Of(Texture* t);
    static ShaderValue OfInt(int v);

    float AsFloat() const { return kind == ShaderValueKind::Matrix ? 0.0f : vector.x; }
    Color AsColor() const { return Color(vector); }
    Vector4 AsVector() const { return vector; }
    Matrix4x4 AsMatrix() const { return kind == ShaderValueKind::Matrix ? matrix : Matrix4x4::Identity(); }
    Texture* AsTexture() const;
};

// A small map from property id to value, kept sorted by id: materials hold a handful of values each, so a
// sorted vector beats a hash map for both lookups and copying.
class MaterialValues {
public:
    const ShaderValue& Get(int id) const;
    const ShaderValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Set(int id, const ShaderValue& value);
    void Clear() { entries_.clear(); }
    const std::vector<std::pair<int, ShaderValue>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<int, ShaderValue>> entries_;
};

}  // namespace engine
