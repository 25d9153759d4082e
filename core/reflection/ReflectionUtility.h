#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/reflection/ReflectionErrors.h"
#include "engine/core/Object.h"
#include "engine/registry/MethodArgument.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Reflection {

enum class MemberType { Getter = 11, Method = 19, Setter = 23 };

// Names a cached callable: the member's name, its declaring type and the call's signature. Keys compare all three
// in full, so two members whose hash codes collide never share a callable.
struct MethodKey {
    std::string name;
    std::type_index declaringType = typeid(void);
    std::type_index signature = typeid(void);
    int32_t hashCode = 0;

    MethodKey(std::string methodName, std::type_index declaring, std::type_index delegateType);
    bool operator==(const MethodKey& other) const {
        return hashCode == other.hashCode && name == other.name && declaringType == other.declaringType &&
               signature == other.signature;
    }
    // "{name} ({hashCode})".
    std::string ToString() const;
};

struct MethodKeyHash {
    size_t operator()(const MethodKey& key) const { return static_cast<size_t>(static_cast<uint32_t>(key.hashCode)); }
};

// Calls members of registered types by name. Only what the type registry lists can be reached: registered
// methods (instance and static) and registered fields; nothing is loaded or looked up outside it. Each
// (member, type, signature) is looked up once and its callable cached.
class ReflectionUtility {
public:
    using Callable = std::function<void(engine::Object* instance, const engine::MethodArgument* argument)>;

    // "Full.Name, Module" as given; a name without a module looks in the module named by its part before the
    // first dot (a name without a dot in the module of that name). None for an unknown name, without a message:
    // callers decide whether an unknown name is a mistake.
    static const engine::TypeInfo* GetType(std::string_view qualifiedName);
    static const engine::TypeInfo* GetType(std::string_view fullName, std::string_view moduleName);

    // Whether a value of `from` can be used as `to`: the same type, a base or interface of it, or a conversion
    // operator declared by `to` (from a type `from` is) or by `from` or its bases (to a type that is a `to`).
    static bool IsCastableTo(const engine::TypeInfo* from, const engine::TypeInfo* to);

    // One side of a conversion operator: its parameter type, its return type, or a fixed type.
    using ConversionSide = std::function<const engine::TypeInfo*(const engine::ConversionInfo& conversion)>;
    // Whether `type` declares (or, with lookInBase, inherits from a base) a conversion operator m for which
    // baseType(m) accepts derivedType(m): the shared step of IsCastableTo.
    static bool IsCastDefined(const engine::TypeInfo* type, const ConversionSide& baseType,
                              const ConversionSide& derivedType, bool lookInBase);

    // The registered run-time type of the instance; throws ArgumentError "Instance is null. Cannot infer type!"
    // for none, MemberAccessError when the type is not registered.
    static const engine::TypeInfo* GetDeclaringType(const engine::Object* instance);

    // Calls the method without arguments of that name on the target (instance or static methods, inherited ones
    // included). Throws ArgumentError for a null target and MemberAccessError "Failed to find member {name} in
    // {type}" when the type has no such method; an exception of the method itself passes through.
    static void InvokeVoid(engine::Object* target, std::string_view methodName);
    // A static method of the type; a null type throws ArgumentError.
    static void InvokeVoid(const engine::TypeInfo* type, std::string_view methodName);
    // A method with one argument (its parameter accepts the argument's kind).
    static void Invoke(engine::Object* target, std::string_view methodName, const engine::MethodArgument& argument);

    // A registered field's value; MemberAccessError when there is no field of that name, std::bad_cast when
    // it is not a T.
    template <class T>
    static T GetField(engine::Object* target, std::string_view fieldName) {
        return *static_cast<T*>(FieldAddress(target, fieldName, typeid(T)));
    }
    template <class T>
    static void SetField(engine::Object* target, std::string_view fieldName, const T& value) {
        *static_cast<T*>(FieldAddress(target, fieldName, typeid(T))) = value;
    }

    // The method matching the argument kind (None: a method without parameters), or null.
    static const engine::MethodInfo* GetMethodInfo(const engine::TypeInfo* declaringType, std::string_view name,
                                                   engine::ArgKind argument, bool staticOnly = false);

    static size_t CachedDelegateCount() { return CachedDelegates().size(); }

private:
    static std::unordered_map<MethodKey, Callable, MethodKeyHash>& CachedDelegates();
    static const Callable& GetRawDelegate(const MethodKey& key, const engine::TypeInfo* declaringType,
                                          engine::ArgKind argument, bool staticOnly);
    static void* FieldAddress(engine::Object* target, std::string_view fieldName, const std::type_info& want);
    [[noreturn]] static void ThrowMissing(std::string_view member, const engine::TypeInfo* type);
};

}  // namespace CorvaneCore::Reflection
