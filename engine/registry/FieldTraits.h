/*
 * Turns typed field values into YAML and back, with dispatch running in two directions. For plain
 * types such as numbers, strings, vectors and colours, the traits hold the code, and
 * detail::TraitsKind wraps them in untyped functions stored in a ValueKind. For enums, records,
 * lists, references and callback lists it is the reverse: DescribedTraits fetches the ValueKind
 * and hands it the typed value as a void pointer. Reads report success as a bool and share a
 * ReadContext, while remapping is a separate step from copying and swaps object pointers through a
 * table.
 */
#pragma once
// How each field type reads from and writes to scene data, copies and remaps references, as typed functions.
// The registry works through one descriptor per value type (engine/registry/ValueKind.h): the built-in types'
// descriptors are made from these traits inside the registry, the generic kinds' traits below call their
// descriptors, and a library that adds a value type writes ValueTraits<V> with `static FieldKind Kind()`.

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/registry/CallbackList.h"
#include "engine/registry/FieldKind.h"
#include "engine/registry/ValueKind.h"
#include "engine/registry/YamlIo.h"

namespace engine {

namespace detail {

bool ReadBool(const YAML::Node& node, bool& out, ReadContext& ctx);
// The value travels as long long whatever the field's own type, so the caller passes that type's
// limits as lo and hi. A std::uint8_t field, for instance, passes 0 and 255.
bool ReadInt(const YAML::Node& node, long long& out, long long lo, long long hi, ReadContext& ctx);
bool ReadDouble(const YAML::Node& node, double& out, ReadContext& ctx);
bool ReadFloat(const YAML::Node& node, float& out, ReadContext& ctx);
bool ReadString(const YAML::Node& node, std::string& out, ReadContext& ctx);
// A sequence of exactly `count` numbers (or `altCount` when not 0).
bool ReadFloats(const YAML::Node& node, float* out, int count, int altCount, int& got, ReadContext& ctx,
                const char* what);
YAML::Node WriteFloats(const float* values, int count);
// Serves both float and double fields. A float is widened to double without loss before it gets
// here, so the function cannot tell which of the two it came from.
YAML::Node WriteFloat(double value);

// An enum crosses this boundary as an int, so the type index is what tells one enum from another.
bool ReadEnum(std::type_index type, const YAML::Node& node, int& out, ReadContext& ctx);
YAML::Node WriteEnum(std::type_index type, int value);

// The void pointer carries no type of its own: `type` must name the exact type of the struct that
// `self` points to. The same holds for WriteRecord and RemapRecord.
bool ReadRecord(std::type_index type, void* self, const YAML::Node& node, ReadContext& ctx);
YAML::Node WriteRecord(std::type_index type, const void* self, WriteContext& ctx);
void RemapRecord(std::type_index type, void* self, const RemapTable& map);

// `assign` may run later (references by id are resolved once the whole file is read).
bool ReadReference(const YAML::Node& node, ReadContext& ctx, const RefSpec& spec, std::function<void(Object*)> assign);
YAML::Node WriteReference(const Object* target, WriteContext& ctx);

bool ReadCallbacks(const YAML::Node& node, std::vector<CallbackEntry>& out, ReadContext& ctx);
YAML::Node WriteCallbacks(const std::vector<CallbackEntry>& entries, WriteContext& ctx);
void RemapCallbacks(std::vector<CallbackEntry>& entries, const RemapTable& map);

// Redirects one reference through the table. An empty reference, or one whose target is not in the
// table, stays as it is, so references to objects outside the table survive.
template <class T>
void RemapRef(Ref<T>& ref, const RemapTable& map) {
    T* current = ref.Get();
    if (!current) return;
    // The table is searched by Object address. The cast matters because converting a T* to its
    // Object base may change the address, and an untyped pointer to the T might then find nothing.
    auto it = map.find(static_cast<const Object*>(current));
    // The replacement is stored as an Object, so its type is checked at run time. If it is not a
    // T, the cast gives null and the reference becomes empty instead of pointing at the wrong
    // type.
    if (it != map.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
}

}  // namespace detail

namespace detail {
// The kind a traits type gives: its KIND constant, or Kind() for kinds added at run time (RegisterFieldKind).
template <class Traits>
FieldKind KindOf() {
    // Kind() is tried first and is an ordinary call, so its result may depend on registration done
    // at run time. KIND is used when there is no such function.
    if constexpr (requires { Traits::Kind(); }) return Traits::Kind();
    else return Traits::KIND;
}
// Whether a value of these traits can refer to objects (kinds added at run time are assumed to).
template <class Traits>
constexpr bool MayHoldReferences() {
    // Decided at compile time, where the result of a run-time Kind() is not available; such traits
    // therefore get true and must supply a Remap function. A traits type should offer either KIND
    // or Kind(), since KindOf looks for Kind() first and this test looks for KIND.
    if constexpr (requires { Traits::KIND; }) {
        constexpr FieldKind kind = Traits::KIND;
        return kind == FieldKind::ObjectRef || kind == FieldKind::ResourceRef || kind == FieldKind::List ||
               kind == FieldKind::Record || kind == FieldKind::CallbackList;
    } else {
        return true;
    }
}

// The descriptor of a value type whose traits do the work: the built-in types and libraries' own kinds.
template <class V>
const ValueKind& TraitsKind() {
    using Traits = ValueTraits<V>;
    // Built once, on the first call for V, and shared from then on, so the returned reference
    // stays valid until program shutdown. Whatever Kind() returns at that first call is kept, so a
    // kind added at run time must be registered before its descriptor is first asked for.
    static const ValueKind kind = [] {
        ValueKind k;
        k.kind = KindOf<Traits>();
        k.type = typeid(V);
        k.elementType = Traits::ElementType();
        k.elementKind = Traits::ElementKind();
        // The lambdas recover V from the void pointers by static_cast, so callers must pass
        // pointers to a real V. The descriptor argument goes unused here because V is fixed at
        // compile time; generic kinds share the same signature.
        k.copy = [](const ValueKind&, void* dst, const void* src) {
            Traits::Copy(*static_cast<V*>(dst), *static_cast<const V*>(src));
        };
        k.read = [](const ValueKind&, const YAML::Node& node, void* value, ReadContext& ctx) {
            return Traits::Read(node, *static_cast<V*>(value), ctx);
        };
        k.write = [](const ValueKind&, const void* value, WriteContext& ctx) {
            return Traits::Write(*static_cast<const V*>(value), ctx);
        };
        // Kinds that cannot hold references get no remap function, and the gap tells callers there
        // is nothing to do. DescribedTraits::Remap tests for it before calling.
        if constexpr (MayHoldReferences<Traits>())
            k.remap = [](const ValueKind&, void* value, const RemapTable& map) {
                Traits::Remap(*static_cast<V*>(value), map);
            };
        return k;
    }();
    return kind;
}

// The traits of a generic kind: its descriptor does the work.
template <class V>
struct DescribedTraits {
    static std::type_index ElementType() { return ValueKindOf<V>().elementType; }
    static FieldKind ElementKind() { return ValueKindOf<V>().elementKind; }
    static bool Read(const YAML::Node& node, V& v, ReadContext& ctx) {
        const ValueKind& kind = ValueKindOf<V>();
        // The descriptor is passed to its own function so that one function can serve many types,
        // reading from the descriptor what it needs to know about V.
        return kind.read(kind, node, &v, ctx);
    }
    static YAML::Node Write(const V& v, WriteContext& ctx) {
        const ValueKind& kind = ValueKindOf<V>();
        return kind.write(kind, &v, ctx);
    }
    static void Copy(V& dst, const V& src) {
        const ValueKind& kind = ValueKindOf<V>();
        kind.copy(kind, &dst, &src);
    }
    static void Remap(V& v, const RemapTable& map) {
        const ValueKind& kind = ValueKindOf<V>();
        // A missing remap function means the type holds no references, so the value is left alone.
        if (kind.remap) kind.remap(kind, &v, map);
    }
};

}  // namespace detail

// The fallback: a registered record type (a struct used as a nested field or list element).
template <class V, class>
struct ValueTraits : detail::DescribedTraits<V> {
    // Catches types no specialization claimed, such as raw pointers and unions, as well as engine
    // objects held by value, and stops the build instead of treating them as records.
    static_assert(std::is_class_v<V> && !std::is_base_of_v<Object, V>, "fields of engine object type must be "
                                                                       "references (Ref<T>)");
    static constexpr FieldKind KIND = FieldKind::Record;
};

// Shared base for values that are their own element and hold no references. Element type and
// element kind are those of the value itself, assignment is a full copy, and remapping does
// nothing. Each specialization adds KIND, ElementKind, Read and Write.
template <class V>
struct SimpleTraits {
    static std::type_index ElementType() { return typeid(V); }
    static void Copy(V& dst, const V& src) { dst = src; }
    static void Remap(V&, const RemapTable&) {}
};

template <>
struct ValueTraits<bool> : SimpleTraits<bool> {
    static constexpr FieldKind KIND = FieldKind::Bool;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, bool& v, ReadContext& ctx) { return detail::ReadBool(n, v, ctx); }
    static YAML::Node Write(const bool& v, WriteContext&) { return YAML::Node(v); }
};

// Covers the integer types of all widths, including character types, which are handled as numbers.
// bool is left to its own specialization above.
template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> : SimpleTraits<V> {
    static constexpr FieldKind KIND = FieldKind::Int;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, V& v, ReadContext& ctx) {
        long long x = 0;
        // The limits come from V, so the narrowing cast further down cannot change an accepted
        // value. For a 64-bit unsigned V the maximum does not fit in long long, so the upper limit
        // is LLONG_MAX instead. On failure v keeps its old value.
        if (!detail::ReadInt(n, x, static_cast<long long>(std::numeric_limits<V>::min()),
                             static_cast<long long>(
                                 std::numeric_limits<V>::max() > LLONG_MAX ? LLONG_MAX : std::numeric_limits<V>::max()),
                             ctx))
            return false;
        v = static_cast<V>(x);
        return true;
    }
    // The widening makes character-sized types come out as numbers rather than as single
    // characters.
    static YAML::Node Write(const V& v, WriteContext&) { return YAML::Node(static_cast<long long>(v)); }
};

