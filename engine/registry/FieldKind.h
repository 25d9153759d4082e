#pragma once

#include <string_view>

namespace engine {

// What a serialised field holds; decides how scene files spell its value.
enum class FieldKind {
    Bool = 0,
    Int = 1,
    Float = 2,
    Double = 3,
    String = 4,
    Enum = 5,
    Vector2 = 6,
    Vector3 = 7,
    Vector4 = 8,
    Quaternion = 9,
    Color = 10,
    Rect = 11,
    Bounds = 12,
    List = 13,
    Record = 14,
    ObjectRef = 15,    // a scene object or a component on one
    ResourceRef = 16,  // something loaded by resource path (data record, text)
    CallbackList = 17,
    // Kinds that other libraries add (curves, material property maps) are numbered from here by RegisterFieldKind.
    FirstAdded = 64,
};

// A kind for a value type whose ValueTraits another library writes: its traits say `static FieldKind Kind()`
// (returning this) instead of a KIND constant. The same name always gives the same kind.
FieldKind RegisterFieldKind(std::string_view name);
}  // namespace engine
