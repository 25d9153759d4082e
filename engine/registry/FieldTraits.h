#pragma once
// How each field type reads from and writes to scene data, copies and remaps references. Included by
// TypeRegistry.h; a field's C++ type picks its traits at registration.

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <string>
#include <type_traits>
#include <typeindex>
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
#include "engine/registry/YamlIo.h"

namespace engine {

using RemapTable = std::unordered_map<const Object*, Object*>;

namespace detail {

bool ReadBool(const YAML::Node& node, bool& out, ReadContext& ctx);
bool ReadInt(const YAML::Node& node, long long& out, long long lo, long long hi, ReadContext& ctx);
bool ReadDouble(const YAML::Node& node, double& out, ReadContext& ctx);
bool ReadFloat(const YAML::Node& node, float& out, ReadContext& ctx);
bool ReadString(const YAML::Node& node, std::string& out, ReadContext& ctx);
// A sequence of exactly `count` numbers (or `altCount` when not 0).
bool ReadFloats(const YAML::Node& node, float* out, int count, int altCount, int& got, ReadContext& ctx,
                const char* what);
YAML::Node WriteFloats(const float* values, int count);
YAML::Node WriteFloat(double value);

bool ReadEnum(std::type_index type, const YAML::Node& node, int& out, ReadContext& ctx);
YAML::Node WriteEnum(std::type_index type, int value);

bool ReadRecord(std::type_index type, void* self, const YAML::Node& node, ReadContext& ctx);
YAML::Node WriteRecord(std::type_index type, const void* self, WriteContext& ctx);
void RemapRecord(std::type_index type, void* self, const RemapTable& map);

// How a reference field of one target type finds its value.
struct RefSpec {
    const std::type_info* target = nullptr;
    Object* (*fromGameObject)(GameObject*) = nullptr;  // null: scene objects cannot be it
    Object* (*fromResource)(const std::string& path) = nullptr;
    bool (*accepts)(Object*) = nullptr;
};
// `assign` may run later (references by id are resolved once the whole file is read).
bool ReadReference(const YAML::Node& node, ReadContext& ctx, const RefSpec& spec,
                   std::function<void(Object*)> assign);
YAML::Node WriteReference(const Object* target, WriteContext& ctx);
Object* LoadResourceForField(const std::string& path, const std::type_info* want);

bool ReadCallbacks(const YAML::Node& node, std::vector<CallbackEntry>& out, ReadContext& ctx);
YAML::Node WriteCallbacks(const std::vector<CallbackEntry>& entries, WriteContext& ctx);
void RemapCallbacks(std::vector<CallbackEntry>& entries, const RemapTable& map);

template <class T>
void RemapRef(Ref<T>& ref, const RemapTable& map) {
    T* current = ref.Get();
    if (!current) return;
    auto it = map.find(static_cast<const Object*>(current));
    if (it != map.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
}

}  // namespace detail

namespace detail {
// The kind a traits type gives: its KIND constant, or Kind() for kinds added at run time (RegisterFieldKind).
template <class Traits>
FieldKind KindOf() {
    if constexpr (requires { Traits::Kind(); }) return Traits::Kind();
    else return Traits::KIND;
}
// Whether a value of these traits can refer to objects (kinds added at run time are assumed to).
template <class Traits>
constexpr bool MayHoldReferences() {
    if constexpr (requires { Traits::KIND; }) {
        constexpr FieldKind kind = Traits::KIND;
        return kind == FieldKind::ObjectRef || kind == FieldKind::ResourceRef || kind == FieldKind::List ||
               kind == FieldKind::Record || kind == FieldKind::CallbackList;
    } else {
        return true;
    }
}
}  // namespace detail

// The fallback: a registered record type (a struct used as a nested field or list element).
template <class V, class = void>
struct ValueTraits {
    static_assert(std::is_class_v<V> && !std::is_base_of_v<Object, V>,
                  "fields of engine object type must be references (Ref<T>)");
    static constexpr FieldKind KIND = FieldKind::Record;
    static std::type_index ElementType() { return typeid(V); }
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& node, V& v, ReadContext& ctx) { return detail::ReadRecord(typeid(V), &v, node, ctx); }
    static YAML::Node Write(const V& v, WriteContext& ctx) { return detail::WriteRecord(typeid(V), &v, ctx); }
    static void Copy(V& dst, const V& src) { dst = src; }
    static void Remap(V& v, const RemapTable& map) { detail::RemapRecord(typeid(V), &v, map); }
};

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

template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> : SimpleTraits<V> {
    static constexpr FieldKind KIND = FieldKind::Int;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, V& v, ReadContext& ctx) {
        long long x = 0;
        if (!detail::ReadInt(n, x, static_cast<long long>(std::numeric_limits<V>::min()),
                             static_cast<long long>(std::numeric_limits<V>::max() > LLONG_MAX
                                                        ? LLONG_MAX
                                                        : std::numeric_limits<V>::max()),
                             ctx))
            return false;
        v = static_cast<V>(x);
        return true;
    }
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

template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_enum_v<V>>> : SimpleTraits<V> {
    static constexpr FieldKind KIND = FieldKind::Enum;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, V& v, ReadContext& ctx) {
        int x = 0;
        if (!detail::ReadEnum(typeid(V), n, x, ctx)) return false;
        v = static_cast<V>(x);
        return true;
    }
    static YAML::Node Write(const V& v, WriteContext&) { return detail::WriteEnum(typeid(V), static_cast<int>(v)); }
};

