/*
 * Calls registered methods, reaches fields by name and looks up types and the conversions between
 * them. A call by name goes from the target's registered type to a MethodKey and on to a callable:
 * the first call with a key searches and checks the method, later ones reuse the stored callable.
 * Typed callables take a separate path, from AddModuleMethod through DelegateFinder into their own
 * cache, so a module's methods must be added before CacheCompiledDelegates runs for it. The tables
 * are shared statics with no lock of their own.
 */
#include "core/reflection/ReflectionUtility.h"

#include <typeinfo>

#include "engine/core/Logger.h"

namespace CorvaneCore::Reflection {
namespace {

// These empty types exist only for their typeid, which marks the shape of a call inside a
// MethodKey.
struct VoidSignature {};
template <int KIND>
struct OneArgumentSignature {};

// Keeps the low 32 bits of the hash. The standard lets type hashes differ between runs, so a value
// built from them must not be saved.
int32_t TypeHash(std::type_index type) { return static_cast<int32_t>(static_cast<uint32_t>(type.hash_code())); }

// Whether `to` accepts a value of `from`: the same type, a base or an interface of it.
bool Accepts(const engine::TypeInfo* to, const engine::TypeInfo* from) {
    return engine::TypeRegistry::Get().IsA(from, to);
}

const engine::TypeInfo* Registered(std::type_index type) { return engine::TypeRegistry::Get().Find(type); }

}  // namespace

MethodKey::MethodKey(std::string methodName, std::type_index declaring, std::type_index delegateType)
    : name(std::move(methodName)), declaringType(declaring), signature(delegateType) {
    // Wrapping 32-bit arithmetic, done unsigned so that the overflow is defined.
    uint32_t h = static_cast<uint32_t>(name.size()) + 17u;
    // For "Play" the first factor is 4 + 17 = 21. Only the name's length enters, so "Play" and
    // "Stop" on one type and signature get the same hashCode, and it takes the name to tell their
    // keys apart.
    h *= static_cast<uint32_t>(TypeHash(declaring)) + 92821u;
    h *= static_cast<uint32_t>(TypeHash(delegateType)) + 17u;
    hashCode = static_cast<int32_t>(h);
}

std::string MethodKey::ToString() const { return name + " (" + std::to_string(hashCode) + ")"; }

std::unordered_map<MethodKey, ReflectionUtility::Callable, MethodKeyHash>& ReflectionUtility::CachedDelegates() {
    static std::unordered_map<MethodKey, Callable, MethodKeyHash> cache;
    return cache;
}

std::unordered_map<MethodKey, std::any, MethodKeyHash>& ReflectionUtility::TypedDelegates() {
    static std::unordered_map<MethodKey, std::any, MethodKeyHash> cache;
    return cache;
}

std::set<std::string>& ReflectionUtility::LoadedModules() {
    static std::set<std::string> modules;
    return modules;
}

namespace {
std::unordered_map<std::string, std::vector<LinkedMethod>>& ModuleMethods() {
    static std::unordered_map<std::string, std::vector<LinkedMethod>> modules;
    return modules;
}
}  // namespace

void ReflectionUtility::AddModuleMethod(const std::string& module, LinkedMethod method) {
    ModuleMethods()[module].push_back(std::move(method));
}

// Returns only the methods that carry a linker, and an empty list for an unknown module. The
// pointers lead into the module's vector, so adding another method to that module can invalidate
// them.
std::vector<const LinkedMethod*> ReflectionUtility::GetMethodsWithAttribute(const std::string& module) {
    std::vector<const LinkedMethod*> marked;
    auto it = ModuleMethods().find(module);
    if (it == ModuleMethods().end()) return marked;
    for (const LinkedMethod& method : it->second)
        if (method.linker) marked.push_back(&method);
    return marked;
}

void ReflectionUtility::CacheCompiledDelegates(const std::vector<std::string>& modules) {
    DelegateFinder finder(modules);
    for (const std::string& module : modules) LoadedModules().insert(module);
    for (const LinkedMethod* method : finder.Methods()) {
        auto [key, callable] = DelegateFinder::GetDelegate(*method);
        // When two methods yield the same key, the later one replaces the earlier, in the order of
        // the modules and then of their methods.
        TypedDelegates().insert_or_assign(std::move(key), std::move(callable));
    }
}

// Builds the list on the first call and keeps it. Methods added to a module afterwards do not
// appear in this finder, and an empty result counts as built.
const std::vector<const LinkedMethod*>& DelegateFinder::Methods() {
    if (!cachedMethods_) {
        cachedMethods_.emplace();
        for (const std::string& module : modules_)
            for (const LinkedMethod* method : ReflectionUtility::GetMethodsWithAttribute(module))
                cachedMethods_->push_back(method);
    }
    return *cachedMethods_;
}

// The key comes from the linker's name, declaring type and delegate type, which is what a later
// lookup has to use.
std::pair<MethodKey, std::any> DelegateFinder::GetDelegate(const LinkedMethod& method) {
    if (!method.linker) throw ArgumentError("The MethodInfo does not have the expected Attribute");
    const DelegateLinkerAttribute& linker = *method.linker;
    // Compares the types before the callable is stored, so a mismatch surfaces here as bad_cast
    // and not at a later use.
    if (method.callableType != linker.RawDelegateType) throw std::bad_cast();
    return {MethodKey(linker.MethodName, linker.DeclaringType, linker.RawDelegateType), method.callable};
}

const engine::TypeInfo* ReflectionUtility::GetType(std::string_view qualifiedName) {
    const engine::TypeInfo* type = nullptr;
    if (qualifiedName.find(',') != std::string_view::npos) {
        type = engine::TypeRegistry::Get().FindQualified(qualifiedName);
    } else {
        // Without a comma the text before the first dot serves as the module:
        // "CorvaneCore.Utility.InvokeTarget" is sought in "CorvaneCore". A name without a dot is
        // its own module, and an empty one gives null.
        size_t dot = qualifiedName.find('.');
        std::string_view module = dot == std::string_view::npos ? qualifiedName : qualifiedName.substr(0, dot);
        if (!qualifiedName.empty()) type = engine::TypeRegistry::Get().FindQualified(qualifiedName, module);
    }
    return type;
}

const engine::TypeInfo* ReflectionUtility::GetType(std::string_view fullName, std::string_view moduleName) {
    const engine::TypeInfo* type = fullName.empty() || moduleName.empty()
                                       ? nullptr
                                       : engine::TypeRegistry::Get().FindQualified(fullName, moduleName);
    return type;
}

// The two callbacks pick which side of a conversion is compared and which is fixed by the caller,
// so one loop serves both directions. With lookInBase false only the type itself is examined;
// otherwise at most 64 types of its base chain are.
bool ReflectionUtility::IsCastDefined(const engine::TypeInfo* type, const ConversionSide& baseType,
                                      const ConversionSide& derivedType, bool lookInBase) {
    int guard = 0;
    for (const engine::TypeInfo* t = type; t && guard < 64; t = lookInBase ? t->Base() : nullptr, ++guard)
        for (const engine::ConversionInfo& c : t->conversions)
            if (Accepts(baseType(c), derivedType(c))) return true;
    return false;
}

// Tries identity and inheritance first, then the conversions declared on the target type, then
// those on the source type and its bases. A null on either side is never castable.
bool ReflectionUtility::IsCastableTo(const engine::TypeInfo* from, const engine::TypeInfo* to) {
    if (!from || !to) return false;
    if (Accepts(to, from)) return true;
    auto parameter = [](const engine::ConversionInfo& c) { return Registered(c.from); };
    auto result = [](const engine::ConversionInfo& c) { return Registered(c.to); };
    // An operator of the target type whose parameter takes `from`.
    if (IsCastDefined(
            to, parameter, [from](const engine::ConversionInfo&) { return from; }, false))
        return true;
    // An operator of `from` or a base of it whose result is a `to`.
    return IsCastDefined(
        from, [to](const engine::ConversionInfo&) { return to; }, result, true);
}

const engine::TypeInfo* ReflectionUtility::GetDeclaringType(const engine::Object* instance) {
    if (!instance) throw ArgumentError("Instance is null. Cannot infer type!");
    const engine::TypeInfo* type = engine::TypeRegistry::Get().TypeOf(instance);
    if (!type) throw MemberAccessError("The type of " + std::string(instance->TypeName()) + " is not registered");
    return type;
}

void ReflectionUtility::ThrowMissing(std::string_view member, const engine::TypeInfo* type) {
    throw MemberAccessError("Failed to find member " + std::string(member) + " in " +
                            (type ? type->ShortName() : std::string("an unregistered type")));
}

// Answers null, not an exception, when the name, the argument kind or the static requirement does
// not fit. With staticOnly false a static method is accepted as well.
const engine::MethodInfo* ReflectionUtility::GetMethodInfo(const engine::TypeInfo* declaringType, std::string_view name,
                                                           engine::ArgKind argument, bool staticOnly) {
    const engine::MethodInfo* m = engine::TypeRegistry::Get().FindMethod(declaringType, name);
    if (!m || !m->invoke || (staticOnly && !m->isStatic)) return nullptr;
    // A call without an argument matches only a method that takes none.
    if (argument == engine::ArgKind::None) return m->argKind == engine::ArgKind::None ? m : nullptr;
    if (m->argKind == argument) return m;
    // A float parameter also takes a whole number, as a call by name does.
    if (m->argKind == engine::ArgKind::Float && argument == engine::ArgKind::Int) return m;
    // The widening goes one way: a Float argument for an Int parameter ends here.
    return nullptr;
}

// A cached key skips the lookup and its checks, so everything that affects them has to be part of
// the key. A failed lookup throws before anything is stored and is searched again next time. The
// returned reference survives later insertions, because unordered_map does not move its elements
// when it grows; a called method may therefore make calls by name itself.
const ReflectionUtility::Callable& ReflectionUtility::GetRawDelegate(const MethodKey& key,
                                                                     const engine::TypeInfo* declaringType,
                                                                     engine::ArgKind argument, bool staticOnly) {
    auto& cache = CachedDelegates();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const engine::MethodInfo* m = GetMethodInfo(declaringType, key.name, argument, staticOnly);
    // Only methods: a field of that name is not something to call.
    if (!m) ThrowMissing(key.name, declaringType);
    auto invoke = m->invoke;
    bool isStatic = m->isStatic;
    std::string name = key.name;
    // Captures copies, so the callable does not depend on the MethodInfo or the key staying alive.
    // A static method reached through an object is given a null instance.
    Callable callable = [invoke, isStatic, name](engine::Object* instance, const engine::MethodArgument* arg) {
        if (!invoke(isStatic ? nullptr : instance, arg))
            throw ArgumentError("The argument does not fit the parameter of " + name);
    };
    return cache.emplace(key, std::move(callable)).first->second;
}

// The key uses the target's own registered type, so a method inherited by two types gets one cache
// entry for each.
void ReflectionUtility::InvokeVoid(engine::Object* target, std::string_view methodName) {
    const engine::TypeInfo* type = GetDeclaringType(target);
    MethodKey key(std::string(methodName), type->type, typeid(VoidSignature));
    GetRawDelegate(key, type, engine::ArgKind::None, false)(target, nullptr);
}

void ReflectionUtility::InvokeVoid(const engine::TypeInfo* type, std::string_view methodName) {
    if (!type) throw ArgumentError("Instance is null. Cannot infer type!");
    // A static call is keyed apart from an instance call of the same name.
    MethodKey key(std::string(methodName), type->type, typeid(VoidSignature*));
    GetRawDelegate(key, type, engine::ArgKind::None, true)(nullptr, nullptr);
}

void ReflectionUtility::Invoke(engine::Object* target, std::string_view methodName,
                               const engine::MethodArgument& argument) {
    const engine::TypeInfo* type = GetDeclaringType(target);
    // The argument's kind is part of the signature: a call with a text and one with a number are different calls.
    static const std::type_index SIGNATURES[] = {typeid(VoidSignature),           typeid(OneArgumentSignature<1>),
                                                 typeid(OneArgumentSignature<2>), typeid(OneArgumentSignature<3>),
                                                 typeid(OneArgumentSignature<4>), typeid(OneArgumentSignature<5>),
                                                 typeid(OneArgumentSignature<6>)};
    int kind = static_cast<int>(argument.kind);
    // Keeps the index inside the seven entries of SIGNATURES.
    if (kind < 0 || kind > 6) kind = 0;
    MethodKey key(std::string(methodName), type->type, SIGNATURES[kind]);
    GetRawDelegate(key, type, argument.kind, false)(target, &argument);
}

// Yields an untyped address, so the exact type match below is what lets the caller cast it: an int
// field asked for as float throws bad_cast, with no conversion tried.
void* ReflectionUtility::FieldAddress(engine::Object* target, std::string_view fieldName, const std::type_info& want) {
    const engine::TypeInfo* type = GetDeclaringType(target);
    const engine::FieldInfo* f = type->FindField(fieldName);
    if (!f || !f->address) ThrowMissing(fieldName, type);
    if (f->valueType != std::type_index(want)) throw std::bad_cast();
    // The field's address is computed from the pointer its owner type supplies for this object,
    // not from target directly; a null there is reported as a missing member.
    void* self = f->owner->Self(target);
    if (!self) ThrowMissing(fieldName, type);
    return f->address(self);
}

}  // namespace CorvaneCore::Reflection
