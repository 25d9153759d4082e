/*
 * Carries one call-by-name argument as a kind tag plus a slot per kind, so the caller and the
 * registered method need not share a static type. The factories set the tag together with its
 * matching slot, and From picks the factory from the C++ type of the value. On the receiving side,
 * detail::ArgumentAs in TypeBuilder.h tests the tag before it reads a slot, so a slot filled
 * without its tag goes unread.
 */
#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// The general case answers no; the specialisation below matches Ref<T> and exposes T, which
// ArgumentAs needs as its cast target.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
}  // namespace detail

// The argument kinds a method callable by name may take.
enum class ArgKind { None = 0, Int = 1, Float = 2, Bool = 3, String = 4, Object = 5, Other = 6 };

// One argument for a call by name; `other` carries any further value type (an event record).
struct MethodArgument {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string stringValue;
    Ref<Object> objectValue;
    std::any other;

    static MethodArgument Int(int v) {
        MethodArgument a;
        a.kind = ArgKind::Int;
        a.intValue = v;
        return a;
    }
    static MethodArgument Float(float v) {
        MethodArgument a;
        a.kind = ArgKind::Float;
        a.floatValue = v;
        return a;
    }
    static MethodArgument Bool(bool v) {
        MethodArgument a;
        a.kind = ArgKind::Bool;
        a.boolValue = v;
        return a;
    }
    static MethodArgument String(std::string v) {
        MethodArgument a;
        a.kind = ArgKind::String;
        a.stringValue = std::move(v);
        return a;
    }
    static MethodArgument ObjectRef(Object* v) {
        MethodArgument a;
        a.kind = ArgKind::Object;
        a.objectValue = v;
        return a;
    }
    // Any value: the matching kind for the basic types, else carried as is.
    template <class A>
    static MethodArgument From(const A& value) {
        using D = std::decay_t<A>;
        // Tested before the integral branch because bool is itself integral: From(true) must give
        // Bool, not Int 1.
        if constexpr (std::is_same_v<D, bool>) {
            return Bool(value);
        } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
            return Int(static_cast<int>(value));
        } else if constexpr (std::is_floating_point_v<D>) {
            return Float(static_cast<float>(value));
        } else if constexpr (std::is_convertible_v<D, std::string>) {
            // Tested before the pointer branch, so a string literal, which decays to a character
            // pointer, is carried as text.
            return String(std::string(value));
        } else if constexpr (std::is_pointer_v<D>) {
            return ObjectRef(const_cast<Object*>(static_cast<const Object*>(value)));
        } else if constexpr (detail::IsRef<D>::value) {
            return ObjectRef(value.Target());
        } else {
            MethodArgument a;
            a.kind = ArgKind::Other;
            // std::any stores a copy under its exact type, so the receiving parameter must decay
            // to that same type; a base class or a convertible type does not match.
            a.other = value;
            return a;
        }
    }
};

}  // namespace engine