template <>
struct ValueTraits<float> : SimpleTraits<float> {
    static constexpr FieldKind KIND = FieldKind::Float;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, float& v, ReadContext& ctx) { return detail::ReadFloat(n, v, ctx); }
    static YAML::Node Write(const float& v, WriteContext&) { return detail::WriteFloat(v); }
};

template <>
struct ValueTraits<double> : SimpleTraits<double> {
    static constexpr FieldKind KIND = FieldKind::Double;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, double& v, ReadContext& ctx) { return detail::ReadDouble(n, v, ctx); }
    static YAML::Node Write(const double& v, WriteContext&) { return detail::WriteFloat(v); }
};

template <>
struct ValueTraits<std::string> : SimpleTraits<std::string> {
    static constexpr FieldKind KIND = FieldKind::String;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, std::string& v, ReadContext& ctx) { return detail::ReadString(n, v, ctx); }
    static YAML::Node Write(const std::string& v, WriteContext&) { return YAML::Node(v); }
};

// The names and values of an enum are not known from V alone, so the work goes to its descriptor.
template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_enum_v<V>>> : detail::DescribedTraits<V> {
    static constexpr FieldKind KIND = FieldKind::Enum;
};

template <>
struct ValueTraits<Vector2> : SimpleTraits<Vector2> {
    static constexpr FieldKind KIND = FieldKind::Vector2;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, Vector2& v, ReadContext& ctx) {
        float f[2];
        int got = 0;
        // The 0 means no second length is accepted. The vector is assigned only after all numbers
        // are read, so a failed read leaves it unchanged.
        if (!detail::ReadFloats(n, f, 2, 0, got, ctx, "a 2-vector [x, y]")) return false;
        v = Vector2(f[0], f[1]);
        return true;
    }
    static YAML::Node Write(const Vector2& v, WriteContext&) {
        float f[2] = {v.x, v.y};
        return detail::WriteFloats(f, 2);
    }
};

