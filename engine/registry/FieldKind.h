#pragma once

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
};
}  // namespace engine
