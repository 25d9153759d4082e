/*
 * Turns a chain of templated calls into registry rows. TypeRegistry::Register obtains the entry
 * for a name, fills in the category, base and factories, and returns a TypeBuilder whose calls add
 * fields, properties, methods and hooks to that entry. Member pointers are stored without their
 * types beside a captureless function that knows them, so a call by name reaches that function,
 * which casts `self` back and converts the argument with ArgumentAs. Order matters within a chain
 * for Attribute, which applies to the last method in the entry.
 */
#pragma once
// The builder that registers a type with the registry: what a class's registration needs. It does not bring in
// the YAML library; engine/registry/TypeRegistry.h adds the reading and writing of values.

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
#include "engine/registry/TypeInfo.h"
#include "engine/registry/ValueKind.h"

namespace engine {

namespace detail {
// Adds a field or a property to a type (or replaces the one of that name).
void AddField(TypeInfo* info, std::string_view name, const ValueKind& value, const FieldAddress& address,
              const PropertyAccess* property);
// Adds a method to a type (or replaces the one of that name).
void AddMethod(TypeInfo* info, std::string_view name, ArgKind argKind, std::type_index argType, bool isStatic,
               const MethodCall& call);
}  // namespace detail

namespace detail {

// Has to agree with MethodArgument::From on the basic kinds, since ArgumentAs compares the two.
// Decay comes first, so a `const std::string&` parameter counts as String and an enum as Int.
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
    // The direct cast goes first, so an object that already is a P is returned itself and no
    // component search takes place.
    if (P* p = dynamic_cast<P*>(o)) return p;
    // Compiled only for component types, because GetComponent has no meaning for an asset or for
    // GameObject itself.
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
    // A null pointer and a default-built argument mean the same here: an int parameter becomes 0,
    // a pointer null, a string empty.
    if (!arg || arg->kind == ArgKind::None) {
        out = D{};
        return true;
    }
    if constexpr (want == ArgKind::Bool) {
        if (arg->kind != ArgKind::Bool) return false;
        out = arg->boolValue;
    } else if constexpr (want == ArgKind::Int) {
        if (arg->kind != ArgKind::Int) return false;
        // The cast also turns the number back into an enum value, undoing what From did. It does
        // not check that the number names an enumerator.
        out = static_cast<D>(arg->intValue);
    } else if constexpr (want == ArgKind::Float) {
        // Widening is one way: Int 3 reaches a float parameter as 3.0, while Float 3.0 given to an
        // int parameter is refused above.
        if (arg->kind == ArgKind::Float) out = static_cast<D>(arg->floatValue);
        else if (arg->kind == ArgKind::Int) out = static_cast<D>(arg->intValue);
        else return false;
    } else if constexpr (want == ArgKind::String) {
        if (arg->kind != ArgKind::String) return false;
        // When D is a string_view it points into the argument's own string, so `arg` must outlive
        // the use of `out`. The method invokers below call the method while `arg` is still there.
        out = D(arg->stringValue);
    } else if constexpr (want == ArgKind::Object) {
        if (arg->kind != ArgKind::Object) return false;
        Object* o = arg->objectValue.Get();
        if constexpr (std::is_pointer_v<D>) {
            using P = std::remove_cv_t<std::remove_pointer_t<D>>;
            P* p = ObjectAs<P>(o);
            // A null object fits and is passed on as null. A non-null object that yields no P is
            // refused, so a wrong type is not mistaken for an intended null.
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
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, which
        // lets the call report false.
        const D* p = std::any_cast<D>(&arg->other);
        if (!p) return false;
        out = *p;
    }
    return true;
}

// The exact tests for GameObject and Object precede the general one, because is_base_of also holds
// for a class and itself: without that order Object would come out as Asset.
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

// A light handle on one entry. Each registering call writes at once, so there is no closing step
// and the builder can be dropped at any point. After a name clash the entry is the registry's
// scratch one, and the chain runs without touching a real type.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* info) : info_(info) {}

