#pragma once
// The type registry and its entries (types, fields, methods, enumeration values) with their lookups: what code
// that finds, makes or walks registered types needs. Registering a type needs the builder as well
// (engine/registry/TypeBuilder.h); reading and writing values, the YAML library (engine/registry/TypeRegistry.h).

#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/registry/EnumNames.h"
#include "engine/registry/FieldKind.h"
#include "engine/registry/MethodArgument.h"
#include "engine/registry/RemapTable.h"

namespace YAML {
class Node;
}

namespace engine {

struct ReadContext;
struct WriteContext;
struct ValueKind;
class Component;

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

}  // namespace engine