template <>
struct ValueTraits<Vector2> : SimpleTraits<Vector2> {
    static constexpr FieldKind KIND = FieldKind::Vector2;
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, Vector2& v, ReadContext& ctx) {
        float f[2];
        int got = 0;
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
        if (!detail::ReadFloats(n, f, 4, 3, got, ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]"))
            return false;
        if (got == 3)
            v = Quaternion::Euler(f[0], f[1], f[2]);
        else
            v = Quaternion(f[0], f[1], f[2], f[3]);
        return true;
    }
    static YAML::Node Write(const Quaternion& v, WriteContext&) {
        float f[4] = {v.x, v.y, v.z, v.w};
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
        v.center = Vector3(f[0], f[1], f[2]);
        v.extents = Vector3(f[3], f[4], f[5]);
        return true;
    }
    static YAML::Node Write(const Bounds& v, WriteContext&) {
        float f[6] = {v.center.x, v.center.y, v.center.z, v.extents.x, v.extents.y, v.extents.z};
        return detail::WriteFloats(f, 6);
    }
};

template <class E>
struct ValueTraits<std::vector<E>> {
    static constexpr FieldKind KIND = FieldKind::List;
    static std::type_index ElementType() { return typeid(E); }
    static FieldKind ElementKind() { return detail::KindOf<ValueTraits<E>>(); }
    static bool Read(const YAML::Node& n, std::vector<E>& v, ReadContext& ctx) {
        if (!ctx.Spend(n)) return false;
        if (n.IsNull()) {
            v.clear();
            return true;
        }
        if (!n.IsSequence()) return ctx.Fail(n, "expected a list");
        // Sized first and read in place: references resolved later point into these elements.
        v.clear();
        v.resize(n.size());
        bool ok = true;
        ++ctx.depth;
        for (size_t i = 0; i < n.size(); ++i) ok = ValueTraits<E>::Read(n[i], v[i], ctx) && ok;
        --ctx.depth;
        return ok;
    }
    static YAML::Node Write(const std::vector<E>& v, WriteContext& ctx) {
        YAML::Node out(YAML::NodeType::Sequence);
        for (const E& e : v) out.push_back(ValueTraits<E>::Write(e, ctx));
        return out;
    }
    static void Copy(std::vector<E>& dst, const std::vector<E>& src) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) ValueTraits<E>::Copy(dst[i], src[i]);
    }
    static void Remap(std::vector<E>& v, const RemapTable& map) {
        for (E& e : v) ValueTraits<E>::Remap(e, map);
    }
};

