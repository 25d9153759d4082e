#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/reflection/ReflectionErrors.h"
#include "engine/core/Object.h"
#include "engine/registry/MethodArgument.h"
#include "engine/registry/TypeInfo.h"

namespace CorvaneCore::Reflection {

enum class MemberType { Getter = 11, Method = 19, Setter = 23 };

// An unused argument position, or no result, in a typed call.
struct Empty {};

// Every typed callable: the instance (null for a static call) and four arguments, unused ones Empty.
template <class TReturn = Empty, class T1 = Empty, class T2 = Empty, class T3 = Empty, class T4 = Empty>
using RawDelegate = std::function<TReturn(engine::Object* instance, T1, T2, T3, T4)>;

// Marks a module's static function as the ready-made callable of a member: calls of `MethodName` on
// `DeclaringType` with the signature `RawDelegateType` use it without any lookup.
struct DelegateLinkerAttribute {
    std::string MethodName;
    std::type_index RawDelegateType = typeid(void);
    std::type_index DeclaringType = typeid(void);
};

// A public static function a module offers to the call layer, with its callable (a RawDelegate) and, when it
// stands in for a member, its linker attribute.
struct LinkedMethod {
    std::string name;
    std::optional<DelegateLinkerAttribute> linker;
    std::any callable;
    std::type_index callableType = typeid(void);

    template <class TReturn, class T1, class T2, class T3, class T4>
    static LinkedMethod For(std::string methodName, std::type_index declaringType,
                            RawDelegate<TReturn, T1, T2, T3, T4> callable) {
        using D = RawDelegate<TReturn, T1, T2, T3, T4>;
        return LinkedMethod{methodName, DelegateLinkerAttribute{methodName, typeid(D), declaringType},
                            std::any(std::move(callable)), typeid(D)};
    }
};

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

    // ---- typed calls: up to four arguments and a result

    // Calls the member `name` of the declaring type on the instance with the arguments that are not Empty and
    // returns its result. Registered methods (no result, at most one argument) and callables linked ahead of
    // time are found; MemberAccessError when neither is there, std::bad_cast when the member found is a field
    // or its result is not a TReturn.
    template <class TReturn = Empty, class T1 = Empty, class T2 = Empty, class T3 = Empty, class T4 = Empty>
    static TReturn InvokeInternal(const engine::TypeInfo* declaringType, std::string_view name,
                                  engine::Object* instance, T1 p1 = {}, T2 p2 = {}, T3 p3 = {}, T4 p4 = {}) {
        if (!declaringType) throw ArgumentError("Instance is null. Cannot infer type!");
        MethodKey key(std::string(name), declaringType->type, typeid(RawDelegate<TReturn, T1, T2, T3, T4>));
        return GetRawDelegate<TReturn, T1, T2, T3, T4>(key, declaringType, MemberType::Method)(instance, p1, p2, p3,
                                                                                               p4);
    }
    // The same on the target's own type (a type object for a static call goes through InvokeInternal).
    template <class TReturn = Empty, class... A>
    static TReturn Invoke(engine::Object* target, std::string_view name, A... arguments) {
        return InvokeInternal<TReturn, A...>(GetDeclaringType(target), name, target, arguments...);
    }

    // A value by name through the member's getter, or a field read as it is; MemberAccessError when there is
    // neither, std::bad_cast when it is not a T.
    template <class T>
    static T GetValue(engine::Object* target, std::string_view name) {
        const engine::TypeInfo* type = GetDeclaringType(target);
        MethodKey key(std::string(name), type->type, typeid(RawDelegate<T>));
        return GetRawDelegate<T>(key, type, MemberType::Getter)(target, {}, {}, {}, {});
    }
    // A value by name through the member's setter, or a field written as it is.
    template <class T>
    static void SetValue(engine::Object* target, std::string_view name, const T& value) {
        const engine::TypeInfo* type = GetDeclaringType(target);
        MethodKey key(std::string(name), type->type, typeid(RawDelegate<Empty, T>));
        GetRawDelegate<Empty, T>(key, type, MemberType::Setter)(target, value, {}, {}, {});
    }

    // The cached callable of the key, else one built over the member and cached (see InvokeInternal).
    template <class TReturn, class T1 = Empty, class T2 = Empty, class T3 = Empty, class T4 = Empty>
    static RawDelegate<TReturn, T1, T2, T3, T4> GetRawDelegate(const MethodKey& key,
                                                               const engine::TypeInfo* declaringType,
                                                               MemberType memberType) {
        using D = RawDelegate<TReturn, T1, T2, T3, T4>;
        auto& cache = TypedDelegates();
        if (auto it = cache.find(key); it != cache.end()) {
            if (const D* ready = std::any_cast<D>(&it->second)) return *ready;
        }
        D callable = CreateRawDelegate<TReturn, T1, T2, T3, T4>(declaringType, key.name, memberType);
        if (!callable) ThrowMissing(key.name, declaringType);
        cache.insert_or_assign(key, std::any(callable));
        return callable;
    }

    // ---- callables linked ahead of time

