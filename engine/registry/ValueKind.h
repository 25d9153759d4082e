#pragma once
// One descriptor per value type says how a value of it is read from data, written, copied and has its references
// remapped. Every field of that type shares it, so registering a field adds a row of data (a name, a descriptor
// and where the member lives), not code. The descriptors of the built-in value types are made once inside the
// registry; lists, references, enumerations, records and callback lists have one generic implementation each,
// which a type reaches through a few small functions made for it here. Nothing in this header needs the YAML
// library: the reading and writing live in engine/registry/FieldTraits.cpp.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/registry/CallbackList.h"
#include "engine/registry/FieldKind.h"
#include "engine/registry/MethodArgument.h"
#include "engine/registry/RemapTable.h"

namespace YAML {
class Node;
}

namespace engine {

struct ReadContext;
struct WriteContext;
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Rect;
struct Bounds;

// How a value type is spelt in data, copied and remapped; a library that adds a value type writes one
// (engine/registry/FieldTraits.h).
template <class V, class = void>
struct ValueTraits;

struct ValueKind {
    FieldKind kind = FieldKind::Int;
    std::type_index type = typeid(void);
    // List: the element's type; record, enumeration and references: that type.
    std::type_index elementType = typeid(void);
    FieldKind elementKind = FieldKind::Int;
    // On values of `type`: `value` points at one.
    void (*copy)(const ValueKind& kind, void* dst, const void* src) = nullptr;
    bool (*read)(const ValueKind& kind, const YAML::Node& node, void* value, ReadContext& ctx) = nullptr;
    YAML::Node (*write)(const ValueKind& kind, const void* value, WriteContext& ctx) = nullptr;
    // Null when a value of the type cannot refer to an object.
    void (*remap)(const ValueKind& kind, void* value, const RemapTable& map) = nullptr;
    // What the generic kind needs of the type (the operations below); null for the others.
    const void* operations = nullptr;
};

// The descriptor of a value type, made on first use.
template <class V>
const ValueKind& ValueKindOf();

// Made once inside the registry.
template <>
const ValueKind& ValueKindOf<bool>();
template <>
const ValueKind& ValueKindOf<char>();
template <>
const ValueKind& ValueKindOf<signed char>();
template <>
const ValueKind& ValueKindOf<unsigned char>();
template <>
const ValueKind& ValueKindOf<short>();
template <>
const ValueKind& ValueKindOf<unsigned short>();
template <>
const ValueKind& ValueKindOf<int>();
template <>
const ValueKind& ValueKindOf<unsigned int>();
template <>
const ValueKind& ValueKindOf<long>();
template <>
const ValueKind& ValueKindOf<unsigned long>();
template <>
const ValueKind& ValueKindOf<long long>();
template <>
const ValueKind& ValueKindOf<unsigned long long>();
template <>
const ValueKind& ValueKindOf<float>();
template <>
const ValueKind& ValueKindOf<double>();
template <>
const ValueKind& ValueKindOf<std::string>();
template <>
const ValueKind& ValueKindOf<Vector2>();
template <>
const ValueKind& ValueKindOf<Vector3>();
template <>
const ValueKind& ValueKindOf<Vector4>();
template <>
const ValueKind& ValueKindOf<Quaternion>();
template <>
const ValueKind& ValueKindOf<Color>();
template <>
const ValueKind& ValueKindOf<Rect>();
template <>
const ValueKind& ValueKindOf<Bounds>();
template <>
const ValueKind& ValueKindOf<std::vector<bool>>();

namespace detail {

// How a reference field of one target type finds its value.
struct RefSpec {
    const std::type_info* target = nullptr;
    Object* (*fromGameObject)(GameObject*) = nullptr;  // null: scene objects cannot be it
    Object* (*fromResource)(const std::string& path) = nullptr;
    bool (*accepts)(Object*) = nullptr;
};

struct EnumOperations {
    int (*get)(const void* value);
    void (*set)(void* value, int number);
};
struct RefOperations {
    RefSpec spec;
    Object* (*get)(const void* value);
    void (*set)(void* value, Object* target);  // null when the object is not of the target type
};
struct ListOperations {
    const ValueKind& (*element)();
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t size);
    void* (*at)(void* list, std::size_t index);
};
struct CallbackOperations {
    std::vector<CallbackEntry>* (*entries)(void* list);
};

// The generic kinds, filled in by the registry around what their type gives.
using Copier = void (*)(const ValueKind&, void*, const void*);
ValueKind EnumKind(std::type_index type, Copier copy, const EnumOperations* operations);
ValueKind RefKind(FieldKind kind, std::type_index type, std::type_index target, Copier copy,
                  const RefOperations* operations);
ValueKind ListKind(std::type_index type, std::type_index element, const ListOperations* operations);
ValueKind RecordKind(std::type_index type, Copier copy);
ValueKind CallbackKind(std::type_index type, std::type_index element, Copier copy,
                       const CallbackOperations* operations);

template <class V>
void Assign(const ValueKind&, void* dst, const void* src) {
    *static_cast<V*>(dst) = *static_cast<const V*>(src);
}

template <class T>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {
    using Element = E;
};

// A callback list's element type: the stored entry without an argument, else the argument's type.
template <class T>
struct IsCallbackList : std::false_type {};
template <>
struct IsCallbackList<BasicCallbackList<>> : std::true_type {
    static std::type_index Element() { return typeid(CallbackEntry); }
};
template <class A>
struct IsCallbackList<BasicCallbackList<A>> : std::true_type {
    static std::type_index Element() { return typeid(A); }
};

// A component type, or an interface that components implement: what a reference naming a scene object finds on it.
template <class T>
constexpr bool IsComponentTarget() {
    return std::is_base_of_v<Component, T> || !std::is_base_of_v<Object, T>;
}

template <class T>
constexpr bool IsSceneTarget() {
    return IsComponentTarget<T>() || std::is_same_v<T, GameObject> || std::is_same_v<T, Object>;
}

// The component a T found on an object is (T is a component type or an interface one implements).
template <class T>
Object* ComponentOf(T* found) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return found;
    } else {
        return dynamic_cast<Object*>(found);
    }
}