// std::vector<bool> hands out proxies, not bool&: its elements are read one by one into a bool.
template <>
struct ValueTraits<std::vector<bool>> {
    static constexpr FieldKind KIND = FieldKind::List;
    static std::type_index ElementType() { return typeid(bool); }
    static FieldKind ElementKind() { return FieldKind::Bool; }
    static bool Read(const YAML::Node& n, std::vector<bool>& v, ReadContext& ctx) {
        if (!ctx.Spend(n)) return false;
        v.clear();
        if (n.IsNull()) return true;
        if (!n.IsSequence()) return ctx.Fail(n, "expected a list");
        bool ok = true;
        for (size_t i = 0; i < n.size(); ++i) {
            bool b = false;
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
    static void Remap(std::vector<bool>&, const RemapTable&) {}
};

template <class T>
struct ValueTraits<Ref<T>> {
    static constexpr FieldKind KIND = (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject> ||
                                       std::is_same_v<T, Object>)
                                          ? FieldKind::ObjectRef
                                          : FieldKind::ResourceRef;
    static std::type_index ElementType() { return typeid(T); }
    static FieldKind ElementKind() { return KIND; }

    static Object* FromGameObject(GameObject* go) {
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            return go;
        } else if constexpr (std::is_base_of_v<Component, T>) {
            return go->template GetComponent<T>();
        } else {
            return nullptr;
        }
    }
    static Object* FromResource(const std::string& path) {
        if constexpr (std::is_base_of_v<Component, T>) {
            auto* go = dynamic_cast<GameObject*>(detail::LoadResourceForField(path, &typeid(GameObject)));
            return go ? go->template GetComponent<T>() : nullptr;
        } else {
            return detail::LoadResourceForField(path, &typeid(T));
        }
    }
    static bool Accepts(Object* o) { return dynamic_cast<T*>(o) != nullptr; }

    static bool Read(const YAML::Node& n, Ref<T>& v, ReadContext& ctx) {
        static const detail::RefSpec spec{
            &typeid(T),
            (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject> || std::is_same_v<T, Object>)
                ? &FromGameObject
                : nullptr,
            &FromResource, &Accepts};
        v.Reset();
        Ref<T>* slot = &v;
        return detail::ReadReference(n, ctx, spec, [slot](Object* o) { *slot = Ref<T>(dynamic_cast<T*>(o)); });
    }
    static YAML::Node Write(const Ref<T>& v, WriteContext& ctx) { return detail::WriteReference(v.Get(), ctx); }
    static void Copy(Ref<T>& dst, const Ref<T>& src) { dst = src; }
    static void Remap(Ref<T>& v, const RemapTable& map) { detail::RemapRef(v, map); }
};

template <>
struct ValueTraits<CallbackList> {
    static constexpr FieldKind KIND = FieldKind::CallbackList;
    static std::type_index ElementType() { return typeid(CallbackEntry); }
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, CallbackList& v, ReadContext& ctx) {
        return detail::ReadCallbacks(n, v.Persistent(), ctx);
    }
    static YAML::Node Write(const CallbackList& v, WriteContext& ctx) {
        return detail::WriteCallbacks(v.Persistent(), ctx);
    }
    static void Copy(CallbackList& dst, const CallbackList& src) { dst = src; }
    static void Remap(CallbackList& v, const RemapTable& map) { detail::RemapCallbacks(v.Persistent(), map); }
};

template <class A>
struct ValueTraits<CallbackList1<A>> {
    static constexpr FieldKind KIND = FieldKind::CallbackList;
    static std::type_index ElementType() { return typeid(A); }
    static FieldKind ElementKind() { return KIND; }
    static bool Read(const YAML::Node& n, CallbackList1<A>& v, ReadContext& ctx) {
        return detail::ReadCallbacks(n, v.Persistent(), ctx);
    }
    static YAML::Node Write(const CallbackList1<A>& v, WriteContext& ctx) {
        return detail::WriteCallbacks(v.Persistent(), ctx);
    }
    static void Copy(CallbackList1<A>& dst, const CallbackList1<A>& src) { dst = src; }
    static void Remap(CallbackList1<A>& v, const RemapTable& map) { detail::RemapCallbacks(v.Persistent(), map); }
};

}  // namespace engine