    // Adds a static function to a module's list; CacheCompiledDelegates makes the marked ones callables.
    static void AddModuleMethod(const std::string& module, LinkedMethod method);
    // The methods of a module that carry a linker attribute.
    static std::vector<const LinkedMethod*> GetMethodsWithAttribute(const std::string& module);
    // Every marked method of the modules becomes the cached callable of its key (a later one replaces an
    // earlier one, and any callable cached before under that key).
    static void CacheCompiledDelegates(const std::vector<std::string>& modules);
    static const std::set<std::string>& LoadedAssemblies() { return LoadedModules(); }

    static size_t CachedDelegateCount() { return CachedDelegates().size() + TypedDelegates().size(); }

private:
    template <class TReturn, class T1, class T2, class T3, class T4>
    static RawDelegate<TReturn, T1, T2, T3, T4> CreateRawDelegate(const engine::TypeInfo* declaringType,
                                                                  const std::string& name, MemberType memberType);
    static std::unordered_map<MethodKey, Callable, MethodKeyHash>& CachedDelegates();
    static std::unordered_map<MethodKey, std::any, MethodKeyHash>& TypedDelegates();
    static std::set<std::string>& LoadedModules();
    static const Callable& GetRawDelegate(const MethodKey& key, const engine::TypeInfo* declaringType,
                                          engine::ArgKind argument, bool staticOnly);
    static void* FieldAddress(engine::Object* target, std::string_view fieldName, const std::type_info& want);
    [[noreturn]] static void ThrowMissing(std::string_view member, const engine::TypeInfo* type);
};

// Walks the marked methods of a list of modules and turns each into its key and callable.
class DelegateFinder {
public:
    explicit DelegateFinder(std::vector<std::string> modules) : modules_(std::move(modules)) {}
    // Every marked method of the modules, in module order (gathered at the first call).
    const std::vector<const LinkedMethod*>& Methods();
    // Throws ArgumentError "The MethodInfo does not have the expected Attribute" for an unmarked method, and
    // std::bad_cast when its callable is not of the type its attribute names.
    static std::pair<MethodKey, std::any> GetDelegate(const LinkedMethod& method);

private:
    std::vector<std::string> modules_;
    std::optional<std::vector<const LinkedMethod*>> cachedMethods_;
};

namespace detail {
template <class T>
constexpr bool IsEmpty = std::is_same_v<T, Empty>;
}  // namespace detail

template <class TReturn, class T1, class T2, class T3, class T4>
RawDelegate<TReturn, T1, T2, T3, T4> ReflectionUtility::CreateRawDelegate(const engine::TypeInfo* declaringType,
                                                                          const std::string& name,
                                                                          MemberType memberType) {
    constexpr int ARGUMENTS = !detail::IsEmpty<T1> + !detail::IsEmpty<T2> + !detail::IsEmpty<T3> + !detail::IsEmpty<T4>;
    // Registered methods take at most one argument and give no result.
    if constexpr (detail::IsEmpty<TReturn> && ARGUMENTS <= 1 && detail::IsEmpty<T2> && detail::IsEmpty<T3> &&
                  detail::IsEmpty<T4>) {
        if (memberType == MemberType::Method) {
            engine::ArgKind kind = engine::ArgKind::None;
            if constexpr (!detail::IsEmpty<T1>) kind = engine::MethodArgument::From(T1{}).kind;
            if (const engine::MethodInfo* m = GetMethodInfo(declaringType, name, kind)) {
                auto invoke = m->invoke;
                bool isStatic = m->isStatic;
                return [invoke, isStatic, name](engine::Object* instance, T1 p1, T2, T3, T4) -> TReturn {
                    bool fitted = false;
                    if constexpr (detail::IsEmpty<T1>) fitted = invoke(isStatic ? nullptr : instance, nullptr);
                    else {
                        engine::MethodArgument argument = engine::MethodArgument::From(p1);
                        fitted = invoke(isStatic ? nullptr : instance, &argument);
                    }
                    if (!fitted) throw ArgumentError("The argument does not fit the parameter of " + name);
                    return {};
                };
            }
        }
    }
    // Else a field: read for a getter, written for a setter, and no method to call.
    const engine::FieldInfo* field = declaringType ? declaringType->FindField(name) : nullptr;
    if (!field || !field->address) return {};
    return [field, memberType](engine::Object* instance, T1 p1, T2, T3, T4) -> TReturn {
        void* self = instance ? field->owner->Self(instance) : nullptr;
        if (!self || memberType == MemberType::Method) throw std::bad_cast();
        if (memberType == MemberType::Getter) {
            if constexpr (detail::IsEmpty<TReturn>) {
                return {};
            } else {
                if (field->valueType != std::type_index(typeid(TReturn))) throw std::bad_cast();
                return *static_cast<TReturn*>(field->address(self));
            }
        }
        if constexpr (!detail::IsEmpty<T1>) {
            if (field->valueType != std::type_index(typeid(T1))) throw std::bad_cast();
            *static_cast<T1*>(field->address(self)) = p1;
        }
        return TReturn{};
    };
}

}  // namespace CorvaneCore::Reflection
