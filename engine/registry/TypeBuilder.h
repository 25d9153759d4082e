#pragma once
// The type registry, its entries and the builder that registers a type: what a class's registration needs. It
// does not bring in the YAML library; engine/registry/TypeRegistry.h adds the reading and writing of values.

#include <any>
#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/registry/EnumNames.h"
#include "engine/registry/FieldKind.h"
#include "engine/registry/MethodArgument.h"
#include "engine/registry/ValueKind.h"

namespace YAML {
class Node;
}

namespace engine {

struct ReadContext;
struct WriteContext;

class GameObject;
class TypeInfo;

std::string_view FieldKindName(FieldKind kind);

enum class TypeCategory { Record = 0, Component = 1, Asset = 2, GameObject = 3, Object = 4, Enum = 5, Primitive = 6 };

// The built-in value kinds data may name (build metadata, value stores); None for every other type.
enum class PrimitiveKind {
    None = 0,
    Bool = 1,
    Char = 2,
    String = 3,
    Int8 = 4,
    UInt8 = 5,
    Int16 = 6,
    UInt16 = 7,
    Int32 = 8,
    UInt32 = 9,
    Int64 = 10,
    UInt64 = 11,
    Float32 = 12,
    Float64 = 13,
};

// A marker attached to a registered method, found by kind ("InvokableMethod") and name.
struct MethodAttribute {
    std::string kind;
    std::string name;
    std::string description;
};

// A conversion operator a type declares: from `from` to `to`.
struct ConversionInfo {
    std::type_index from = typeid(void);
    std::type_index to = typeid(void);
    bool isImplicit = true;
};

// A registered method's call: the method (a member function, or a function for a static one), kept as bytes, and
// the one function per owner and signature that calls it.
class MethodCall {
public:
    MethodCall() = default;
    template <class F>
    MethodCall(F target, bool (*call)(const MethodCall& c, Object* self, const MethodArgument* arg)) : call_(call) {
        static_assert(sizeof(F) <= sizeof(target_));
        std::memcpy(target_, &target, sizeof(F));
    }

    // Runs the method on `self` (already of the owner type); false when the argument does not fit.
    bool operator()(Object* self, const MethodArgument* arg) const { return call_(*this, self, arg); }
    explicit operator bool() const { return call_ != nullptr; }

    template <class F>
    F Target() const {
        F target;
        std::memcpy(&target, target_, sizeof(F));
        return target;
    }

private:
    bool (*call_)(const MethodCall& c, Object* self, const MethodArgument* arg) = nullptr;
    unsigned char target_[4 * sizeof(void*)] = {};
};

struct MethodInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    std::type_index argType = typeid(void);
    MethodCall invoke;
    const TypeInfo* owner = nullptr;
    // A static method ignores `self` (it may be null).
    bool isStatic = false;
    std::vector<MethodAttribute> attributes;

    // The first attribute of that kind, or null.
    const MethodAttribute* FindAttribute(std::string_view kind) const;
};

struct EnumValue {
    std::string name;
    int value = 0;
};

// Where a field's member lives in its owner: the member pointer, kept as bytes, and the one function per owner and
// value type that applies it to an instance.
class FieldAddress {
public:
    FieldAddress() = default;
    template <class T, class V, class C>
    static FieldAddress Of(V C::*member) {
        static_assert(sizeof(member) <= sizeof(member_));
        FieldAddress a;
        a.at_ = [](void* self, const unsigned char* bytes) -> void* {
            V C::*m;
            std::memcpy(&m, bytes, sizeof m);
            return &(static_cast<T*>(self)->*m);
        };
        std::memcpy(a.member_, &member, sizeof member);
        return a;
    }

    // The member inside `self` (an instance of the owner type).
    void* operator()(void* self) const { return at_(self, member_); }
    explicit operator bool() const { return at_ != nullptr; }
    friend bool operator==(const FieldAddress& a, std::nullptr_t) { return a.at_ == nullptr; }

private:
    void* (*at_)(void* self, const unsigned char* member) = nullptr;
    unsigned char member_[2 * sizeof(void*)] = {};
};

