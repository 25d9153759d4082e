/*
 * Turns the names in a curve binding into one float that can be read and written. Resolve walks
 * the path from the root to an object, picks that object, its transform or one of its components
 * by type name, and fills an AnimatedProperty with a transform channel, the active flag, a direct
 * float pointer or a getter and setter pair. Custom resolvers sit in one process-wide table keyed
 * by type name and are asked before registered fields, so they can take over a field's name. Get
 * and Set then work without name lookups, but check first that the owner still exists.
 */
#include "engine/animation/AnimationBindings.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

namespace {

// Being a function-local static, the table is built on first use, so a resolver can be added even
// while other static objects are still being initialised.
std::unordered_map<std::string, std::vector<AnimationBindings::Resolver>>& Resolvers() {
    static std::unordered_map<std::string, std::vector<AnimationBindings::Resolver>> resolvers;
    return resolvers;
}

// "localPosition.y" -> ("localPosition", 1); components named by letter.
bool SplitChannel(std::string_view property, std::string_view& name, int& channel, const char* letters) {
    size_t dot = property.rfind('.');
    // A name without a dot still succeeds, with channel -1 meaning that no part was named; callers
    // decide whether that is acceptable.
    if (dot == std::string_view::npos) {
        name = property;
        channel = -1;
        return true;
    }
    name = property.substr(0, dot);
    std::string_view part = property.substr(dot + 1);
    // The part must be exactly one letter, so "color.rg" and a trailing dot both fail. By then
    // name has been overwritten, but channel has not.
    if (part.size() != 1) return false;
    for (int i = 0; letters[i]; ++i)
        if (letters[i] == part[0]) {
            channel = i;
            return true;
        }
    return false;
}

bool ResolveTransform(Transform* t, std::string_view property, AnimatedProperty& out) {
    std::string_view name;
    int channel = -1;
    // A transform property must name a part, so plain "localPosition" is refused here. Since "w"
    // maps to channel 3, the channel < 3 tests below turn away "localPosition.w" while
    // "localRotation.w" passes.
    if (!SplitChannel(property, name, channel, "xyzw") || channel < 0) return false;
    using K = AnimatedProperty::Kind;
    if (name == "localPosition" && channel < 3) out.kind = K::LocalPosition;
    else if (name == "localEulerAngles" && channel < 3) out.kind = K::LocalEulerAngles;
    else if (name == "localRotation") out.kind = K::LocalRotation;
    else if (name == "localScale" && channel < 3) out.kind = K::LocalScale;
    else return false;
    out.channel = channel;
    out.owner = t;
    return true;
}

// A value behind a getter and a setter: read whole, one part changed, written whole through the setter, so the
// setter's behaviour runs.
template <class V>
void PartAccessor(const FieldInfo& field, void* self, int channel, AnimatedProperty& out) {
    // The closures keep the address of the FieldInfo and the raw self pointer, so both must
    // outlive them. AnimatedProperty tests its owner before calling either closure.
    const FieldInfo* f = &field;
    out.kind = AnimatedProperty::Kind::Accessor;
    out.get = [f, self, channel] {
        V v{};
        f->TryGet(self, v);
        // Indexing this way relies on V being consecutive floats in channel order, so that channel
        // 2 of a Vector3 is its third float.
        return reinterpret_cast<const float*>(&v)[channel];
    };
    out.set = [f, self, channel](float x) {
        V v{};
        // The current value is read first so the other parts survive: with (1, 2, 3), channel 1
        // and x = 9, the setter receives (1, 9, 3).
        f->TryGet(self, v);
        reinterpret_cast<float*>(&v)[channel] = x;
        f->TrySet(self, v);
    };
}

// Handles fields that have no address, choosing by the C++ value type. A negative channel asks for
// a whole scalar, and any other channel asks for one part of a vector, quaternion or colour.
bool ResolveProperty(const FieldInfo& field, void* self, int channel, AnimatedProperty& out) {
    const FieldInfo* f = &field;
    using K = AnimatedProperty::Kind;
    const std::type_index type = field.valueType;
    if (channel < 0) {
        out.kind = K::Accessor;
        if (type == typeid(float)) {
            out.get = [f, self] {
                float v = 0;
                f->TryGet(self, v);
                return v;
            };
            out.set = [f, self](float v) { f->TrySet(self, v); };
        } else if (type == typeid(int)) {
            out.get = [f, self] {
                int v = 0;
                f->TryGet(self, v);
                return static_cast<float>(v);
            };
            // Rounding to nearest makes a curve running from 2 to 3 switch at 2.5; a plain cast
            // would hold 2 until the curve reached 3.
            out.set = [f, self](float v) { f->TrySet(self, static_cast<int>(std::lround(v))); };
        } else if (type == typeid(bool)) {
            out.get = [f, self] {
                bool v = false;
                f->TryGet(self, v);
                return v ? 1.0f : 0.0f;
            };
            out.set = [f, self](float v) { f->TrySet(self, v > 0.5f); };
        } else if (type == typeid(double)) {
            out.get = [f, self] {
                double v = 0;
                f->TryGet(self, v);
                return static_cast<float>(v);
            };
            out.set = [f, self](float v) { f->TrySet(self, static_cast<double>(v)); };
        } else {
            // The kind was set to Accessor before the type was known, so it is put back for a type
            // that has no float form.
            out.kind = K::None;
            return false;
        }
        return true;
    }
    // SplitChannel yields at most 3, so only the two- and three-part types need a range test. A
    // scalar field with a part name falls through to false.
    if (type == typeid(Vector2) && channel < 2) PartAccessor<Vector2>(field, self, channel, out);
    else if (type == typeid(Vector3) && channel < 3) PartAccessor<Vector3>(field, self, channel, out);
    else if (type == typeid(Vector4)) PartAccessor<Vector4>(field, self, channel, out);
    else if (type == typeid(Quaternion)) PartAccessor<Quaternion>(field, self, channel, out);
    else if (type == typeid(Color)) PartAccessor<Color>(field, self, channel, out);
    else return false;
    return true;
}

bool ResolveField(Component* c, std::string_view property, AnimatedProperty& out) {
    auto& registry = TypeRegistry::Get();
    const TypeInfo* type = registry.TypeOf(c);
    if (!type) return false;
    std::string_view name;
    int channel = -1;
    bool colour = false;
    // The full name is tried before it is split, so a field registered with a dot in its name is
    // found as it stands, and channel stays -1 for it.
    const FieldInfo* field = type->FindField(property);
    if (!field) {
        // Both letter sets map to 0..3, so "tint.y" and "tint.g" each give channel 1. The test on
        // the last letter further down is what keeps colour and vector spellings apart.
        if (!SplitChannel(property, name, channel, "xyzw") && !SplitChannel(property, name, channel, "rgba"))
            return false;
        // Without a dot, name equals the property that was just looked up in vain, so there is
        // nothing more to try.
        if (channel < 0) return false;
        field = type->FindField(name);
        if (!field) return false;
        colour = field->kind == FieldKind::Color;
        // Colours take r, g, b, a; vectors x, y, z, w.
        std::string_view part = property.substr(property.size() - 1);
        if (colour != (std::string_view("rgba").find(part) != std::string_view::npos)) return false;
    }
    // The field's address function and accessors work on the pointer that its owning type gives
    // for this component, not on c directly.
    void* self = field->owner->Self(c);
    if (!self) return false;
    out.owner = c;
    // Without an address the value can only be reached through the field's TryGet and TrySet.
    if (!field->address) return ResolveProperty(*field, self, channel, out);
    void* at = field->address(self);
    using K = AnimatedProperty::Kind;
    // Indexed by the distance from FieldKind::Vector2, so those five enum values must stay
    // consecutive and in this order. Vector3 gives index 1 and size 3, which rejects channel 3.
    const int sizes[] = {2, 3, 4, 4, 4};  // Vector2, Vector3, Vector4, Quaternion, Color
    switch (field->kind) {
        case FieldKind::Float:
            if (channel >= 0) return false;
            out.kind = K::Field;
            out.field = static_cast<float*>(at);
            return true;
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Vector4:
        case FieldKind::Quaternion:
        case FieldKind::Color: {
            int size = sizes[static_cast<int>(field->kind) - static_cast<int>(FieldKind::Vector2)];
            if (channel < 0 || channel >= size) return false;
            out.kind = K::Field;
            // Points straight at one float inside the component, which again needs the parts to
            // lie next to each other. The pointer is usable only while the owner lives.
            out.field = static_cast<float*>(at) + channel;
            return true;
        }
        case FieldKind::Int:
            // A field may be of kind Int while its value type is something else; it is refused
            // because the lambdas below read and write through an int pointer.
            if (channel >= 0 || field->valueType != typeid(int)) return false;
            out.kind = K::Accessor;
            out.get = [p = static_cast<int*>(at)] { return static_cast<float>(*p); };
            out.set = [p = static_cast<int*>(at)](float v) { *p = static_cast<int>(std::lround(v)); };
            return true;
        case FieldKind::Double:
            if (channel >= 0) return false;
            out.kind = K::Accessor;
            out.get = [p = static_cast<double*>(at)] { return static_cast<float>(*p); };
            out.set = [p = static_cast<double*>(at)](float v) { *p = v; };
            return true;
        case FieldKind::Bool:
            if (channel >= 0) return false;
            out.kind = K::Accessor;
            out.get = [p = static_cast<bool*>(at)] { return *p ? 1.0f : 0.0f; };
            out.set = [p = static_cast<bool*>(at)](float v) { *p = v > 0.5f; };
            return true;
        default: return false;
    }
}

}  // namespace

