/*
 * Keeps the table of described types and uses it to make, copy, compare, call, read and write
 * objects whose C++ type is known only at run time. Registration comes first: Entry hands out a
 * TypeInfo, and AddField and AddMethod fill it with rows. Lookups by name, alias, qualified name
 * or C++ type then lead to that same TypeInfo, and its Base links bring in inherited members. Work
 * on an object finds its TypeInfo, asks each owning type for its own part of the object, and
 * passes that pointer to FieldInfo. FieldInfo either reaches the member directly through the
 * shared ValueKind descriptor or goes through a property's getter and setter.
 */
#include "engine/registry/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Logger.h"

namespace engine {

namespace {
// A deque keeps the names where they are, so the views handed out stay good.
std::deque<std::string>& AddedKinds() {
    // A static inside the function is built on the first call, so kinds can be registered while
    // other globals are still being initialised.
    static std::deque<std::string> names;
    return names;
}
}  // namespace

std::string_view FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Double: return "double";
        case FieldKind::String: return "string";
        case FieldKind::Enum: return "enum";
        case FieldKind::Vector2: return "Vector2";
        case FieldKind::Vector3: return "Vector3";
        case FieldKind::Vector4: return "Vector4";
        case FieldKind::Quaternion: return "Quaternion";
        case FieldKind::Color: return "Color";
        case FieldKind::Rect: return "Rect";
        case FieldKind::Bounds: return "Bounds";
        case FieldKind::List: return "list";
        case FieldKind::Record: return "record";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ResourceRef: return "resource reference";
        case FieldKind::CallbackList: return "callback list";
        default: break;
    }
    auto& added = AddedKinds();
    // Added kinds are numbered upwards from FirstAdded, so the difference is the place in the
    // deque: if FirstAdded were 100, kind 102 would be the name at index 2. A value below
    // FirstAdded gives a negative index and one past the end fails the size test; both end as "?".
    int index = static_cast<int>(kind) - static_cast<int>(FieldKind::FirstAdded);
    return index >= 0 && index < static_cast<int>(added.size()) ? std::string_view(added[index]) : "?";
}

// Asking again with a known name gives back the same kind, so several callers can register it
// independently. The number depends on the order of registration in this run; the name is what
// stays the same between runs.
FieldKind RegisterFieldKind(std::string_view name) {
    auto& added = AddedKinds();
    for (size_t i = 0; i < added.size(); ++i)
        if (added[i] == name) return static_cast<FieldKind>(static_cast<int>(FieldKind::FirstAdded) + i);
    added.emplace_back(name);
    return static_cast<FieldKind>(static_cast<int>(FieldKind::FirstAdded) + added.size() - 1);
}

// ---------------------------------------------------------------- FieldInfo

void FieldInfo::Copy(void* dst, const void* src) const {
    // A property's copy takes the two owners and does the getting and setting itself. A plain
    // field's copy works on the members, so both owner pointers are first turned into member
    // addresses. The const_cast is there only because `address` takes a mutable pointer; the
    // source is handed on as const.
    if (isProperty) property.copy(property, dst, src);
    else value->copy(*value, address(dst), address(const_cast<void*>(src)));
}

void FieldInfo::Remap(void* self, const RemapTable& map) const {
    // A null remap means the kind cannot hold a reference, so such a field is left alone and a
    // property's setter does not run for nothing.
    if (!value->remap) return;
    if (!isProperty) {
        value->remap(*value, address(self), map);
        return;
    }
    // Only values that can hold references go through the setter again.
    std::shared_ptr<void> held = property.fetch(property, self);
    value->remap(*value, held.get(), map);
    property.set(property, self, held.get());
}

bool FieldInfo::Read(void* self, const YAML::Node& node, ReadContext& ctx) const {
    if (!isProperty) return value->read(*value, node, address(self), ctx);
    // References by id are filled in once the whole file is read, into this value: it lives until then, and the
    // setter gets it again after them.
    std::shared_ptr<void> held = property.fetch(property, self);
    // Remembering the length shows whether this read queued work. With 3 entries before and 5
    // after, two references are still open, so the setter is queued as a sixth entry, behind them.
    size_t deferred = ctx.deferred.size();
    // On failure the setter is not called with the half-read value.
    if (!value->read(*value, node, held.get(), ctx)) return false;
    property.set(property, self, held.get());
    // The lambda owns a share of `held` and its own copy of the accessors, but only a raw `self`:
    // the owner must stay alive, at the same address, until the deferred entries have run.
    if (ctx.deferred.size() > deferred)
        ctx.deferred.push_back([self, access = property, held](ReadContext&) { access.set(access, self, held.get()); });
    return true;
}