// A property's getter and setter, kept as bytes, and the functions per owner and value type that call them.
struct PropertyAccess {
    void (*get)(const PropertyAccess& p, const void* self, void* out) = nullptr;
    void (*set)(const PropertyAccess& p, void* self, const void* in) = nullptr;
    // Sets `dst`'s value to `src`'s.
    void (*copy)(const PropertyAccess& p, void* dst, const void* src) = nullptr;
    // The value, held apart from its owner.
    std::shared_ptr<void> (*fetch)(const PropertyAccess& p, const void* self) = nullptr;
    unsigned char getter[4 * sizeof(void*)] = {};
    unsigned char setter[4 * sizeof(void*)] = {};

    template <class T, class V, class G, class S>
    static PropertyAccess Of(G getterMethod, S setterMethod) {
        static_assert(sizeof(G) <= sizeof(getter) && sizeof(S) <= sizeof(setter));
        PropertyAccess p;
        std::memcpy(p.getter, &getterMethod, sizeof(G));
        std::memcpy(p.setter, &setterMethod, sizeof(S));
        p.get = [](const PropertyAccess& a, const void* self, void* out) {
            *static_cast<V*>(out) = Get<T, G>(a, self);
        };
        p.set = [](const PropertyAccess& a, void* self, const void* in) {
            Set<T, S>(a, self, *static_cast<const V*>(in));
        };
        p.copy = [](const PropertyAccess& a, void* dst, const void* src) { Set<T, S>(a, dst, Get<T, G>(a, src)); };
        p.fetch = [](const PropertyAccess& a, const void* self) -> std::shared_ptr<void> {
            return std::make_shared<V>(Get<T, G>(a, self));
        };
        return p;
    }

private:
    template <class T, class G>
    static decltype(auto) Get(const PropertyAccess& a, const void* self) {
        G getter;
        std::memcpy(&getter, a.getter, sizeof getter);
        return (static_cast<const T*>(self)->*getter)();
    }
    template <class T, class S, class V>
    static void Set(const PropertyAccess& a, void* self, const V& value) {
        S setter;
        std::memcpy(&setter, a.setter, sizeof setter);
        (static_cast<T*>(self)->*setter)(value);
    }
};

// A registered field or property: a row of data. `self` points at an instance of the owner type (see
// TypeInfo::Self).
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::type_index valueType = typeid(void);
    // List: the element's type; record, enum and references: that type.
    std::type_index elementType = typeid(void);
    FieldKind elementKind = FieldKind::Int;
    const TypeInfo* owner = nullptr;
    // How values of the field's type are read, written, copied and remapped (shared by every field of the type).
    const ValueKind* value = nullptr;
    // The member itself inside `self`, of type `valueType`; for typed access by name. Null for a property.
    FieldAddress address;
    // A property is a value behind a getter and a setter (TypeBuilder::Property): read, written, copied and
    // reached by name like a field, but every change goes through the setter.
    bool isProperty = false;
    PropertyAccess property;

    void Copy(void* dst, const void* src) const;
    void Remap(void* self, const RemapTable& map) const;
    bool Read(void* self, const YAML::Node& node, ReadContext& ctx) const;
    YAML::Node Write(const void* self, WriteContext& ctx) const;
    // The value, fields and properties alike: `out` / `in` point at a `valueType`.
    void GetValue(const void* self, void* out) const;
    void SetValue(void* self, const void* in) const;

    // Typed access by name for animation clips and tools; false when V is not the value's type.
    template <class V>
    bool TryGet(const void* self, V& out) const {
        if (valueType != std::type_index(typeid(V)) || !value) return false;
        GetValue(self, &out);
        return true;
    }
    template <class V>
    bool TrySet(void* self, const V& in) const {
        if (valueType != std::type_index(typeid(V)) || !value) return false;
        SetValue(self, &in);
        return true;
    }

    // The value on a fresh instance, as a scene file would spell it (one instance of the owner type gives every
    // field's, on first use).
    const YAML::Node& Default() const;
    mutable std::shared_ptr<const YAML::Node> defaultValue;
};

// Makes a component of a type by name, with the type's callback mask and name.
struct ComponentMaker {
    Component* (*make)() = nullptr;
    unsigned callbackMask = 0;
    std::string_view typeName;