// The owner is checked before anything else because field and the closures may hold raw pointers
// into it. The casts depend on kind and owner having been set as a matching pair, as Resolve does.
float AnimatedProperty::Get() const {
    Object* o = owner.Get();
    if (!o) return 0.0f;
    switch (kind) {
        case Kind::LocalPosition: return static_cast<Transform*>(o)->LocalPosition()[channel];
        case Kind::LocalEulerAngles: return static_cast<Transform*>(o)->LocalEulerAngles()[channel];
        case Kind::LocalRotation: {
            Quaternion q = static_cast<Transform*>(o)->LocalRotation();
            const float parts[] = {q.x, q.y, q.z, q.w};
            return parts[channel];
        }
        case Kind::LocalScale: return static_cast<Transform*>(o)->LocalScale()[channel];
        case Kind::Active: return static_cast<GameObject*>(o)->ActiveSelf() ? 1.0f : 0.0f;
        case Kind::Field: return *field;
        // Calling an empty std::function throws, so a property without a getter reads as 0.
        case Kind::Accessor: return get ? get() : 0.0f;
        default: return 0.0f;
    }
}

void AnimatedProperty::Set(float value) const {
    Object* o = owner.Get();
    if (!o) return;
    switch (kind) {
        case Kind::Active: {
            auto* go = static_cast<GameObject*>(o);
            bool on = value > 0.5f;
            // SetActive is called only on a real change, so a curve that stays at 1 does not
            // repeat the call at every sample.
            if (go->ActiveSelf() != on) go->SetActive(on);
            break;
        }
        case Kind::Field: *field = value; break;
        case Kind::Accessor:
            if (set) set(value);
            break;
        default: break;  // transforms are written whole by the pose
    }
}

