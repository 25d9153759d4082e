#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/registry/FieldTraits.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

// Reads an object of any registered type derived from T, written like a component: "type:" and that type's
// fields. `what` names the kind in the errors ("unknown <what> type 'X'").
template <class T>
bool ReadSubtype(const YAML::Node& n, std::shared_ptr<T>& out, ReadContext& ctx, std::string_view what) {
    if (!ctx.Spend(n)) return false;
    out.reset();
    const std::string kind(what);
    if (!n.IsMap()) return ctx.Fail(n, "expected a " + kind + ": {type: <registered " + kind + " type>, fields...}");
    const YAML::Node typeNode = n["type"];
    if (!typeNode || !typeNode.IsScalar())
        return ctx.Fail(n, "a " + kind + " needs 'type: <registered " + kind + " type>'");
    auto& registry = TypeRegistry::Get();
    const TypeInfo* type = registry.TryFind(typeNode.Scalar());
    const TypeInfo* base = registry.Find(typeid(T));
    if (!type || !type->createObject || !base || !registry.IsA(type, base))
        return ctx.Fail(typeNode, "unknown " + kind + " type '" + typeNode.Scalar() + "'");
    std::unique_ptr<Object> made = type->createObject();
    auto* typed = dynamic_cast<T*>(made.get());
    if (!typed) return ctx.Fail(typeNode, "'" + typeNode.Scalar() + "' is not a " + kind);
    made.release();
    out.reset(typed);
    return registry.ReadFields(*type, static_cast<Object*>(typed), n, ctx, {"type"});
}

// Writes such an object back: "type:" and its registered fields (nothing for none).
inline YAML::Node WriteSubtype(const Object* object, WriteContext& ctx) {
    if (!object) return YAML::Node();
    auto& registry = TypeRegistry::Get();
    const TypeInfo* type = registry.TypeOf(object);
    if (!type) return YAML::Node();
    YAML::Node out(YAML::NodeType::Map);
    out["type"] = type->name;
    registry.WriteFields(*type, object, out, ctx);
    return out;
}

// A field holding an object of any registered type derived from T. Sequences use it for their tracks, clip
// assets and template behaviours.
template <class T>
struct SubtypeSlot {
    std::shared_ptr<T> object;
    T* Get() const { return object.get(); }
};

template <class T>
struct ValueTraits<SubtypeSlot<T>> {
    static FieldKind Kind() {
        static const FieldKind kind = RegisterFieldKind(std::string("Subtype of ") + typeid(T).name());
        return kind;
    }
    static std::type_index ElementType() { return typeid(T); }
    static FieldKind ElementKind() { return Kind(); }
    static bool Read(const YAML::Node& n, SubtypeSlot<T>& v, ReadContext& ctx) {
        const TypeInfo* base = TypeRegistry::Get().Find(typeid(T));
        return ReadSubtype(n, v.object, ctx, base ? std::string_view(base->name) : std::string_view("object"));
    }
    static YAML::Node Write(const SubtypeSlot<T>& v, WriteContext& ctx) { return WriteSubtype(v.object.get(), ctx); }
    // Copies share the object: a copied director plays the same sequence.
    static void Copy(SubtypeSlot<T>& dst, const SubtypeSlot<T>& src) { dst = src; }
    static void Remap(SubtypeSlot<T>&, const RemapTable&) {}
};

}  // namespace engine