template <>
struct ValueTraits<Vector3> : SimpleTraits<Vector3> {
    static constexpr FieldKind KIND = FieldKind::Vector3;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, Vector3& v, ReadContext& ctx) {
        float f[3];
        int got = 0;
        if (!detail::ReadFloats(n, f, 3, 0, got, ctx, "a 3-vector [x, y, z]")) return false;
        v = Vector3(f[0], f[1], f[2]);
        return true;
    }
    static YAML::Node Write(const Vector3& v, WriteContext&) {
        float f[3] = {v.x, v.y, v.z};
        return detail::WriteFloats(f, 3);
    }
};

template <>
struct ValueTraits<Vector4> : SimpleTraits<Vector4> {
    static constexpr FieldKind KIND = FieldKind::Vector4;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, Vector4& v, ReadContext& ctx) {
        float f[4];
        int got = 0;
        if (!detail::ReadFloats(n, f, 4, 0, got, ctx, "a 4-vector [x, y, z, w]")) return false;
        v = Vector4(f[0], f[1], f[2], f[3]);
        return true;
    }
    static YAML::Node Write(const Vector4& v, WriteContext&) {
        float f[4] = {v.x, v.y, v.z, v.w};
        return detail::WriteFloats(f, 4);
    }
};

// Three numbers are Euler angles in degrees; four are the components x, y, z, w.
template <>
struct ValueTraits<Quaternion> : SimpleTraits<Quaternion> {
    static constexpr FieldKind KIND = FieldKind::Quaternion;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, Quaternion& v, ReadContext& ctx) {
        float f[4];
        int got = 0;
        // Both lengths are accepted, and `got` tells which was found. With three numbers f[3] is
        // never set, so it must not be used in that case.
        if (!detail::ReadFloats(n, f, 4, 3, got, ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]"))
            return false;
        if (got == 3) v = Quaternion::Euler(f[0], f[1], f[2]);
        else v = Quaternion(f[0], f[1], f[2], f[3]);
        return true;
    }
    static YAML::Node Write(const Quaternion& v, WriteContext&) {
        float f[4] = {v.x, v.y, v.z, v.w};
        // Always written as four components, so a rotation read from three angles does not go back
        // to the file as angles.
        return detail::WriteFloats(f, 4);
    }
};