YAML::Node FieldInfo::Write(const void* self, WriteContext& ctx) const {
    if (!isProperty) return value->write(*value, address(const_cast<void*>(self)), ctx);
    std::shared_ptr<void> held = property.fetch(property, self);
    return value->write(*value, held.get(), ctx);
}

// `out` must point at a live value of the field's type, not raw memory: enumeration, reference,
// record and callback list kinds copy by assignment.
void FieldInfo::GetValue(const void* self, void* out) const {
    if (isProperty) property.get(property, self, out);
    else value->copy(*value, out, address(const_cast<void*>(self)));
}

void FieldInfo::SetValue(void* self, const void* in) const {
    if (isProperty) property.set(property, self, in);
    else value->copy(*value, address(self), in);
}

const YAML::Node& FieldInfo::Default() const {
    // Defaults are made on first demand, for all fields of the owner at once, so asking for the
    // next field costs nothing more. A field without an owner gets the shared null node.
    if (!defaultValue && owner) owner->MakeDefaults();
    static const YAML::Node none;
    return defaultValue ? *defaultValue : none;
}

namespace detail {

void AddField(TypeInfo* info, std::string_view name, const ValueKind& value, const FieldAddress& address,
              const PropertyAccess* property) {
    FieldInfo f;
    f.name = std::string(name);
    f.kind = value.kind;
    f.valueType = value.type;
    f.elementType = value.elementType;
    f.elementKind = value.elementKind;
    f.owner = info;
    // Only the address of the descriptor is kept, so it must outlive the registry entry. Those
    // from ValueKindOf are function statics and do.
    f.value = &value;
    f.address = address;
    if (property) {
        f.isProperty = true;
        f.property = *property;
    }
    // A second field with the same name replaces the first in its old position. Names therefore
    // stay unique within one type, and the order in which fields are written does not shift.
    for (auto& existing : info->fields)
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    info->fields.push_back(std::move(f));
}

void AddMethod(TypeInfo* info, std::string_view name, ArgKind argKind, std::type_index argType, bool isStatic,
               const MethodCall& call) {
    MethodInfo m;
    m.name = std::string(name);
    m.argKind = argKind;
    m.argType = argType;
    m.isStatic = isStatic;
    m.invoke = call;
    m.owner = info;
    // As with fields, a repeated name takes over the existing row, so there is one method per name
    // and no overloading by argument.
    for (auto& existing : info->methods)
        if (existing.name == m.name) {
            existing = std::move(m);
            return;
        }
    info->methods.push_back(std::move(m));
}

}  // namespace detail

std::unique_ptr<Component> ComponentMaker::operator()() const {
    std::unique_ptr<Component> c(make());
    // The mask and the type name are set here, before anyone else sees the component; calling
    // `make` directly would skip both.
    c->SetCallbackMask(callbackMask);
    c->SetTypeName(typeName);
    return c;
}

const MethodAttribute* MethodInfo::FindAttribute(std::string_view kind) const {
    for (auto& a : attributes)
        if (a.kind == kind) return &a;
    return nullptr;
}

// ---------------------------------------------------------------- TypeInfo

std::string TypeInfo::QualifiedName() const {
    // With full name "Game.Door" and module "Core" the result is "Game.Door, Core", the same
    // spelling SetQualifiedName uses as its key. Without a module the full name stands alone, and
    // without a full name the registered name does.
    if (fullName.empty()) return name;
    return moduleName.empty() ? fullName : fullName + ", " + moduleName;
}

std::string TypeInfo::ShortName() const {
    const std::string& source = fullName.empty() ? name : fullName;
    size_t dot = source.rfind('.');
    // "Game.Props.Door" has its last dot at 10, so the part from 11 on, "Door", is returned. A
    // name without a dot comes back whole.
    return dot == std::string::npos ? source : source.substr(dot + 1);
}

