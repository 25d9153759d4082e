/*
 * Lets a field hold a polymorphic object, stored as a YAML map whose "type" key picks the concrete
 * class. Read looks that name up in the type registry, creates the object and has the registry
 * fill it from the same map; Write starts from the object's registered type and produces such a
 * map. The slot shares ownership, so copied slots point at one instance.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/registry/FieldTraits.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

// A field holding an object of any registered type derived from T, written like a component: "type:" and that
// type's fields. Sequences use it for their tracks, clip assets and template behaviours.
template <class T>
struct SubtypeSlot {
    std::shared_ptr<T> object;
    T* Get() const { return object.get(); }
};

template <class T>
struct ValueTraits<SubtypeSlot<T>> {
    static FieldKind Kind() {
        // The static runs the registration once per T, on first use; later calls return the same
        // kind.
        static const FieldKind kind = RegisterFieldKind(std::string("Subtype of ") + typeid(T).name());
        return kind;
    }
    static std::type_index ElementType() { return typeid(T); }
    static FieldKind ElementKind() { return Kind(); }
    static bool Read(const YAML::Node& n, SubtypeSlot<T>& v, ReadContext& ctx) {
        if (!ctx.Spend(n)) return false;
        // Emptied before the checks below, so a node they reject leaves a null slot, not the
        // previous object.
        v.object.reset();
        if (!n.IsMap()) return ctx.Fail(n, "expected {type: <registered type>, fields...}");
        const YAML::Node typeNode = n["type"];
        if (!typeNode || !typeNode.IsScalar()) return ctx.Fail(n, "expected 'type: <registered type>'");
        auto& registry = TypeRegistry::Get();
        const TypeInfo* type = registry.TryFind(typeNode.Scalar());
        const TypeInfo* base = registry.Find(typeid(T));
        if (!type || !type->createObject || !base || !registry.IsA(type, base))
            return ctx.Fail(typeNode, "'" + typeNode.Scalar() + "' is not a registered " + base->name + " type");
        std::unique_ptr<Object> made = type->createObject();
        auto* typed = dynamic_cast<T*>(made.get());
        if (!typed) return ctx.Fail(typeNode, "'" + typeNode.Scalar() + "' is not a " + base->name);
        // Ownership moves only after the cast has succeeded; on the failure above, `made` still
        // deletes the object.
        made.release();
        v.object.reset(typed);
        // The object is already in the slot here, so a failed field read returns false with the
        // new object still held.
        return registry.ReadFields(*type, static_cast<Object*>(typed), n, ctx, {"type"});
    }
    static YAML::Node Write(const SubtypeSlot<T>& v, WriteContext& ctx) {
        if (!v.object) return YAML::Node();
        auto& registry = TypeRegistry::Get();
        const TypeInfo* type = registry.TypeOf(v.object.get());
        if (!type) return YAML::Node();
        YAML::Node out(YAML::NodeType::Map);
        out["type"] = type->name;
        registry.WriteFields(*type, static_cast<const Object*>(v.object.get()), out, ctx);
        return out;
    }
    // Copies share the object: a copied director plays the same sequence.
    static void Copy(SubtypeSlot<T>& dst, const SubtypeSlot<T>& src) { dst = src; }
    static void Remap(SubtypeSlot<T>&, const RemapTable&) {}
};

}  // namespace engine