    ComponentMaker() = default;
    ComponentMaker(std::nullptr_t) {}
    ComponentMaker(Component* (*maker)(), unsigned mask, std::string_view name)
        : make(maker), callbackMask(mask), typeName(name) {}
    std::unique_ptr<Component> operator()() const;
    explicit operator bool() const { return make != nullptr; }
};

class TypeInfo {
public:
    std::string name;
    TypeCategory category = TypeCategory::Record;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);  // void when none
    std::vector<std::type_index> interfaces;
    std::deque<FieldInfo> fields;  // own fields; deque keeps addresses stable while registering
    std::deque<MethodInfo> methods;
    std::vector<EnumValue> enumValues;
    bool isAbstract = false;
    PrimitiveKind primitive = PrimitiveKind::None;
    // Namespace-qualified name and the code module that holds the type; empty when not given.
    std::string fullName;
    std::string moduleName;
    std::vector<ConversionInfo> conversions;
    // Run on `self` (as ReadFields and WriteFields receive it) after its fields were read / before they are written.
    std::function<void(void* self)> afterLoad;
    std::function<void(void* self)> beforeSave;

    ComponentMaker createComponent;
    std::unique_ptr<Object> (*createObject)() = nullptr;  // assets and other objects
    // Records: a fresh value and a whole-value copy.
    std::shared_ptr<void> (*createRecord)() = nullptr;
    // An object of this type (or derived) as a pointer to this type; null when it is not one.
    void* (*fromObject)(Object*) = nullptr;
    // A fresh instance as a pointer to this type and its deletion, for the fields' defaults; null when the type
    // cannot be made.
    void* (*newInstance)() = nullptr;
    void (*deleteInstance)(void* instance) = nullptr;

    const TypeInfo* Base() const;
    // Base fields first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool TryEnumValue(std::string_view valueName, int& value) const;
    const EnumValue* EnumByValue(int value) const;
    // The pointer a field of this type expects for an object.
    void* Self(Object* object) const { return fromObject ? fromObject(object) : nullptr; }
    // "Full.Name, Module" (the registered name when no full name was given).
    std::string QualifiedName() const;
    // Writes every own field's default from one fresh instance.
    void MakeDefaults() const;
    // The class's own name: the last dot-separated part of the full name (or of the registered name).
    std::string ShortName() const;
};

template <class T>
class TypeBuilder;

// Every registered type by name, filled by explicit registration functions.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Registers (or re-registers, keeping the entry) a type with its base (void for none).
    template <class T, class Base = void>
    TypeBuilder<T> Register(std::string_view name);

    template <class E>
    void Enum(std::string_view name, std::initializer_list<std::pair<const char*, int>> values);
    // An enumeration from the table of its names (engine/registry/EnumNames.h).
    template <class E, std::size_t N>
    void Enum(std::string_view name, const EnumName<E> (&names)[N]);

    // A second name under which data may name a registered type (an enumeration two libraries share, each with its
    // own name). Name lookups find the type by it; the type keeps its own name everywhere else. False, with an error
    // line, when the type is not registered or the name belongs to another type.
    bool Alias(std::string_view alias, std::type_index type);

    // A built-in value type under the name data uses for it ("bool", "int32", "string").
    template <class T>
    TypeInfo* Primitive(std::string_view name, PrimitiveKind kind);

    // Logs a line for an unknown name.
    const TypeInfo* Find(std::string_view name) const;
    // Quiet lookup.
    const TypeInfo* TryFind(std::string_view name) const;
    // Quiet lookup by "Full.Name, Module" (also "Full.Name,Module"); exact, case-sensitive.
    const TypeInfo* FindQualified(std::string_view qualifiedName) const;
    const TypeInfo* FindQualified(std::string_view fullName, std::string_view moduleName) const;
    // Gives a type its full name and module (see TypeBuilder::Qualified); false when another type holds them.
    bool SetQualifiedName(TypeInfo* info, std::string_view fullName, std::string_view moduleName);
    const TypeInfo* Find(const std::type_info& type) const { return Find(std::type_index(type)); }
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of a live object (its dynamic type, else its type name).
    const TypeInfo* TypeOf(const Object* object) const;

    bool IsA(const TypeInfo* derived, const TypeInfo* base) const;
    bool IsA(std::string_view derived, std::string_view base) const;
    // Every registered type deriving from (or implementing) `base`, in registration order.
    std::vector<const TypeInfo*> DerivedFrom(const TypeInfo* base, bool includeSelf = false) const;
    const std::vector<const TypeInfo*>& All() const { return order_; }

    std::unique_ptr<Component> CreateComponent(std::string_view name) const;
    std::unique_ptr<Object> CreateObject(std::string_view name) const;

    // Searches the type and its bases.
    const MethodInfo* FindMethod(const TypeInfo* type, std::string_view method) const;
    // Calls a registered method on the target; false when the target, the method or a fitting argument is absent.
    bool InvokeMethod(Object* target, std::string_view method, const MethodArgument* arg) const;

    // Copies every registered field from src to dst (same type); false when the type is unknown.
    bool CopyFields(const Object* src, Object* dst) const;
    void RemapReferences(Object* object, const RemapTable& map) const;
    // A copy of a data asset with its fields (null when the type cannot be made).
    std::unique_ptr<Object> CloneObject(const Object* original) const;

    // Reads fields of a map into an instance (`self` of type `type`); errors name the file and line.
    bool ReadFields(const TypeInfo& type, void* self, const YAML::Node& map, ReadContext& ctx,
                    std::initializer_list<std::string_view> skipKeys = {}) const;
    void WriteFields(const TypeInfo& type, const void* self, YAML::Node& map, WriteContext& ctx) const;

    // Engine internals for the registration templates.
    TypeInfo* Entry(std::string_view name, std::type_index type);
    static std::string_view StoredName(const TypeInfo* info) { return info->name; }

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::string, TypeInfo*> aliases_;
    std::unordered_map<std::string, TypeInfo*> byQualified_;
    std::vector<const TypeInfo*> order_;
    TypeInfo scratch_;  // a throwaway entry for a clashing registration
};