void TypeInfo::MakeDefaults() const {
    // The defaults are whatever a newly made instance writes. The unary plus turns the lambda into
    // a function pointer, so both arms of the conditional have one type. For a type without
    // newInstance each field still gets a null node, which keeps Default from trying again on
    // every call.
    std::unique_ptr<void, void (*)(void*)> fresh(
        newInstance ? newInstance() : nullptr, deleteInstance ? deleteInstance : +[](void*) {});
    WriteContext ctx;
    for (const FieldInfo& f : fields) {
        // Assigned rather than copied: a written null becomes a node of its own, spelt "~" like any other value.
        auto value = std::make_shared<YAML::Node>();
        if (fresh) *value = f.Write(fresh.get(), ctx);
        f.defaultValue = std::move(value);
    }
}

const TypeInfo* TypeInfo::Base() const {
    // A base type of void stands for having no base and ends every walk along the chain.
    if (baseType == std::type_index(typeid(void))) return nullptr;
    // Entries stay where they are once registered (registering again rebuilds them in place), so the base found
    // for a type is kept, by the type's entry, for as long as its base type stays the same: looking a type up hashes
    // its name, and copies walk these chains for every component. A base not registered yet is looked up again.
    // One table a thread: records may be read off the main thread.
    struct Found {
        std::type_index baseType;
        const TypeInfo* base;
    };
    thread_local std::unordered_map<const TypeInfo*, Found> found;
    if (auto it = found.find(this); it != found.end() && it->second.baseType == baseType) return it->second.base;
    const TypeInfo* base = TypeRegistry::Get().Find(baseType);
    if (base) found.insert_or_assign(this, Found{baseType, base});
    return base;
}

// The chain is collected from this type upwards and then read backwards, so base fields come
// first. The limit of 64 ends the walk if base types ever form a loop. A field redeclared in a
// derived type is listed twice, the derived one later.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t && chain.size() < 64; t = t->Base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
    return out;
}

// The search starts at this type and goes up, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    int guard = 0;
    for (const TypeInfo* t = this; t && guard < 64; t = t->Base(), ++guard)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    int guard = 0;
    for (const TypeInfo* t = this; t && guard < 64; t = t->Base(), ++guard)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

// `value` is left untouched when the name is not found, so a caller may put its fallback there
// beforehand.
bool TypeInfo::TryEnumValue(std::string_view valueName, int& value) const {
    for (auto& e : enumValues)
        if (e.name == valueName) {
            value = e.value;
            return true;
        }
    return false;
}

const EnumValue* TypeInfo::EnumByValue(int value) const {
    // When several names share one number, the one registered first is returned.
    for (auto& e : enumValues)
        if (e.value == value) return &e;
    return nullptr;
}