// Resolvers under one name are asked in the order they were added, and the first that accepts
// wins.
void AnimationBindings::AddResolver(std::string_view typeName, Resolver resolver) {
    Resolvers()[std::string(typeName)].push_back(std::move(resolver));
}

// Drops every resolver under the name, whoever added it. Properties resolved earlier keep their
// own closures.
void AnimationBindings::RemoveResolvers(std::string_view typeName) { Resolvers().erase(std::string(typeName)); }

// Leading slashes are ignored, so "/Arm/Hand" is searched as "Arm/Hand" and "/" alone means the
// root.
GameObject* AnimationBindings::FindTarget(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return root;
    Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

bool AnimationBindings::Resolve(GameObject* root, std::string_view path, std::string_view typeName,
                                std::string_view property, AnimatedProperty& out) {
    // Clearing first means that each early return below leaves kind None, even when the caller
    // passes in a property used before.
    out = AnimatedProperty{};
    GameObject* target = FindTarget(root, path);
    if (!target) return false;
    if (typeName == "GameObject") {
        if (property != "active") return false;
        out.kind = AnimatedProperty::Kind::Active;
        out.owner = target;
        return true;
    }
    if (typeName == "Transform") return ResolveTransform(target->GetTransform(), property, out);
    Component* component = target->GetComponent(typeName);
    if (!component) return false;
    // Resolvers of the component's own type first, then of its bases.
    auto& registry = TypeRegistry::Get();
    // Going from the most derived type towards its bases lets a resolver for a derived type
    // override one for its base.
    for (const TypeInfo* t = registry.TypeOf(component); t; t = t->Base()) {
        auto it = Resolvers().find(t->name);
        if (it == Resolvers().end()) continue;
        for (auto& resolver : it->second) {
            // Each resolver gets a fresh candidate, so whatever a refusing one has filled in
            // cannot reach the next one or the caller.
            AnimatedProperty candidate;
            if (resolver(component, property, candidate) && candidate.kind != AnimatedProperty::Kind::None) {
                // A resolver may leave the owner unset; without this the property would never
                // count as alive, and Get would return 0.
                if (!candidate.owner) candidate.owner = component;
                out = std::move(candidate);
                return true;
            }
        }
    }
    if (ResolveField(component, property, out)) return true;
    // ResolveField can set the owner before it fails, so the result is cleared again.
    out = AnimatedProperty{};
    return false;
}

}  // namespace engine