// [r, g, b] or [r, g, b, a] in 0..1; alpha defaults to 1.
template <>
struct ValueTraits<Color> : SimpleTraits<Color> {
    static constexpr FieldKind KIND = FieldKind::Color;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, Color& v, ReadContext& ctx) {
        float f[4] = {0, 0, 0, 1};
        int got = 0;
        if (!detail::ReadFloats(n, f, 4, 3, got, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
        // With three numbers alpha is set to 1 here: [1, 0, 0] becomes opaque red, while [1, 0, 0,
        // 0.5] keeps its 0.5. Write always gives all four numbers.
        v = Color(f[0], f[1], f[2], got == 3 ? 1.0f : f[3]);
        return true;
    }
    static YAML::Node Write(const Color& v, WriteContext&) {
        float f[4] = {v.r, v.g, v.b, v.a};
        return detail::WriteFloats(f, 4);
    }
};

// [x, y, width, height].
template <>
struct ValueTraits<Rect> : SimpleTraits<Rect> {
    static constexpr FieldKind KIND = FieldKind::Rect;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, Rect& v, ReadContext& ctx) {
        float f[4];
        int got = 0;
        if (!detail::ReadFloats(n, f, 4, 0, got, ctx, "a rectangle [x, y, width, height]")) return false;
        v = Rect(f[0], f[1], f[2], f[3]);
        return true;
    }
    static YAML::Node Write(const Rect& v, WriteContext&) {
        float f[4] = {v.x, v.y, v.width, v.height};
        return detail::WriteFloats(f, 4);
    }
};