// ---------------------------------------------------------------- TypeRegistry

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo* TypeRegistry::Entry(std::string_view name, std::type_index type) {
    std::string key(name);
    auto it = byName_.find(key);
    TypeInfo* existing = it != byName_.end() ? it->second.get() : nullptr;
    // An alias counts only when no type has the key as its own name. Registering under an alias
    // rebuilds the aliased entry, which keeps its original name.
    if (auto alias = aliases_.find(key); !existing && alias != aliases_.end()) existing = alias->second;
    if (existing) {
        if (existing->type != type) {
            Logger::Error("Type name '" + key + "' is already registered for another type; registration ignored.");
            // A refused registration gets the scratch entry instead of null, so the caller can go
            // on adding fields and methods without a check and nothing reaches the lookup tables.
            return &scratch_;
        }
        // Registering again rebuilds the entry in place (pointers to it stay valid).
        TypeInfo* info = existing;
        // The TypeInfo keeps its address, but its field and method rows do not survive: a
        // FieldInfo or MethodInfo pointer taken earlier must be looked up again.
        info->fields.clear();
        info->methods.clear();
        info->enumValues.clear();
        info->conversions.clear();
        info->afterLoad = nullptr;
        info->beforeSave = nullptr;
        info->newInstance = nullptr;
        info->deleteInstance = nullptr;
        return info;
    }
    // One C++ type has one entry. A further name for it has to come through Alias, otherwise the
    // lookup by type would have two answers.
    if (auto t = byType_.find(type); t != byType_.end()) {
        Logger::Error("Type '" + key + "' is already registered as '" + t->second->name + "'; registration ignored.");
        return &scratch_;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = key;
    info->type = type;
    TypeInfo* raw = info.get();
    // byName_ owns the entry; byType_ and order_ hold raw pointers to it, as do the alias and
    // qualified name tables. The unique_ptr keeps the entry in place when the map rehashes.
    byName_.emplace(key, std::move(info));
    byType_.emplace(type, raw);
    order_.push_back(raw);
    return raw;
}

// The type must be registered before its alias. Giving the same alias to the same type again
// succeeds, and so does giving a type its own name, which adds no row.
bool TypeRegistry::Alias(std::string_view alias, std::type_index type) {
    std::string key(alias);
    auto t = byType_.find(type);
    if (t == byType_.end()) {
        Logger::Error("Type name '" + key + "' is given to a type that is not registered; ignored.");
        return false;
    }
    if (const TypeInfo* holder = TryFind(key); holder && holder != t->second) {
        Logger::Error("Type name '" + key + "' is already registered as '" + holder->name + "'; ignored.");
        return false;
    }
    if (key != t->second->name) aliases_[key] = t->second;
    return true;
}

const TypeInfo* TypeRegistry::TryFind(std::string_view name) const {
    std::string key(name);
    if (auto it = byName_.find(key); it != byName_.end()) return it->second.get();
    auto alias = aliases_.find(key);
    return alias == aliases_.end() ? nullptr : alias->second;
}

bool TypeRegistry::SetQualifiedName(TypeInfo* info, std::string_view fullName, std::string_view moduleName) {
    if (!info || info == &scratch_) return false;
    std::string key = std::string(fullName) + ", " + std::string(moduleName);
    // The conflict is checked before anything changes, so a refused call leaves the type with its
    // earlier qualified name.
    if (auto it = byQualified_.find(key); it != byQualified_.end() && it->second != info) {
        Logger::Error("Qualified type name '" + key + "' is already given to '" + it->second->name + "'; ignored.");
        return false;
    }
    // The old key is built from the names still stored in the entry, so it has to be erased before
    // they are overwritten; otherwise the old spelling would go on finding this type.
    if (!info->fullName.empty()) byQualified_.erase(info->fullName + ", " + info->moduleName);
    info->fullName = std::string(fullName);
    info->moduleName = std::string(moduleName);
    byQualified_[key] = info;
    return true;
}

const TypeInfo* TypeRegistry::FindQualified(std::string_view fullName, std::string_view moduleName) const {
    auto it = byQualified_.find(std::string(fullName) + ", " + std::string(moduleName));
    return it == byQualified_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindQualified(std::string_view qualifiedName) const {
    // The split is at the first comma: "Game.Door, Core" gives "Game.Door" and "Core", while any
    // further comma stays in the module part. Text without a comma, or with either part empty,
    // finds nothing.
    size_t comma = qualifiedName.find(',');
    if (comma == std::string_view::npos) return nullptr;
    std::string_view full = qualifiedName.substr(0, comma);
    std::string_view module = qualifiedName.substr(comma + 1);
    // The one blank after the comma is optional; nothing else is trimmed.
    if (!module.empty() && module.front() == ' ') module.remove_prefix(1);
    if (full.empty() || module.empty()) return nullptr;
    return FindQualified(full, module);
}

// Same lookup as TryFind, but a miss is logged. TryFind is for callers to whom an unknown name is
// an ordinary answer.
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const TypeInfo* t = TryFind(name);
    if (!t) Logger::Warning("Unknown type '" + std::string(name) + "'.");
    return t;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object* object) const {
    if (!object) return nullptr;
    // typeid on the dereferenced pointer gives the dynamic type, so an object held as a base is
    // found as what it really is. The object's own type name is tried only when that C++ type has
    // no entry.
    if (const TypeInfo* t = Find(typeid(*object))) return t;
    return TryFind(object->TypeName());
}

// A type counts as derived from itself. At every step up the chain the interfaces are followed
// too, with their own bases and interfaces through the recursion. An interface that is not
// registered is passed over, and null on either side is false.
bool TypeRegistry::IsA(const TypeInfo* derived, const TypeInfo* base) const {
    if (!derived || !base) return false;
    int guard = 0;
    for (const TypeInfo* t = derived; t && guard < 64; t = t->Base(), ++guard) {
        if (t == base) return true;
        for (auto& i : t->interfaces) {
            const TypeInfo* it = Find(i);
            if (it == base || (it && it != t && IsA(it, base))) return true;
        }
    }
    return false;
}

// Unknown names become null and give false without a warning.
bool TypeRegistry::IsA(std::string_view derived, std::string_view base) const {
    return IsA(TryFind(derived), TryFind(base));
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo* base, bool includeSelf) const {
    std::vector<const TypeInfo*> out;
    // The result follows the order of registration, so it is steady from call to call. Every
    // registered type is tested along its whole chain, so the cost grows with the registry.
    for (const TypeInfo* t : order_)
        if ((t != base || includeSelf) && IsA(t, base)) out.push_back(t);
    return out;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
    const TypeInfo* t = Find(name);
    if (!t) return nullptr;
    if (!t->createComponent) {
        Logger::Error("Type '" + std::string(name) + "' is not a component that can be made.");
        return nullptr;
    }
    return t->createComponent();
}

std::unique_ptr<Object> TypeRegistry::CreateObject(std::string_view name) const {
    const TypeInfo* t = Find(name);
    if (!t) return nullptr;
    // Components are tried first and returned as their Object base; createObject serves the other
    // types. Both ways hand ownership to the caller.
    if (t->createComponent) return t->createComponent();
    if (!t->createObject) {
        Logger::Error("Type '" + std::string(name) + "' cannot be made by name.");
        return nullptr;
    }
    return t->createObject();
}

const MethodInfo* TypeRegistry::FindMethod(const TypeInfo* type, std::string_view method) const {
    if (!type) return nullptr;
    // A method of the class chain wins over an interface method of the same name, even when the
    // interface belongs to a more derived type. Only after the whole chain has failed are
    // interfaces searched, nearest type first.
    if (const MethodInfo* m = type->FindMethod(method)) return m;
    // Interfaces' methods count too.
    int guard = 0;
    for (const TypeInfo* t = type; t && guard < 64; t = t->Base(), ++guard)
        for (auto& i : t->interfaces)
            if (const TypeInfo* it = Find(i); it && it != t)
                if (const MethodInfo* m = FindMethod(it, method)) return m;
    return nullptr;
}

bool TypeRegistry::InvokeMethod(Object* target, std::string_view method, const MethodArgument* arg) const {
    // A target whose control block holds no object is refused here, before its type is looked up
    // or anything is called on it.
    if (!target || !target->Control()->object) return false;
    const MethodInfo* m = FindMethod(TypeOf(target), method);
    if (!m || !m->invoke) return false;
    // The owner check is a dynamic one: the wrapper casts the target to the owner type.
    if (!m->owner || !m->owner->Self(target)) return false;
    // False can come from the method's wrapper as well as from the checks above, so a caller
    // cannot tell a missing method from a call that was turned down.
    return m->invoke(target, arg);
}

namespace {

// Calls `call` with each type of the chain that has fields, base first (the order of AllFields). A type's fields
// share one pointer to their owner, found once per type rather than once per field: copying templates does this
// for every component of every instance.
template <class F>
void ForEachFieldOwner(const TypeInfo* type, F&& call) {
    constexpr int MAX_CHAIN = 64;
    // A fixed array avoids a heap allocation on each copy. It is filled from the derived type
    // upwards and read from the end: for a chain of three, index 2 is the root and is called
    // first. Types without fields are skipped, which saves finding their owner pointer.
    const TypeInfo* chain[MAX_CHAIN];
    int count = 0;
    for (const TypeInfo* t = type; t && count < MAX_CHAIN; t = t->Base()) chain[count++] = t;
    for (int i = count - 1; i >= 0; --i)
        if (!chain[i]->fields.empty()) call(*chain[i]);
}

}  // namespace

bool TypeRegistry::CopyFields(const Object* src, Object* dst) const {
    const TypeInfo* t = TypeOf(src);
    // Both objects must resolve to the very same entry; a derived destination is refused too. A
    // null source has no type, and a null destination cannot match, so both give false.
    if (!t || TypeOf(dst) != t) return false;
    ForEachFieldOwner(t, [&](const TypeInfo& owner) {
        void* d = owner.Self(dst);
        const void* s = owner.Self(const_cast<Object*>(src));
        // If the owner's part cannot be found on either object, only that type's fields are
        // skipped; the others are still copied and the result stays true.
        if (!d || !s) return;
        for (const FieldInfo& f : owner.fields) f.Copy(d, s);
    });
    return true;
}

// Changes the object's own reference fields in place according to `map`. CopyFields leaves a
// copied reference on the same target as the source, so this is the step that points a copy at its
// new neighbours.
void TypeRegistry::RemapReferences(Object* object, const RemapTable& map) const {
    const TypeInfo* t = TypeOf(object);
    if (!t) return;
    ForEachFieldOwner(t, [&](const TypeInfo& owner) {
        if (void* self = owner.Self(object))
            for (const FieldInfo& f : owner.fields) f.Remap(self, map);
    });
}

std::unique_ptr<Object> TypeRegistry::CloneObject(const Object* original) const {
    const TypeInfo* t = TypeOf(original);
    if (!t) return nullptr;
    std::unique_ptr<Object> copy;
    if (t->createComponent) copy = t->createComponent();
    else if (t->createObject) copy = t->createObject();
    if (!copy) return nullptr;
    // The name is copied separately from the registered fields. References in the clone are not
    // remapped here.
    copy->name = original->name;
    CopyFields(original, copy.get());
    return copy;
}

namespace {

// Object types pass each field its owner's pointer (base fields live in the base part); records use their own
// fields only, on the record itself.
void* FieldSelf(const TypeInfo& type, void* self, const FieldInfo* f) {
    if (!type.fromObject) return f->owner == &type ? self : nullptr;
    // The cast back from void* is valid only if the pointer was an Object* when it became void*.
    // Callers of ReadFields and WriteFields must therefore pass the Object part of an object, not
    // a pointer to its most derived type.
    return f->owner->Self(static_cast<Object*>(self));
}

}  // namespace

bool TypeRegistry::ReadFields(const TypeInfo& type, void* self, const YAML::Node& map, ReadContext& ctx,
                              std::initializer_list<std::string_view> skipKeys) const {
    std::vector<MapEntry> entries;
    // When the entries cannot be obtained, the read ends before any field is touched, and
    // afterLoad does not run.
    if (!MapEntries(map, ctx, entries)) return false;
    bool ok = true;
    ++ctx.depth;
    for (auto& e : entries) {
        if (std::find(skipKeys.begin(), skipKeys.end(), e.key) != skipKeys.end()) continue;
        // Objects look up the key along their base chain, with the derived field winning. Records
        // search only their own list, where AddField keeps names unique, so at most one field
        // matches.
        const FieldInfo* f = type.fromObject ? type.FindField(e.key) : nullptr;
        if (!type.fromObject)
            for (const FieldInfo& own : type.fields)
                if (own.name == e.key) f = &own;
        if (!f) {
            ok = ctx.Fail(e.keyNode, "'" + type.name + "' has no field '" + e.key + "'");
            // One bad key does not stop the read: the remaining entries are still applied and the
            // failure is carried in `ok`. Fields that the data does not mention keep the value
            // they had.
            continue;
        }
        void* target = FieldSelf(type, self, f);
        if (!target) {
            ok = ctx.Fail(e.keyNode, "the field '" + e.key + "' cannot be read here");
            continue;
        }
        if (!f->Read(target, e.value, ctx)) ok = false;
    }
    --ctx.depth;
    // Runs after the last entry, even if some of them failed, so the hook must cope with a partly
    // read value. References left in ctx.deferred are not filled in yet at this point.
    if (type.afterLoad) type.afterLoad(self);
    return ok;
}

void TypeRegistry::WriteFields(const TypeInfo& type, const void* self, YAML::Node& map, WriteContext& ctx) const {
    // The hook rebuilds the stored form from run-time tables before it is written.
    if (type.beforeSave) type.beforeSave(const_cast<void*>(self));
    std::vector<const FieldInfo*> fields;
    if (type.fromObject) {
        fields = type.AllFields();
    } else {
        for (const FieldInfo& f : type.fields) fields.push_back(&f);
    }
    for (const FieldInfo* f : fields) {
        const void* target = FieldSelf(type, const_cast<void*>(self), f);
        // Base fields are written first. When a derived type redeclares a name, its later
        // assignment replaces the base value under that key, which matches the field ReadFields
        // picks for it.
        if (target) map[f->name] = f->Write(target, ctx);
    }
}

}  // namespace engine
