/*
 * Moves field values between YAML nodes and C++ memory, and redirects the references among them
 * through a remap table. The plain readers and writers handle one value each; the functions below
 * them wrap these behind ValueKind descriptors, whose read, write, copy and remap pointers work on
 * untyped memory. Resource references are resolved at once through the links given to
 * SetResourceLinks, while scene ids and callback targets are queued in ctx.deferred and looked up
 * in ctx.ids when those steps run. The queued steps hold raw pointers into the values read, so
 * these must neither move nor die before then.
 */
#include "engine/registry/FieldTraits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/registry/ResourceLinks.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
std::string_view DemangledName(const std::type_info& type);
}

namespace engine::detail {
namespace {

std::string TypeLabel(const std::type_info& type) {
    if (const TypeInfo* t = TypeRegistry::Get().Find(type)) return t->name;
    // An interface that components implement is named by its C++ name.
    if (type != typeid(Object)) return std::string(DemangledName(type));
    return "object";
}

// Scalars are quoted as written, so an empty text shows as '' in a message instead of vanishing.
std::string Describe(const YAML::Node& node) {
    if (node.IsMap()) return "a mapping";
    if (node.IsSequence()) return "a list";
    if (node.IsNull()) return "nothing";
    return "'" + node.Scalar() + "'";
}

// Numbers in data mean the same on every machine: parsed and written without the process locale (a global C++
// locale with a decimal comma would otherwise turn "2.5" into a failure). YAML's .inf and .nan are read too, for
// the readers below to judge; a number beyond a double's range sets `outOfRange`.
bool InvariantDouble(const std::string& text, double& out, bool* outOfRange = nullptr) {
    // The sign is taken off by hand because from_chars refuses a leading plus: for "-2.5" it is
    // given "2.5" and the result is negated at the end.
    std::string_view t(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t == ".inf" || t == ".Inf" || t == ".INF") {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == ".nan" || text == ".NaN" || text == ".NAN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // from_chars would also read "inf", "nan" and a second minus sign. Requiring a digit or a dot
    // here refuses them, so "--5" is no number.
    if (t.empty() || !((t.front() >= '0' && t.front() <= '9') || t.front() == '.')) return false;
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // from_chars reports overflow and underflow alike, so "1e999" and "1e-999" both set the flag.
    // The pointer test keeps it clear for "1e999x", which is not a number at all.
    if (r.ec == std::errc::result_out_of_range && outOfRange) *outOfRange = r.ptr == t.data() + t.size();
    // Characters left over refuse the text: "2.5f" stops at the f and "0x10" at the x. `out` is
    // not touched then.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    out = negative ? -v : v;
    return true;
}

// Gives the shortest text that reads back as the same F. Infinity and NaN are spelled the YAML
// way, since to_chars would write "inf" and "nan", which InvariantDouble refuses.
template <class F>
std::string InvariantText(F value) {
    if (std::isnan(value)) return ".nan";
    if (std::isinf(value)) return value > 0 ? ".inf" : "-.inf";
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the call cannot run out of room.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

}  // namespace

// yaml-cpp does the decoding, so yes, no, on and off are taken as well as true and false.
bool ReadBool(const YAML::Node& node, bool& out, ReadContext& ctx) {
    if (!ctx.Spend(node)) return false;
    if (node.IsScalar() && YAML::convert<bool>::decode(node, out)) return true;
    return ctx.Fail(node, "expected true or false, got " + Describe(node));
}

// Accepts whole numbers from lo to hi, both included. `out` is overwritten before the range is
// checked, so it means nothing after false: with lo 0 and hi 255, the text 300 still leaves 300 in
// it.
bool ReadInt(const YAML::Node& node, long long& out, long long lo, long long hi, ReadContext& ctx) {
    if (!ctx.Spend(node)) return false;
    if (node.IsScalar() && YAML::convert<long long>::decode(node, out)) {
        if (out < lo || out > hi) return ctx.Fail(node, "the number " + node.Scalar() + " is out of range");
        return true;
    }
    return ctx.Fail(node, "expected a whole number, got " + Describe(node));
}

// A number that is not finite is refused where it would only do harm (a pose or a mass of NaN makes every physics
// step NaN): not a number everywhere, and a number too large for its field. An infinity written as one (.inf) is
// kept in a single number, where it means "no end" (the tangent of a stepped curve); a vector, rotation, colour,
// rectangle or bounds never holds one.
bool ReadDouble(const YAML::Node& node, double& out, ReadContext& ctx) {
    if (!ctx.Spend(node)) return false;
    bool outOfRange = false;
    // The flag is set only when the whole text was a number, so 1e999 is reported as out of range
    // and abc as not a number.
    if (!node.IsScalar() || !InvariantDouble(node.Scalar(), out, &outOfRange)) {
        if (outOfRange) return ctx.Fail(node, "the number " + node.Scalar() + " is out of range");
        return ctx.Fail(node, "expected a number, got " + Describe(node));
    }
    if (std::isnan(out)) return ctx.Fail(node, "expected a number, got " + Describe(node) + " (not a number)");
    return true;
}

bool ReadFloat(const YAML::Node& node, float& out, ReadContext& ctx) {
    double d = 0;
    if (!ReadDouble(node, d, ctx)) return false;
    // Catches what a double holds but a float does not, such as 1e39, before the cast. The
    // isfinite test lets a written .inf pass.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        return ctx.Fail(node, "the number " + node.Scalar() + " is out of range");
    out = static_cast<float>(d);
    return true;
}

// Null counts as an empty text. Numbers and booleans are kept as they are spelled, so 007 stays
// "007".
bool ReadString(const YAML::Node& node, std::string& out, ReadContext& ctx) {
    if (!ctx.Spend(node)) return false;
    if (node.IsNull()) {
        out.clear();
        return true;
    }
    if (node.IsScalar()) {
        out = node.Scalar();
        return true;
    }
    return ctx.Fail(node, "expected a text, got " + Describe(node));
}

// Fills `out` from a list of exactly `count` numbers, or of `altCount` when that is not zero, and
// puts the length found in `got`. `out` needs room for the larger of the two. On failure `got` is
// left alone, but the items before the bad one are already written: [1, 2, x] leaves 1 and 2
// behind.
bool ReadFloats(const YAML::Node& node, float* out, int count, int altCount, int& got, ReadContext& ctx,
                const char* what) {
    if (!ctx.Spend(node)) return false;
    // Anything but a list gets -1, which matches no real count and so ends in the same message as
    // a wrong length.
    int n = node.IsSequence() ? static_cast<int>(node.size()) : -1;
    if (n != count && (altCount == 0 || n != altCount)) return ctx.Fail(node, std::string("expected ") + what);
    for (int i = 0; i < n; ++i) {
        double d = 0;
        const YAML::Node item = node[i];
        if (!item.IsScalar() || !InvariantDouble(item.Scalar(), d))
            return ctx.Fail(item, std::string("expected ") + what + ", got " + Describe(item));
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return ctx.Fail(item, std::string("expected ") + what + " of finite numbers, got " + Describe(item));
        out[i] = static_cast<float>(d);
    }
    got = n;
    return true;
}

YAML::Node WriteFloat(double value) { return YAML::Node(InvariantText(value)); }

YAML::Node WriteFloats(const float* values, int count) {
    YAML::Node out(YAML::NodeType::Sequence);
    for (int i = 0; i < count; ++i) out.push_back(InvariantText(values[i]));
    // Flow style keeps the numbers on one line, as in [0, 1.5, 0].
    out.SetStyle(YAML::EmitterStyle::Flow);
    return out;
}

// Names are tried first, then a whole number in the range of int. The number need not belong to a
// listed value, so one that WriteEnum had to write as a number can be read again. An unregistered
// type still reads numbers, as only the names come from the registry.
bool ReadEnum(std::type_index type, const YAML::Node& node, int& out, ReadContext& ctx) {
    if (!ctx.Spend(node)) return false;
    const TypeInfo* t = TypeRegistry::Get().Find(type);
    if (!node.IsScalar()) return ctx.Fail(node, "expected an enumeration name or number, got " + Describe(node));
    if (t && t->TryEnumValue(node.Scalar(), out)) return true;
    long long number = 0;
    if (YAML::convert<long long>::decode(node, number) && number >= INT_MIN && number <= INT_MAX) {
        out = static_cast<int>(number);
        return true;
    }
    std::string names;
    if (t)
        for (auto& e : t->enumValues) names += (names.empty() ? "" : ", ") + e.name;
    return ctx.Fail(node, "'" + node.Scalar() + "' is not a value of " +
                              (t ? t->name : std::string("the enumeration")) +
                              (names.empty() ? "" : " (" + names + ")"));
}

YAML::Node WriteEnum(std::type_index type, int value) {
    const TypeInfo* t = TypeRegistry::Get().Find(type);
    if (t)
        if (const EnumValue* e = t->EnumByValue(value)) return YAML::Node(e->name);
    return YAML::Node(value);
}

// A null node succeeds and leaves the fields of `self` as they were, so values set beforehand
// stay. The registry is asked first, which makes an unregistered type fail even for null.
bool ReadRecord(std::type_index type, void* self, const YAML::Node& node, ReadContext& ctx) {
    if (!ctx.Spend(node)) return false;
    const TypeInfo* t = TypeRegistry::Get().Find(type);
    if (!t) return ctx.Fail(node, "internal: a record type is not registered");
    if (node.IsNull()) return true;
    if (!node.IsMap()) return ctx.Fail(node, "expected the fields of '" + t->name + "', got " + Describe(node));
    return TypeRegistry::Get().ReadFields(*t, self, node, ctx);
}

YAML::Node WriteRecord(std::type_index type, const void* self, WriteContext& ctx) {
    YAML::Node out(YAML::NodeType::Map);
    if (const TypeInfo* t = TypeRegistry::Get().Find(type)) TypeRegistry::Get().WriteFields(*t, self, out, ctx);
    return out;
}

// Hands each registered field its own remapping; a type the registry does not know is left alone.
void RemapRecord(std::type_index type, void* self, const RemapTable& map) {
    const TypeInfo* t = TypeRegistry::Get().Find(type);
    if (!t) return;
    for (const FieldInfo& f : t->fields) f.Remap(self, map);
}

namespace {
// A function-local static is built on first use, so the links can be set or read even while other
// static objects are still being constructed.
ResourceLinks& Links() {
    static ResourceLinks links;
    return links;
}
}  // namespace

// Without a loader each path gives null, and ReadReference reports such a resource as missing.
Object* LoadResourceForField(const std::string& path, const std::type_info* want) {
    return Links().load ? Links().load(path, want) : nullptr;
}

namespace {

// {ref: id} or {resource: path}: the one key and its value; false when the node is neither.
bool RefForm(const YAML::Node& node, std::string& key, YAML::Node& value) {
    // Exactly one key is allowed, so {ref: a, resource: b} is refused instead of being read as
    // either. `key` and `value` may have been set even when the result is false.
    if (!node.IsMap() || node.size() != 1) return false;
    auto it = node.begin();
    if (!it->first.IsScalar()) return false;
    key = it->first.Scalar();
    value = it->second;
    return key == "ref" || key == "resource";
}

}  // namespace

// Passes the object to `assign`: at once for null or a resource, later for an id, because the
// object with that id may come further down in the data. For an id, true therefore only means that
// the reference is well formed; an unknown one is reported when the deferred step runs, and
// `assign` is not called then.
bool ReadReference(const YAML::Node& node, ReadContext& ctx, const RefSpec& spec, std::function<void(Object*)> assign) {
    if (!ctx.Spend(node)) return false;
    if (node.IsNull()) {
        assign(nullptr);
        return true;
    }
    std::string key;
    YAML::Node value;
    if (!RefForm(node, key, value) || !value.IsScalar())
        return ctx.Fail(node, "expected {ref: <id>}, {resource: <path>} or null for a " + TypeLabel(*spec.target));
    std::string text = value.Scalar();
    if (key == "resource") {
        Object* o = spec.fromResource ? spec.fromResource(text) : nullptr;
        // A path can load and still give the wrong type, so the object is tested before it is
        // assigned.
        if (!o || !spec.accepts(o))
            return ctx.Fail(value, "resource '" + text + "' is missing or is not a " + TypeLabel(*spec.target));
        assign(o);
        return true;
    }
    if (!spec.fromGameObject)
        return ctx.Fail(value, "a " + TypeLabel(*spec.target) + " is not a scene object; use {resource: <path>}");
    // The deferred step takes along the line number, the text and a copy of the spec, so it
    // depends on neither the node nor the caller's spec when it runs.
    int line = LineOf(value);
    RefSpec copy = spec;
    ctx.deferred.push_back([text, line, copy, assign = std::move(assign)](ReadContext& c) {
        auto it = c.ids.find(text);
        if (it == c.ids.end()) {
            c.Fail(line, "no object has the id '" + text + "'");
            return;
        }
        // Ids belong to game objects, so the spec picks out of the object what the field holds,
        // for example one of its components.
        Object* o = copy.fromGameObject(it->second);
        if (!o) {
            c.Fail(line, "the object '" + text + "' has no " + TypeLabel(*copy.target));
            return;
        }
        assign(o);
    });
    return true;
}

// A component is written as the id of its game object, since ids are kept per object; the reading
// side picks the component out again through fromGameObject. What has no id here is tried as a
// resource, and what has no path either becomes null with a warning.
YAML::Node WriteReference(const Object* target, WriteContext& ctx) {
    if (!target) return YAML::Node();
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (!go)
        if (auto* c = dynamic_cast<const Component*>(target)) go = c->GetGameObject();
    YAML::Node out(YAML::NodeType::Map);
    out.SetStyle(YAML::EmitterStyle::Flow);
    if (go) {
        auto it = ctx.ids.find(go);
        if (it != ctx.ids.end()) {
            out["ref"] = it->second;
            return out;
        }
    }
    // For a component whose object is not among the written ones, the path asked for is that of
    // the game object.
    const Object* resource = go ? static_cast<const Object*>(go) : target;
    std::string path = Links().pathOf ? Links().pathOf(resource) : std::string();
    if (!path.empty()) {
        out["resource"] = path;
        return out;
    }
    Logger::Warning("A reference to '" + target->name + "' points outside the written objects; it is written as null.");
    return YAML::Node();
}

// ---------------------------------------------------------------- callback lists

namespace {

// The receiver of a bound call on an object: the named component, else the object itself when it has the method,
// else its first component that has it.
Object* FindReceiver(GameObject* go, const std::string& component, const std::string& method, std::string& why) {
    auto& registry = TypeRegistry::Get();
    if (!component.empty()) {
        const TypeInfo* want = registry.TryFind(component);
        if (!want) {
            why = "unknown component type '" + component + "'";
            return nullptr;
        }
        // IsA lets a base type's name match too: "Behaviour" finds the first component derived
        // from it. Whether that component has the method is left to the caller to check.
        for (auto& c : go->Components())
            if (registry.IsA(registry.TypeOf(c.get()), want)) return c.get();
        why = "the object has no " + component;
        return nullptr;
    }
    // The object's own methods win when no component is named: SetActive goes to the game object
    // even if a component has a method of that name.
    if (registry.FindMethod(registry.TypeOf(go), method)) return go;
    for (auto& c : go->Components())
        if (registry.FindMethod(registry.TypeOf(c.get()), method)) return c.get();
    why = "nothing on the object has a method '" + method + "'";
    return nullptr;
}

// The method's parameter kind, not the YAML, decides how the node is read: 5 becomes a number for
// a Float method and the text "5" for a String one. `entry.method` must be set already, as the
// messages quote it.
bool ReadArgument(const YAML::Node& node, ArgKind kind, CallbackEntry& entry, ReadContext& ctx) {
    switch (kind) {
        case ArgKind::None: return ctx.Fail(node, "the method '" + entry.method + "' takes no argument");
        case ArgKind::Bool: {
            bool b = false;
            if (!ReadBool(node, b, ctx)) return false;
            entry.argument = MethodArgument::Bool(b);
            return true;
        }
        case ArgKind::Int: {
            long long v = 0;
            if (!ReadInt(node, v, INT_MIN, INT_MAX, ctx)) return false;
            entry.argument = MethodArgument::Int(static_cast<int>(v));
            return true;
        }
        case ArgKind::Float: {
            float v = 0;
            if (!ReadFloat(node, v, ctx)) return false;
            entry.argument = MethodArgument::Float(v);
            return true;
        }
        case ArgKind::String: {
            std::string s;
            if (!ReadString(node, s, ctx)) return false;
            entry.argument = MethodArgument::String(s);
            return true;
        }
        case ArgKind::Object: {
            // Any game object or resource will do here, so the loader is given null as the wanted
            // type.
            static const RefSpec spec{&typeid(Object), [](GameObject* g) -> Object* { return g; },
                                      [](const std::string& path) { return LoadResourceForField(path, nullptr); },
                                      [](Object*) { return true; }};
            // Set before the reference is read, so that the entry has a fixed argument even when
            // the data says null or the id is not resolved yet.
            entry.argument = MethodArgument::ObjectRef(nullptr);
            // This runs inside a deferred step, and for {ref: id} ReadReference queues another, so
            // ctx.deferred can grow while it is being worked through. The entry has to stay in
            // place until that second step has run too.
            CallbackEntry* slot = &entry;
            return ReadReference(node, ctx, spec, [slot](Object* o) { slot->argument.objectValue = o; });
        }
        case ArgKind::Other: break;
    }
    return ctx.Fail(node, "arguments of the method '" + entry.method + "' cannot be given in data");
}

}  // namespace

// Checks the form of each entry now and leaves the target and argument to a deferred step: the ids
// may not all be known yet, and the argument's kind depends on the method found. A faulty entry
// does not stop the others from being read. It stays in the list without a target, and
// InvokeCallbackEntry skips it.
bool ReadCallbacks(const YAML::Node& node, std::vector<CallbackEntry>& out, ReadContext& ctx) {
    if (!ctx.Spend(node)) return false;
    out.clear();
    if (node.IsNull()) return true;
    if (!node.IsSequence()) return ctx.Fail(node, "expected a list of {target, method, argument} entries");
    // Sized first: resolution later fills the entries in place.
    out.resize(node.size());
    bool ok = true;
    for (size_t i = 0; i < node.size(); ++i) {
        const YAML::Node item = node[i];
        std::vector<MapEntry> entries;
        if (!MapEntries(item, ctx, entries)) {
            ok = false;
            continue;
        }
        std::string targetId, component;
        YAML::Node targetNode, argument;
        // Tells "argument: null" from no argument at all. The first is read as a value; the second
        // leaves the entry to pass on whatever Invoke was given.
        bool hasArgument = false;
        CallbackEntry& entry = out[i];
        for (auto& e : entries) {
            if (e.key == "target") {
                targetNode = e.value;
                std::string key;
                YAML::Node value;
                // A bare id and {ref: id} mean the same here; WriteCallbacks writes the bare form.
                if (e.value.IsScalar()) targetId = e.value.Scalar();
                else if (RefForm(e.value, key, value) && key == "ref" && value.IsScalar()) targetId = value.Scalar();
                else ok = ctx.Fail(e.value, "a callback target is the id of an object");
            } else if (e.key == "method") {
                // The read stands before the && so that it still runs, and reports its own fault,
                // after an earlier key has failed.
                ok = ReadString(e.value, entry.method, ctx) && ok;
            } else if (e.key == "component") {
                ok = ReadString(e.value, component, ctx) && ok;
            } else if (e.key == "argument") {
                argument = e.value;
                hasArgument = true;
            } else {
                ok = ctx.Fail(e.keyNode, "a callback entry has no key '" + e.key + "'");
            }
        }
        if (entry.method.empty()) {
            ok = ctx.Fail(item, "a callback entry needs a method");
            continue;
        }
        if (targetId.empty()) {
            ok = ctx.Fail(item, "a callback entry needs a target");
            continue;
        }
        int line = LineOf(targetNode);
        // The pointer holds only because `out` already has its final size. Growing the list before
        // the deferred steps run would leave them a dangling pointer, and a copy made before then
        // would miss the targets.
        CallbackEntry* slot = &entry;
        ctx.deferred.push_back([slot, targetId, component, argument, hasArgument, line](ReadContext& c) {
            auto it = c.ids.find(targetId);
            if (it == c.ids.end()) {
                c.Fail(line, "no object has the id '" + targetId + "'");
                return;
            }
            std::string why;
            Object* receiver = FindReceiver(it->second, component, slot->method, why);
            if (!receiver) {
                c.Fail(line, "callback '" + slot->method + "' on '" + targetId + "': " + why);
                return;
            }
            // A component named in the data was found by its type alone, so the method still has
            // to be looked up; its parameter kind is also what ReadArgument needs.
            const MethodInfo* m = TypeRegistry::Get().FindMethod(TypeRegistry::Get().TypeOf(receiver), slot->method);
            if (!m) {
                c.Fail(line, "'" + std::string(receiver->TypeName()) + "' has no method '" + slot->method + "'");
                return;
            }
            slot->target = receiver;
            if (hasArgument) ReadArgument(argument, m->argKind, *slot, c);
        });
    }
    return ok;
}

YAML::Node WriteCallbacks(const std::vector<CallbackEntry>& entries, WriteContext& ctx) {
    YAML::Node out(YAML::NodeType::Sequence);
    for (auto& e : entries) {
        YAML::Node item(YAML::NodeType::Map);
        Object* target = e.target.Get();
        GameObject* go = dynamic_cast<GameObject*>(target);
        auto* component = dynamic_cast<Component*>(target);
        // A callback on a component is stored as its object's id plus the component's type name,
        // the two things FindReceiver searches by. A callback on the object itself gets no
        // component key.
        if (component) go = component->GetGameObject();
        auto it = go ? ctx.ids.find(go) : ctx.ids.end();
        // A target that is gone gives no object and ends here as well, so its entry is dropped
        // like one that points outside.
        if (it == ctx.ids.end()) {
            Logger::Warning("A callback to '" + e.method + "' targets nothing among the written objects; dropped.");
            continue;
        }
        item["target"] = it->second;
        if (component)
            item["component"] =
                std::string(TypeRegistry::Get().TypeOf(component) ? TypeRegistry::Get().TypeOf(component)->name
                                                                  : std::string(component->TypeName()));
        item["method"] = e.method;
        switch (e.argument.kind) {
            // Without the key, reading leaves hasArgument false, and the entry goes on passing the
            // invoked value.
            case ArgKind::None: break;
            case ArgKind::Int: item["argument"] = e.argument.intValue; break;
            case ArgKind::Float: item["argument"] = e.argument.floatValue; break;
            case ArgKind::Bool: item["argument"] = e.argument.boolValue; break;
            case ArgKind::String: item["argument"] = e.argument.stringValue; break;
            case ArgKind::Object: item["argument"] = WriteReference(e.argument.objectValue.Get(), ctx); break;
            case ArgKind::Other: break;
        }
        out.push_back(item);
    }
    return out;
}

// Both references an entry can hold go through the map; the method name and plain arguments have
// nothing to redirect.
void RemapCallbacks(std::vector<CallbackEntry>& entries, const RemapTable& map) {
    for (auto& e : entries) {
        RemapRef(e.target, map);
        RemapRef(e.argument.objectValue, map);
    }
}

void InvokeCallbackEntry(const CallbackEntry& entry, const MethodArgument* dynamicArgument) {
    Object* target = entry.target.Get();
    if (!target) return;
    // The entry's fixed argument wins over the invoked value. With neither, `arg` is null, as for
    // an entry without an argument in a list that takes no parameter.
    const MethodArgument* arg = entry.argument.kind != ArgKind::None ? &entry.argument : dynamicArgument;
    if (!TypeRegistry::Get().InvokeMethod(target, entry.method, arg))
        Logger::Warning("Callback '" + entry.method + "' could not be called on '" + target->name + "'.");
}

// ---------------------------------------------------------------- the generic kinds' descriptors

namespace {

// The cast is unchecked: `Operations` must be the type that EnumKind, RefKind, ListKind or
// CallbackKind stored in this descriptor. RecordKind stores null, so a record's descriptor must
// not come here.
template <class Operations>
const Operations& OperationsOf(const ValueKind& kind) {
    return *static_cast<const Operations*>(kind.operations);
}

// Goes through an int because ReadEnum does not know the enumeration's C++ type; `set` turns the
// number into it. On failure the value keeps what it had.
bool ReadEnumValue(const ValueKind& kind, const YAML::Node& node, void* value, ReadContext& ctx) {
    int number = 0;
    if (!ReadEnum(kind.type, node, number, ctx)) return false;
    OperationsOf<EnumOperations>(kind).set(value, number);
    return true;
}

YAML::Node WriteEnumValue(const ValueKind& kind, const void* value, WriteContext&) {
    return WriteEnum(kind.type, OperationsOf<EnumOperations>(kind).get(value));
}

bool ReadRefValue(const ValueKind& kind, const YAML::Node& node, void* value, ReadContext& ctx) {
    const RefOperations& ops = OperationsOf<RefOperations>(kind);
    // Cleared first, so a reference that cannot be resolved ends up null instead of keeping the
    // object it had before.
    ops.set(value, nullptr);
    return ReadReference(node, ctx, ops.spec, [value, set = ops.set](Object* o) { set(value, o); });
}

YAML::Node WriteRefValue(const ValueKind& kind, const void* value, WriteContext& ctx) {
    return WriteReference(OperationsOf<RefOperations>(kind).get(value), ctx);
}

// A reference to an object the map does not list stays as it is; only those with a counterpart
// there are swapped.
void RemapRefValue(const ValueKind& kind, void* value, const RemapTable& map) {
    const RefOperations& ops = OperationsOf<RefOperations>(kind);
    Object* current = ops.get(value);
    if (!current) return;
    auto it = map.find(current);
    if (it != map.end()) ops.set(value, it->second);
}

bool ReadList(const ValueKind& kind, const YAML::Node& node, void* value, ReadContext& ctx) {
    if (!ctx.Spend(node)) return false;
    const ListOperations& ops = OperationsOf<ListOperations>(kind);
    if (node.IsNull()) {
        ops.resize(value, 0);
        return true;
    }
    if (!node.IsSequence()) return ctx.Fail(node, "expected a list");
    // Sized first and read in place: references resolved later point into these elements.
    ops.resize(value, 0);
    // Growing from empty makes the elements anew. A plain resize would keep old ones, and a record
    // whose data names only some fields would then mix in leftovers.
    ops.resize(value, node.size());
    const ValueKind& element = ops.element();
    bool ok = true;
    // Raised around the elements only, so nesting adds up: in [[1]] the 1 is read two levels
    // deeper than the outer list.
    ++ctx.depth;
    // All elements are read even after one has failed, so a single pass reports the faults of the
    // whole list.
    for (size_t i = 0; i < node.size(); ++i) ok = element.read(element, node[i], ops.at(value, i), ctx) && ok;
    --ctx.depth;
    return ok;
}

YAML::Node WriteList(const ValueKind& kind, const void* value, WriteContext& ctx) {
    const ListOperations& ops = OperationsOf<ListOperations>(kind);
    const ValueKind& element = ops.element();
    // `at` takes a non-const pointer, hence the cast; the elements are only read through it.
    void* list = const_cast<void*>(value);
    YAML::Node out(YAML::NodeType::Sequence);
    for (size_t i = 0, n = ops.size(value); i < n; ++i) out.push_back(element.write(element, ops.at(list, i), ctx));
    return out;
}

void CopyList(const ValueKind& kind, void* dst, const void* src) {
    // Copying a list onto itself would otherwise empty the source before anything was copied.
    if (dst == src) return;
    const ListOperations& ops = OperationsOf<ListOperations>(kind);
    const ValueKind& element = ops.element();
    void* from = const_cast<void*>(src);
    size_t n = ops.size(src);
    ops.resize(dst, 0);
    ops.resize(dst, n);
    // Each element is copied by its own descriptor, so a list of lists is copied all the way down.
    for (size_t i = 0; i < n; ++i) element.copy(element, ops.at(dst, i), ops.at(from, i));
}

// element.remap is called unchecked: ListKind installs this function only when the element's
// descriptor has one.
void RemapList(const ValueKind& kind, void* value, const RemapTable& map) {
    const ListOperations& ops = OperationsOf<ListOperations>(kind);
    const ValueKind& element = ops.element();
    for (size_t i = 0, n = ops.size(value); i < n; ++i) element.remap(element, ops.at(value, i), map);
}

bool ReadRecordValue(const ValueKind& kind, const YAML::Node& node, void* value, ReadContext& ctx) {
    return ReadRecord(kind.type, value, node, ctx);
}

YAML::Node WriteRecordValue(const ValueKind& kind, const void* value, WriteContext& ctx) {
    return WriteRecord(kind.type, value, ctx);
}

void RemapRecordValue(const ValueKind& kind, void* value, const RemapTable& map) { RemapRecord(kind.type, value, map); }

bool ReadCallbackValue(const ValueKind& kind, const YAML::Node& node, void* value, ReadContext& ctx) {
    return ReadCallbacks(node, *OperationsOf<CallbackOperations>(kind).entries(value), ctx);
}

YAML::Node WriteCallbackValue(const ValueKind& kind, const void* value, WriteContext& ctx) {
    return WriteCallbacks(*OperationsOf<CallbackOperations>(kind).entries(const_cast<void*>(value)), ctx);
}

void RemapCallbackValue(const ValueKind& kind, void* value, const RemapTable& map) {
    RemapCallbacks(*OperationsOf<CallbackOperations>(kind).entries(value), map);
}

// Fills in what the kinds share; the caller adds read, write and, where references can occur,
// remap. `operations` is kept as a bare pointer, so it has to outlive the descriptor and its
// copies.
ValueKind Kind(FieldKind kind, std::type_index type, std::type_index element, FieldKind elementKind, Copier copy,
               const void* operations) {
    ValueKind k;
    k.kind = kind;
    k.type = type;
    k.elementType = element;
    k.elementKind = elementKind;
    k.copy = copy;
    k.operations = operations;
    return k;
}

}  // namespace

// No remap is set, as an enumeration holds no references; ListKind then skips it for lists of them
// too.
ValueKind EnumKind(std::type_index type, Copier copy, const EnumOperations* operations) {
    ValueKind k = Kind(FieldKind::Enum, type, type, FieldKind::Enum, copy, operations);
    k.read = &ReadEnumValue;
    k.write = &WriteEnumValue;
    return k;
}

// Scene and resource references share these functions. `kind` only labels the field; the spec
// inside `operations` decides which forms ReadReference accepts.
ValueKind RefKind(FieldKind kind, std::type_index type, std::type_index target, Copier copy,
                  const RefOperations* operations) {
    ValueKind k = Kind(kind, type, target, kind, copy, operations);
    k.read = &ReadRefValue;
    k.write = &WriteRefValue;
    k.remap = &RemapRefValue;
    return k;
}

ValueKind ListKind(std::type_index type, std::type_index element, const ListOperations* operations) {
    // The element's descriptor is needed at once, for its kind and its remap, so it must be
    // obtainable while the list's is being made.
    const ValueKind& e = operations->element();
    ValueKind k = Kind(FieldKind::List, type, element, e.kind, &CopyList, operations);
    k.read = &ReadList;
    k.write = &WriteList;
    if (e.remap) k.remap = &RemapList;
    return k;
}

// Keeps just the type index and looks the record up on each use, so the descriptor can be made
// before the type is registered. For the same reason remap is set without knowing whether a field
// holds references.
ValueKind RecordKind(std::type_index type, Copier copy) {
    ValueKind k = Kind(FieldKind::Record, type, type, FieldKind::Record, copy, nullptr);
    k.read = &ReadRecordValue;
    k.write = &WriteRecordValue;
    k.remap = &RemapRecordValue;
    return k;
}

// The functions see only the stored entries that `entries` hands out. Run-time listeners are plain
// functions with no name to write, so they take no part in reading, writing or remapping.
ValueKind CallbackKind(std::type_index type, std::type_index element, Copier copy,
                       const CallbackOperations* operations) {
    ValueKind k = Kind(FieldKind::CallbackList, type, element, FieldKind::CallbackList, copy, operations);
    k.read = &ReadCallbackValue;
    k.write = &WriteCallbackValue;
    k.remap = &RemapCallbackValue;
    return k;
}

}  // namespace engine::detail

namespace engine {

// The built-in value types' descriptors, made from their traits once, here.
template <>
const ValueKind& ValueKindOf<bool>() {
    return detail::TraitsKind<bool>();
}
// char, signed char and unsigned char are three distinct types in C++, so each has its own
// specialisation.
template <>
const ValueKind& ValueKindOf<char>() {
    return detail::TraitsKind<char>();
}
template <>
const ValueKind& ValueKindOf<signed char>() {
    return detail::TraitsKind<signed char>();
}
template <>
const ValueKind& ValueKindOf<unsigned char>() {
    return detail::TraitsKind<unsigned char>();
}
template <>
const ValueKind& ValueKindOf<short>() {
    return detail::TraitsKind<short>();
}
template <>
const ValueKind& ValueKindOf<unsigned short>() {
    return detail::TraitsKind<unsigned short>();
}
template <>
const ValueKind& ValueKindOf<int>() {
    return detail::TraitsKind<int>();
}
template <>
const ValueKind& ValueKindOf<unsigned int>() {
    return detail::TraitsKind<unsigned int>();
}
// long is a type of its own even where it is as wide as int or long long, so it needs its own
// entry beside them.
template <>
const ValueKind& ValueKindOf<long>() {
    return detail::TraitsKind<long>();
}
template <>
const ValueKind& ValueKindOf<unsigned long>() {
    return detail::TraitsKind<unsigned long>();
}
template <>
const ValueKind& ValueKindOf<long long>() {
    return detail::TraitsKind<long long>();
}
template <>
const ValueKind& ValueKindOf<unsigned long long>() {
    return detail::TraitsKind<unsigned long long>();
}
template <>
const ValueKind& ValueKindOf<float>() {
    return detail::TraitsKind<float>();
}
template <>
const ValueKind& ValueKindOf<double>() {
    return detail::TraitsKind<double>();
}
template <>
const ValueKind& ValueKindOf<std::string>() {
    return detail::TraitsKind<std::string>();
}
template <>
const ValueKind& ValueKindOf<Vector2>() {
    return detail::TraitsKind<Vector2>();
}
template <>
const ValueKind& ValueKindOf<Vector3>() {
    return detail::TraitsKind<Vector3>();
}
template <>
const ValueKind& ValueKindOf<Vector4>() {
    return detail::TraitsKind<Vector4>();
}
template <>
const ValueKind& ValueKindOf<Quaternion>() {
    return detail::TraitsKind<Quaternion>();
}
template <>
const ValueKind& ValueKindOf<Color>() {
    return detail::TraitsKind<Color>();
}
template <>
const ValueKind& ValueKindOf<Rect>() {
    return detail::TraitsKind<Rect>();
}
template <>
const ValueKind& ValueKindOf<Bounds>() {
    return detail::TraitsKind<Bounds>();
}
// std::vector<bool> hands out proxies instead of real bool elements, so ListKind, which works on
// the address of each element, cannot serve it; it goes through traits instead.
template <>
const ValueKind& ValueKindOf<std::vector<bool>>() {
    return detail::TraitsKind<std::vector<bool>>();
}

// Replaces both functions together. Set them before reading data that names resources, since those
// are loaded while the node is read. Either may be empty: without `load` no resource is found, and
// without `pathOf` WriteReference finds no path to write.
void SetResourceLinks(ResourceLinks links) { detail::Links() = std::move(links); }

}  // namespace engine