namespace detail {
// Adds a field or a property to a type (or replaces the one of that name).
void AddField(TypeInfo* info, std::string_view name, const ValueKind& value, const FieldAddress& address,
              const PropertyAccess* property);
// Adds a method to a type (or replaces the one of that name).
void AddMethod(TypeInfo* info, std::string_view name, ArgKind argKind, std::type_index argType, bool isStatic,
               const MethodCall& call);
}  // namespace detail

namespace detail {

template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
    else if constexpr (std::is_pointer_v<D>) return ArgKind::Object;
    else if constexpr (IsRef<D>::value) return ArgKind::Object;
    else return ArgKind::Other;
}

// An object as P; a scene object given where a component is expected stands for its first such component.
template <class P>
P* ObjectAs(Object* o) {
    if (!o) return nullptr;
    if (P* p = dynamic_cast<P*>(o)) return p;
    if constexpr (std::is_base_of_v<Component, P>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->template GetComponent<P>();
    }
    return nullptr;
}

// Turns a call argument into the parameter type; false when it does not fit. An absent argument gives the default.
template <class A>
bool ArgumentAs(const MethodArgument* arg, std::decay_t<A>& out) {
    using D = std::decay_t<A>;
    constexpr ArgKind want = ArgKindOf<A>();
    if (!arg || arg->kind == ArgKind::None) {
        out = D{};
        return true;
    }
    if constexpr (want == ArgKind::Bool) {
        if (arg->kind != ArgKind::Bool) return false;
        out = arg->boolValue;
    } else if constexpr (want == ArgKind::Int) {
        if (arg->kind != ArgKind::Int) return false;
        out = static_cast<D>(arg->intValue);
    } else if constexpr (want == ArgKind::Float) {
        if (arg->kind == ArgKind::Float) out = static_cast<D>(arg->floatValue);
        else if (arg->kind == ArgKind::Int) out = static_cast<D>(arg->intValue);
        else return false;
    } else if constexpr (want == ArgKind::String) {
        if (arg->kind != ArgKind::String) return false;
        out = D(arg->stringValue);
    } else if constexpr (want == ArgKind::Object) {
        if (arg->kind != ArgKind::Object) return false;
        Object* o = arg->objectValue.Get();
        if constexpr (std::is_pointer_v<D>) {
            using P = std::remove_cv_t<std::remove_pointer_t<D>>;
            P* p = ObjectAs<P>(o);
            if (o && !p) return false;
            out = p;
        } else {
            using P = typename IsRef<D>::Target;
            P* p = ObjectAs<P>(o);
            if (o && !p) return false;
            out = D(p);
        }
    } else {
        if (arg->kind != ArgKind::Other) return false;
        const D* p = std::any_cast<D>(&arg->other);
        if (!p) return false;
        out = *p;
    }
    return true;
}