// The object itself, or its first component that is a T (by the component's type, an interface included).
template <class T>
Object* RefFromGameObject(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
        return go;
    } else {
        T* found = go->template GetComponent<T>();
        return found ? ComponentOf(found) : nullptr;
    }
}

Object* LoadResourceForField(const std::string& path, const std::type_info* want);

template <class T>
Object* RefFromResource(const std::string& path) {
    if constexpr (IsComponentTarget<T>()) {
        auto* go = dynamic_cast<GameObject*>(LoadResourceForField(path, &typeid(GameObject)));
        T* found = go ? go->template GetComponent<T>() : nullptr;
        return found ? ComponentOf(found) : nullptr;
    } else {
        return LoadResourceForField(path, &typeid(T));
    }
}

// A library's own value kind (its ValueTraits say `static FieldKind Kind()`); made in engine/registry/FieldTraits.h.
template <class V>
const ValueKind& TraitsKind();

}  // namespace detail

template <class V>
const ValueKind& ValueKindOf() {
    static_assert(!std::is_arithmetic_v<V>, "this number type has no value kind");
    if constexpr (std::is_enum_v<V>) {
        static const detail::EnumOperations operations{
            [](const void* v) { return static_cast<int>(*static_cast<const V*>(v)); },
            [](void* v, int number) { *static_cast<V*>(v) = static_cast<V>(number); }};
        static const ValueKind kind = detail::EnumKind(typeid(V), &detail::Assign<V>, &operations);
        return kind;
    } else if constexpr (detail::IsRef<V>::value) {
        using T = typename detail::IsRef<V>::Target;
        static const detail::RefOperations operations{
            {&typeid(T), detail::IsSceneTarget<T>() ? &detail::RefFromGameObject<T> : nullptr,
             &detail::RefFromResource<T>, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }},
            [](const void* v) -> Object* { return static_cast<const V*>(v)->Target(); },
            [](void* v, Object* o) { *static_cast<V*>(v) = V(dynamic_cast<T*>(o)); }};
        static const ValueKind kind =
            detail::RefKind(detail::IsSceneTarget<T>() ? FieldKind::ObjectRef : FieldKind::ResourceRef, typeid(V),
                            typeid(T), &detail::Assign<V>, &operations);
        return kind;
    } else if constexpr (detail::IsList<V>::value) {
        using E = typename detail::IsList<V>::Element;
        static const detail::ListOperations operations{
            &ValueKindOf<E>, [](const void* v) { return static_cast<const V*>(v)->size(); },
            [](void* v, std::size_t n) { static_cast<V*>(v)->resize(n); },
            [](void* v, std::size_t i) -> void* { return &(*static_cast<V*>(v))[i]; }};
        static const ValueKind kind = detail::ListKind(typeid(V), typeid(E), &operations);
        return kind;
    } else if constexpr (detail::IsCallbackList<V>::value) {
        static const detail::CallbackOperations operations{[](void* v) { return &static_cast<V*>(v)->Persistent(); }};
        static const ValueKind kind =
            detail::CallbackKind(typeid(V), detail::IsCallbackList<V>::Element(), &detail::Assign<V>, &operations);
        return kind;
    } else if constexpr (requires { ValueTraits<V>::Kind(); }) {
        return detail::TraitsKind<V>();
    } else {
        static_assert(std::is_class_v<V> && !std::is_base_of_v<Object, V>, "fields of engine object type must be "
                                                                           "references (Ref<T>)");
        static const ValueKind kind = detail::RecordKind(typeid(V), &detail::Assign<V>);
        return kind;
    }
}

}  // namespace engine