// [centre x, y, z, extents x, y, z].
template <>
struct ValueTraits<Bounds> : SimpleTraits<Bounds> {
    static constexpr FieldKind KIND = FieldKind::Bounds;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, Bounds& v, ReadContext& ctx) {
        float f[6];
        int got = 0;
        if (!detail::ReadFloats(n, f, 6, 0, got, ctx, "bounds [centre x, y, z, extents x, y, z]")) return false;
        // The first three numbers are the centre and the last three the extents, so [1, 2, 3, 4,
        // 5, 6] gives centre (1, 2, 3) and extents (4, 5, 6). Write must keep the same order.
        v.center = Vector3(f[0], f[1], f[2]);
        v.extents = Vector3(f[3], f[4], f[5]);
        return true;
    }
    static YAML::Node Write(const Bounds& v, WriteContext&) {
        float f[6] = {v.center.x, v.center.y, v.center.z, v.extents.x, v.extents.y, v.extents.z};
        return detail::WriteFloats(f, 6);
    }
};

// Element type and kind come from the list's descriptor, which handles elements without this
// header naming E again.
template <class E>
struct ValueTraits<std::vector<E>> : detail::DescribedTraits<std::vector<E>> {
    static constexpr FieldKind KIND = FieldKind::List;
};

// std::vector<bool> hands out proxies, not bool&: its elements are read one by one into a bool.
template <>
struct ValueTraits<std::vector<bool>> {
    static constexpr FieldKind KIND = FieldKind::List;
    static std::type_index ElementType() { return typeid(bool); }
    static FieldKind ElementKind() { return FieldKind::Bool; }
    static bool Read(const YAML::Node& n, std::vector<bool>& v, ReadContext& ctx) {
        // Comes before the clear, so when the context refuses the node the list keeps its old
        // contents.
        if (!ctx.Spend(n)) return false;
        v.clear();
        // A null node is a valid empty list. Any other node that is not a sequence fails, and by
        // then the list has already been emptied.
        if (n.IsNull()) return true;
        if (!n.IsSequence()) return ctx.Fail(n, "expected a list");
        bool ok = true;
        for (size_t i = 0; i < n.size(); ++i) {
            bool b = false;
            // Read stands on the left of && so that it still runs after an earlier failure and
            // later elements are checked too. A failed element keeps its place: if the second of
            // three fails, the list has three entries and the result is false.
            ok = ValueTraits<bool>::Read(n[i], b, ctx) && ok;
            v.push_back(b);
        }
        return ok;
    }
    static YAML::Node Write(const std::vector<bool>& v, WriteContext&) {
        YAML::Node out(YAML::NodeType::Sequence);
        for (bool b : v) out.push_back(b);
        return out;
    }
    static void Copy(std::vector<bool>& dst, const std::vector<bool>& src) { dst = src; }
    // Bools hold no references, but KIND is List, which counts as able to hold them, so TraitsKind
    // needs this function to exist.
    static void Remap(std::vector<bool>&, const RemapTable&) {}
};

template <class T>
struct ValueTraits<Ref<T>> : detail::DescribedTraits<Ref<T>> {
    // Chosen at compile time from the target type. Both results count as references in
    // MayHoldReferences.
    static constexpr FieldKind KIND = detail::IsSceneTarget<T>() ? FieldKind::ObjectRef : FieldKind::ResourceRef;
};

// Callback lists share one kind whatever their argument types; the descriptor is still looked up
// for the exact list type.
template <class... Args>
struct ValueTraits<BasicCallbackList<Args...>> : detail::DescribedTraits<BasicCallbackList<Args...>> {
    static constexpr FieldKind KIND = FieldKind::CallbackList;
};

}  // namespace engine