template <class T>
constexpr TypeCategory CategoryOf() {
    if constexpr (std::is_enum_v<T>) return TypeCategory::Enum;
    else if constexpr (std::is_base_of_v<Component, T>) return TypeCategory::Component;
    else if constexpr (std::is_same_v<T, GameObject>) return TypeCategory::GameObject;
    else if constexpr (std::is_same_v<T, Object>) return TypeCategory::Object;
    else if constexpr (std::is_base_of_v<Object, T>) return TypeCategory::Asset;
    else return TypeCategory::Record;
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* info) : info_(info) {}

    template <class V, class C>
    TypeBuilder& Field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the member must belong to the type");
        detail::AddField(info_, name, ValueKindOf<V>(), FieldAddress::Of<T>(member), nullptr);
        return *this;
    }

    // A value behind a getter and a setter, spelled in data like a field of its type: scene files and clips set
    // it through the setter, so its behaviour runs (SetLocalPosition, SetEnabled, a material's SetColor).
    template <class G, class C, class S, class D>
    TypeBuilder& Property(std::string_view name, G (C::*getter)() const, void (D::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the getter must belong to the type");
        static_assert(std::is_base_of_v<D, T> || std::is_same_v<D, T>, "the setter must belong to the type");
        using V = std::remove_cv_t<std::remove_reference_t<G>>;
        static_assert(std::is_same_v<V, std::remove_cv_t<std::remove_reference_t<S>>>, "the getter and the setter must "
                                                                                       "take the same type");
        const PropertyAccess access = PropertyAccess::Of<T, V>(getter, setter);
        detail::AddField(info_, name, ValueKindOf<V>(), FieldAddress(), &access);
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string_view name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        static_assert(std::is_base_of_v<Object, T>, "methods are called on engine objects");
        using M = decltype(method);
        detail::AddMethod(info_, name, ArgKind::None, typeid(void), false,
                          MethodCall(method, [](const MethodCall& c, Object* self, const MethodArgument*) {
                              (static_cast<T*>(self)->*c.Target<M>())();
                              return true;
                          }));
        return *this;
    }
    template <class C>
    TypeBuilder& Method(std::string_view name, void (C::*method)() const) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        using M = decltype(method);
        detail::AddMethod(info_, name, ArgKind::None, typeid(void), false,
                          MethodCall(method, [](const MethodCall& c, Object* self, const MethodArgument*) {
                              (static_cast<T*>(self)->*c.Target<M>())();
                              return true;
                          }));
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Method(std::string_view name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        static_assert(std::is_base_of_v<Object, T>, "methods are called on engine objects");
        using M = decltype(method);
        detail::AddMethod(info_, name, detail::ArgKindOf<A>(), typeid(std::decay_t<A>), false,
                          MethodCall(method, [](const MethodCall& c, Object* self, const MethodArgument* arg) {
                              std::decay_t<A> value{};
                              if (!detail::ArgumentAs<A>(arg, value)) return false;
                              (static_cast<T*>(self)->*c.Target<M>())(value);
                              return true;
                          }));
        return *this;
    }

    // A static method without arguments (called by name with or without a target).
    TypeBuilder& StaticMethod(std::string_view name, void (*function)()) {
        detail::AddMethod(info_, name, ArgKind::None, typeid(void), true,
                          MethodCall(function, [](const MethodCall& c, Object*, const MethodArgument*) {
                              c.Target<void (*)()>()();
                              return true;
                          }));
        return *this;
    }

    // Attaches an attribute to the method registered last.
    TypeBuilder& Attribute(std::string_view kind, std::string_view name, std::string_view description = {}) {
        if (!info_->methods.empty())
            info_->methods.back().attributes.push_back(
                {std::string(kind), std::string(name), std::string(description)});
        return *this;
    }

    // The namespace-qualified name and module that data uses to name this type.
    TypeBuilder& Qualified(std::string_view fullName, std::string_view moduleName) {
        TypeRegistry::Get().SetQualifiedName(info_, fullName, moduleName);
        return *this;
    }

    // Hooks run after the type's fields were read from data and before they are written.
    template <class C>
    TypeBuilder& AfterLoad(void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        info_->afterLoad = [method](void* self) { (SelfOf(self)->*method)(); };
        return *this;
    }
    template <class C>
    TypeBuilder& BeforeSave(void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        info_->beforeSave = [method](void* self) { (SelfOf(self)->*method)(); };
        return *this;
    }

    // Conversion operators the type declares: from A to this type, and from this type to B.
    template <class A>
    TypeBuilder& ConvertsFrom(bool isImplicit = true) {
        info_->conversions.push_back({typeid(A), typeid(T), isImplicit});
        return *this;
    }
    template <class B>
    TypeBuilder& ConvertsTo(bool isImplicit = true) {
        info_->conversions.push_back({typeid(T), typeid(B), isImplicit});
        return *this;
    }

    // Marks the type as implementing an interface (searched by IsA and DerivedFrom).
    template <class I>
    TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T>);
        info_->interfaces.push_back(typeid(I));
        return *this;
    }

    TypeInfo* Info() const { return info_; }