    template <class V, class C>
    TypeBuilder& Field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the member must belong to the type");
        // C is the class that declares the member, which for an inherited member is a base of T. T
        // is passed explicitly because the address function must cast `self` to the registered
        // type, not to C. The null property marks a plain field.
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
        // Both sides are compared without reference and const, so a getter returning `const V&`
        // pairs with a setter taking V.
        static_assert(std::is_same_v<V, std::remove_cv_t<std::remove_reference_t<S>>>, "the getter and the setter must "
                                                                                       "take the same type");
        const PropertyAccess access = PropertyAccess::Of<T, V>(getter, setter);
        // The empty address tells users of the row that no member can be pointed at, so values go
        // through the accessors. `access` is a local, so AddField has to copy it rather than keep
        // the pointer.
        detail::AddField(info_, name, ValueKindOf<V>(), FieldAddress(), &access);
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string_view name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        static_assert(std::is_base_of_v<Object, T>, "methods are called on engine objects");
        using M = decltype(method);
        // The lambda must stay captureless to convert to MethodCall's plain function pointer; the
        // method travels as bytes and is read back as M, the very type it was stored as. The
        // static_cast does no check, so `self` must already be a T. An argument, if given, is
        // ignored.
        detail::AddMethod(info_, name, ArgKind::None, typeid(void), false,
                          MethodCall(method, [](const MethodCall& c, Object* self, const MethodArgument*) {
                              (static_cast<T*>(self)->*c.Target<M>())();
                              return true;
                          }));
        return *this;
    }
    // A separate overload, since a pointer to a const method is a different type and would not
    // match the one above.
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
                              // The parameter's decayed type must be default constructible, as a
                              // value is needed before the conversion fills it.
                              std::decay_t<A> value{};
                              // Conversion comes before the call, so a false result means the
                              // method did not run. A float method given Int 2 runs with 2.0;
                              // given a String it returns false.
                              if (!detail::ArgumentAs<A>(arg, value)) return false;
                              (static_cast<T*>(self)->*c.Target<M>())(value);
                              return true;
                          }));
        return *this;
    }

    // A static method without arguments (called by name with or without a target).
    TypeBuilder& StaticMethod(std::string_view name, void (*function)()) {
        // The true flag marks the method static; the invoker leaves both the target and the
        // argument unused, so either may be null.
        detail::AddMethod(info_, name, ArgKind::None, typeid(void), true,
                          MethodCall(function, [](const MethodCall& c, Object*, const MethodArgument*) {
                              c.Target<void (*)()>()();
                              return true;
                          }));
        return *this;
    }

    // Attaches an attribute to the method registered last.
    TypeBuilder& Attribute(std::string_view kind, std::string_view name, std::string_view description = {}) {
        // Calling back() on an empty container is undefined, so without a method the attribute is
        // dropped. Call this straight after the Method it belongs to.
        if (!info_->methods.empty())
            info_->methods.back().attributes.push_back(
                {std::string(kind), std::string(name), std::string(description)});
        return *this;
    }

    // The namespace-qualified name and module that data uses to name this type.
    TypeBuilder& Qualified(std::string_view fullName, std::string_view moduleName) {
        // Goes through the registry instead of writing to the entry, because the registry also
        // looks types up by these names and keeps them unique.
        TypeRegistry::Get().SetQualifiedName(info_, fullName, moduleName);
        return *this;
    }

    // Hooks run after the type's fields were read from data and before they are written.
    template <class C>
    TypeBuilder& AfterLoad(void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        // There is one slot per type, so a second call replaces the first hook. The lambda
        // captures the method pointer, which is why the slot is a std::function and not a plain
        // pointer.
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
        // An entry has a single baseType, so further bases have to be listed here for the registry
        // to know of them.
        info_->interfaces.push_back(typeid(I));
        return *this;
    }

    TypeInfo* Info() const { return info_; }

private:
    // ReadFields and WriteFields hand engine objects over as Object*, records as themselves.
    static T* SelfOf(void* self) {
        // A void pointer must be cast back to the type it was made from. For engine objects that
        // is Object*, and the dynamic_cast then adjusts the address where the Object part is not
        // at the start of T.
        if constexpr (std::is_base_of_v<Object, T>) return dynamic_cast<T*>(static_cast<Object*>(self));
        else return static_cast<T*>(self);
    }

    TypeInfo* info_;
};

template <class T, class Base>
TypeBuilder<T> TypeRegistry::Register(std::string_view name) {
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be a base of T");
    TypeInfo* info = Entry(name, typeid(T));
    // Entry hands out the scratch entry on a clash. It is reset so that nothing from an earlier
    // clash remains, and a working builder is still returned so the caller's chain needs no check.
    if (info == &scratch_) {
        scratch_ = TypeInfo{};
        return TypeBuilder<T>(info);
    }
    info->category = detail::CategoryOf<T>();
    info->baseType = typeid(Base);
    info->isAbstract = std::is_abstract_v<T>;
    // Implements appends, so registering the type again without this would list its interfaces
    // twice.
    info->interfaces.clear();
    if constexpr (std::is_base_of_v<Object, T>) {
        // The result is converted to T* before it becomes void*, because field and property access
        // casts it straight back to T*.
        info->fromObject = [](Object* o) -> void* { return o ? dynamic_cast<T*>(o) : nullptr; };
    } else {
        info->fromObject = nullptr;
    }
    // Cleared first because an abstract type, or one without a default constructor, skips the
    // block below and must show null factories.
    info->newInstance = nullptr;
    info->deleteInstance = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->newInstance = []() -> void* { return new T(); };
        // The pair belongs together: deletion through T* runs T's destructor, which a void pointer
        // could not do.
        info->deleteInstance = [](void* instance) { delete static_cast<T*>(instance); };
        if constexpr (std::is_base_of_v<Component, T>) {
            // The maker keeps a view of the name inside the entry, not a copy, so the entry and
            // its name must outlive the maker.
            info->createComponent =
                ComponentMaker([]() -> Component* { return new T(); }, CallbackMaskOf<T>(), StoredName(info));
            info->createObject = nullptr;
        } else if constexpr (std::is_base_of_v<Object, T> && !std::is_same_v<T, GameObject>) {
            // GameObject is excluded from this branch and gets neither maker, only newInstance and
            // deleteInstance.
            info->createObject = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        } else if constexpr (!std::is_base_of_v<Object, T>) {
            // The shared_ptr<void> remembers how to destroy a T, so holders of the record need not
            // know its type.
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
    // Emptied before filling, so registering the enumeration again replaces its values instead of
    // repeating them.
    info->enumValues.clear();
    for (auto& [n, v] : values) info->enumValues.push_back({n, v});
}

// N is deduced from the array, so the table is walked in full without a count or an end marker.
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
    // Unlike Register, a clash is reported to the caller as null, so the result must be checked
    // before use.
    if (info == &scratch_) return nullptr;
    info->category = TypeCategory::Primitive;
    info->primitive = kind;
    // make_shared<T>() value-initialises, so a fresh bool starts as false and a fresh number as 0.
    info->createRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return info;
}

}  // namespace engine
