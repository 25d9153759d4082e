#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// One animatable float on a live object, as a clip curve names it: the object at `path` below the animated root
// ("" for the root itself), a registered type on it ("Transform", "GameObject" or a component type) and a
// property of that type.
struct AnimatedProperty {
    enum class Kind : unsigned char {
        None = 0,
        LocalPosition = 1,     // channel 0..2 = x, y, z
        LocalEulerAngles = 2,  // degrees; channel 0..2
        LocalRotation = 3,     // quaternion components; channel 0..3 = x, y, z, w
        LocalScale = 4,        // channel 0..2
        Active = 5,            // the object's own active flag: on above 0.5
        Field = 6,             // a float inside a component (a float field or one part of a colour or vector field)
        Accessor = 7,          // read and written through functions (fields of other kinds, resolvers)
    };
    Kind kind = Kind::None;
    int channel = 0;
    Ref<Object> owner;  // the transform, object or component; the property is dead once it is gone
    float* field = nullptr;
    std::function<float()> get;
    std::function<void(float)> set;

    bool IsTransform() const { return kind >= Kind::LocalPosition && kind <= Kind::LocalScale; }
    bool Alive() const { return kind != Kind::None && owner; }
    float Get() const;
    void Set(float value) const;
};

// Finds what a curve binding drives. Transforms know localPosition.x|y|z, localEulerAngles.x|y|z,
// localRotation.x|y|z|w and localScale.x|y|z; "GameObject" knows "active"; other types are found on the object
// by registered name (base types match) and their registered fields are animatable by name: float, int, bool and
// double fields as they are, colour fields as "name.r|g|b|a", vector fields as "name.x|y|z|w". A service whose
// properties are not plain fields (material values, say) adds a resolver for its type.
class AnimationBindings {
public:
    // Fills `out` for a property of a component of `typeName` (or a type derived from it); false when it does
    // not know the property.
    using Resolver = std::function<bool(Component* component, std::string_view property, AnimatedProperty& out)>;
    static void AddResolver(std::string_view typeName, Resolver resolver);
    static void RemoveResolvers(std::string_view typeName);

    // False (and `out` of kind None) when the object, the component or the property is not there.
    static bool Resolve(GameObject* root, std::string_view path, std::string_view typeName, std::string_view property,
                        AnimatedProperty& out);
    // The object at a path below the root ("" is the root).
    static GameObject* FindTarget(GameObject* root, std::string_view path);
};

}  // namespace engine