private:
    // ReadFields and WriteFields hand engine objects over as Object*, records as themselves.
    static T* SelfOf(void* self) {
        if constexpr (std::is_base_of_v<Object, T>) return dynamic_cast<T*>(static_cast<Object*>(self));
        else return static_cast<T*>(self);
    }

    TypeInfo* info_;
};

template <class T, class Base>
TypeBuilder<T> TypeRegistry::Register(std::string_view name) {
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be a base of T");
    TypeInfo* info = Entry(name, typeid(T));
    if (info == &scratch_) {
        scratch_ = TypeInfo{};
        return TypeBuilder<T>(info);
    }
    info->category = detail::CategoryOf<T>();
    info->baseType = typeid(Base);
    info->isAbstract = std::is_abstract_v<T>;
    info->interfaces.clear();
    if constexpr (std::is_base_of_v<Object, T>) {
        info->fromObject = [](Object* o) -> void* { return o ? dynamic_cast<T*>(o) : nullptr; };
    } else {
        info->fromObject = nullptr;
    }
    info->newInstance = nullptr;
    info->deleteInstance = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->newInstance = []() -> void* { return new T(); };
        info->deleteInstance = [](void* instance) { delete static_cast<T*>(instance); };
        if constexpr (std::is_base_of_v<Component, T>) {
            info->createComponent =
                ComponentMaker([]() -> Component* { return new T(); }, CallbackMaskOf<T>(), StoredName(info));
            info->createObject = nullptr;
        } else if constexpr (std::is_base_of_v<Object, T> && !std::is_same_v<T, GameObject>) {
            info->createObject = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        } else if constexpr (!std::is_base_of_v<Object, T>) {
            info->createRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
    }
    return TypeBuilder<T>(info);
}

template <class E>
void TypeRegistry::Enum(std::string_view name, std::initializer_list<std::pair<const char*, int>> values) {
    static_assert(std::is_enum_v<E>);
    TypeInfo* info = Entry(name, typeid(E));
    info->category = TypeCategory::Enum;
    info->enumValues.clear();
    for (auto& [n, v] : values) info->enumValues.push_back({n, v});
}

template <class E, std::size_t N>
void TypeRegistry::Enum(std::string_view name, const EnumName<E> (&names)[N]) {
    static_assert(std::is_enum_v<E>);
    TypeInfo* info = Entry(name, typeid(E));
    info->category = TypeCategory::Enum;
    info->enumValues.clear();
    for (const EnumName<E>& n : names) info->enumValues.push_back({std::string(n.name), static_cast<int>(n.value)});
}

template <class T>
TypeInfo* TypeRegistry::Primitive(std::string_view name, PrimitiveKind kind) {
    TypeInfo* info = Entry(name, typeid(T));
    if (info == &scratch_) return nullptr;
    info->category = TypeCategory::Primitive;
    info->primitive = kind;
    info->createRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return info;
}

}  // namespace engine
