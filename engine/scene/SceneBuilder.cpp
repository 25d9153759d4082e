/*
 * Turns YAML object descriptions into trees of GameObjects, copies such trees and writes them back
 * to YAML. BuildObject recurses through ReadChildren; a node with a template starts as a
 * CopyObjectTree of the loaded original and then gets the node's own keys. MakeObject records new
 * objects in a BuildOutput, either inside a scene or detached, and PlaceInScene later moves
 * detached ones into a scene. Errors gather in the shared ReadContext while building goes on, so
 * ctx.Ok() is the verdict and not whether an object came back. Writing gives out the ids of a
 * whole tree before it writes the first node.
 */
#include "engine/scene/SceneBuilder.h"

#include <map>

#include "engine/core/Logger.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {
namespace {

// Far above any real scene; aliased children could otherwise make millions of objects from a few lines.
constexpr int MAX_OBJECTS_PER_FILE = 20000;

// With a scene set, the ObjectStore makes the object; otherwise out.detached owns it until
// PlaceInScene. out.roots takes objects without a parent, while out.all takes both kinds in the
// order they are made, which puts a parent before its children.
GameObject* MakeObject(BuildOutput& out, const std::string& name, Transform* parent) {
    GameObject* go;
    if (out.scene) {
        go = RuntimeAccess::Objects(Runtime::Get()).NewGameObject(name, out.scene);
    } else {
        auto owned = std::make_unique<GameObject>();
        go = owned.get();
        go->name = name;
        out.detached.push_back(std::move(owned));
    }
    if (parent) go->GetTransform()->SetParent(parent, false);
    else out.roots.push_back(go);
    out.all.push_back(go);
    return go;
}

using Entries = std::map<std::string, MapEntry>;

// emplace keeps the first entry if a key occurs twice. The map is sorted, so loops over it run in
// alphabetical order and not in the order of the YAML.
bool CollectKeys(const YAML::Node& node, ReadContext& ctx, Entries& keys) {
    std::vector<MapEntry> list;
    if (!MapEntries(node, ctx, list)) return false;
    for (auto& e : list) keys.emplace(e.key, e);
    return true;
}

// The pointer leads into the map and is good for as long as the map lives.
const MapEntry* Key(const Entries& keys, const char* name) {
    auto it = keys.find(name);
    return it == keys.end() ? nullptr : &it->second;
}

// Names are looked up in the current ProjectSettings, so the project's settings must be loaded
// before objects that use its layer names. After an unknown name layer holds -1, so use it only
// when the result is true.
bool ReadLayer(const YAML::Node& value, int& layer, ReadContext& ctx) {
    if (!ctx.Spend(value)) return false;
    if (!value.IsScalar()) return ctx.Fail(value, "a layer is a number 0-31 or a layer name");
    long long number = 0;
    if (YAML::convert<long long>::decode(value, number)) {
        if (number < 0 || number >= ProjectSettings::LAYER_COUNT)
            return ctx.Fail(value, "the layer " + value.Scalar() + " is out of range 0-31");
        layer = static_cast<int>(number);
        return true;
    }
    layer = ProjectSettings::NameToLayer(value.Scalar());
    if (layer < 0) return ctx.Fail(value, "unknown layer '" + value.Scalar() + "'");
    return true;
}

// A transform's type: plain, or a registered type derived from Transform that takes component 0's place.
const TypeInfo* TransformTypeOf(std::string_view typeName, const YAML::Node& at, ReadContext& ctx) {
    auto& registry = TypeRegistry::Get();
    const TypeInfo* base = registry.Find(typeid(Transform));
    const TypeInfo* type = registry.TryFind(typeName);
    if (!type || !registry.IsA(type, base)) {
        ctx.Fail(at, "'" + std::string(typeName) + "' is not a transform type");
        return nullptr;
    }
    // Plain Transform passes without a factory, because a new object already has one and nothing
    // needs to be made.
    if (type != base && !type->createComponent) {
        ctx.Fail(at, "the transform type '" + std::string(typeName) + "' cannot be made");
        return nullptr;
    }
    return type;
}

// {type: <transform type>?, position, rotation, scale, <fields of the transform type>}
bool ReadTransform(const YAML::Node& node, GameObject* go, ReadContext& ctx) {
    // The type is settled first, since replacing the transform afterwards would throw away the
    // position, rotation and scale already set on the old one.
    Entries keys;
    if (!CollectKeys(node, ctx, keys)) return false;
    auto& registry = TypeRegistry::Get();
    bool ok = true;
    if (const MapEntry* e = Key(keys, "type")) {
        std::string typeName;
        const TypeInfo* type =
            detail::ReadString(e->value, typeName, ctx) ? TransformTypeOf(typeName, e->value, ctx) : nullptr;
        if (!type) return false;
        // An object that already has this transform type, such as a template instance, keeps its
        // transform and the field values in it.
        if (registry.TypeOf(go->GetTransform()) != type) {
            std::unique_ptr<Component> made = type->createComponent ? type->createComponent() : nullptr;
            auto* replacement = dynamic_cast<Transform*>(made.get());
            if (!replacement) return ctx.Fail(e->value, "the transform type '" + typeName + "' cannot be made");
            // Ownership moves from the Component pointer to a Transform pointer. The cast is
            // checked before the release, so on failure made still deletes the component.
            made.release();
            go->ReplaceTransform(std::unique_ptr<Transform>(replacement));
        }
    }
    // Fetched after the possible replacement, because a pointer taken earlier would refer to the
    // old transform.
    Transform* t = go->GetTransform();
    const TypeInfo* actual = registry.TypeOf(t);
    // A transform whose type is not registered counts as plain: there is no TypeInfo to read more
    // fields with.
    bool plain = !actual || actual == registry.Find(typeid(Transform));
    for (auto& [name, e] : keys) {
        if (name == "type") continue;
        if (name == "position") {
            Vector3 p;
            if (ValueTraits<Vector3>::Read(e.value, p, ctx)) t->SetLocalPosition(p);
            else ok = false;
        } else if (name == "rotation") {
            Quaternion q;
            if (ValueTraits<Quaternion>::Read(e.value, q, ctx)) t->SetLocalRotation(q);
            else ok = false;
        } else if (name == "scale") {
            Vector3 s;
            if (ValueTraits<Vector3>::Read(e.value, s, ctx)) t->SetLocalScale(s);
            else ok = false;
        } else if (plain) {
            // Unknown keys are reported here just for plain transforms. For a derived one they may
            // be its own fields, so they are left to ReadFields below, which is told to skip the
            // four keys handled here.
            ok = ctx.Fail(e.keyNode, "a transform has position, rotation and scale, not '" + name + "'");
        }
    }
    // A derived transform's own fields.
    if (!plain)
        ok = registry.ReadFields(*actual, static_cast<Object*>(t), node, ctx,
                                 {"type", "position", "rotation", "scale"}) &&
             ok;
    return ok;
}

// name, tag, layer, active: on a plain object, a template instance and an override.
bool ApplyObjectKeys(GameObject* go, const Entries& keys, ReadContext& ctx) {
    bool ok = true;
    // A missing key leaves the object's value alone, which is what lets the same function serve
    // new objects, template instances and overrides.
    if (const MapEntry* e = Key(keys, "name")) ok = detail::ReadString(e->value, go->name, ctx) && ok;
    if (const MapEntry* e = Key(keys, "tag")) {
        std::string tag;
        if (!detail::ReadString(e->value, tag, ctx)) {
            ok = false;
        } else if (!ProjectSettings::IsTag(tag)) {
            // The tag is checked before it is assigned, so an unknown one leaves the object's tag
            // as it was.
            ok = ctx.Fail(e->value, "unknown tag '" + tag + "' (tags are listed in project.yaml)");
        } else {
            go->tag = tag;
        }
    }
    if (const MapEntry* e = Key(keys, "layer")) {
        int layer = 0;
        if (ReadLayer(e->value, layer, ctx)) go->SetLayer(layer);
        else ok = false;
    }
    if (const MapEntry* e = Key(keys, "active")) {
        bool active = true;
        if (detail::ReadBool(e->value, active, ctx)) go->SetActive(active);
        else ok = false;
    }
    if (const MapEntry* e = Key(keys, "transform")) ok = ReadTransform(e->value, go, ctx) && ok;
    return ok;
}

// Behaviours are switched through SetEnabled. Other components need a registered field named
// "enabled" that accepts a bool; without one the key is an error, not silently ignored.
bool ReadEnabled(Component* c, const YAML::Node& value, ReadContext& ctx) {
    bool enabled = true;
    if (!detail::ReadBool(value, enabled, ctx)) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->SetEnabled(enabled);
        return true;
    }
    // Colliders and renderers are no behaviours but have a switch of their own.
    const TypeInfo* type = TypeRegistry::Get().TypeOf(c);
    const FieldInfo* field = type ? type->FindField("enabled") : nullptr;
    if (field && field->TrySet(type->Self(c), enabled)) return true;
    return ctx.Fail(value, "'" + std::string(c->TypeName()) + "' cannot be disabled");
}

// A bad entry is reported and skipped, and the loop goes on with the next one, so the object may
// end up with part of its components. The false result and the errors in ctx tell of it.
bool ReadComponents(GameObject* go, const YAML::Node& list, ReadContext& ctx) {
    if (!ctx.Spend(list)) return false;
    if (list.IsNull()) return true;
    if (!list.IsSequence()) return ctx.Fail(list, "components are a list of {type: <name>, <field>: <value>}");
    auto& registry = TypeRegistry::Get();
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        const YAML::Node item = list[i];
        Entries keys;
        if (!CollectKeys(item, ctx, keys)) {
            ok = false;
            continue;
        }
        const MapEntry* typeEntry = Key(keys, "type");
        if (!typeEntry || !typeEntry->value.IsScalar()) {
            ok = ctx.Fail(item, "a component needs 'type: <registered name>'");
            continue;
        }
        const std::string& typeName = typeEntry->value.Scalar();
        const TypeInfo* type = registry.TryFind(typeName);
        // Tested before the factory check, so that a transform type gets this hint and is never
        // attached as a second transform.
        if (type && registry.IsA(type, registry.Find(typeid(Transform)))) {
            ok = ctx.Fail(typeEntry->value, "the transform is given by the object's 'transform:'");
            continue;
        }
        if (!type || !type->createComponent) {
            ok = ctx.Fail(typeEntry->value, "unknown component type '" + typeName + "'");
            continue;
        }
        // The component is attached first and filled afterwards. "type" and "enabled" go to
        // ReadFields as names to skip, since they are handled here and need not be fields of the
        // type.
        Component* c = go->Attach(type->createComponent(), false);
        if (const MapEntry* e = Key(keys, "enabled")) ok = ReadEnabled(c, e->value, ctx) && ok;
        ok = registry.ReadFields(*type, static_cast<Object*>(c), item, ctx, {"type", "enabled"}) && ok;
    }
    return ok;
}

// The result turns false when a child could not be made at all. A child with faulty keys still
// comes back as an object, and its errors are found in ctx.
bool ReadChildren(GameObject* go, const YAML::Node& list, ReadContext& ctx, BuildOutput& out) {
    if (!ctx.Spend(list)) return false;
    if (list.IsNull()) return true;
    if (!list.IsSequence()) return ctx.Fail(list, "children are a list of objects");
    bool ok = true;
    // Raised once for the whole list and lowered after it, so siblings share a depth and nested
    // lists count one deeper.
    ++ctx.depth;
    for (size_t i = 0; i < list.size(); ++i) ok = BuildObject(list[i], go->GetTransform(), ctx, out) != nullptr && ok;
    --ctx.depth;
    return ok;
}

// Overrides of a template instance: {object: <path below the instance>, type: <component>, <field>: <value>} or,
// without a type, the object's name, tag, layer, active and transform.
bool ReadOverrides(GameObject* root, const YAML::Node& list, ReadContext& ctx) {
    if (!ctx.Spend(list)) return false;
    if (list.IsNull()) return true;
    if (!list.IsSequence()) return ctx.Fail(list, "overrides are a list");
    auto& registry = TypeRegistry::Get();
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        const YAML::Node item = list[i];
        Entries keys;
        if (!CollectKeys(item, ctx, keys)) {
            ok = false;
            continue;
        }
        // Without "object", or with an empty path, the override applies to the instance's root.
        GameObject* target = root;
        if (const MapEntry* e = Key(keys, "object")) {
            std::string path;
            if (!detail::ReadString(e->value, path, ctx)) {
                ok = false;
                continue;
            }
            Transform* t = path.empty() ? root->GetTransform() : root->GetTransform()->Find(path);
            if (!t) {
                ok = ctx.Fail(e->value, "the template has no object '" + path + "'");
                continue;
            }
            target = t->GetGameObject();
        }
        const MapEntry* typeEntry = Key(keys, "type");
        if (!typeEntry) {
            // Without a type the entry is about the object itself, so component fields are
            // rejected with a hint. The known keys are still applied afterwards, even when another
            // key was wrong.
            for (auto& [name, e] : keys)
                if (name != "object" && name != "name" && name != "tag" && name != "layer" && name != "active" &&
                    name != "transform")
                    ok = ctx.Fail(e.keyNode, "an object override has no key '" + name + "' (give 'type:' for fields)");
            ok = ApplyObjectKeys(target, keys, ctx) && ok;
            continue;
        }
        std::string typeName;
        if (!detail::ReadString(typeEntry->value, typeName, ctx)) {
            ok = false;
            continue;
        }
        const TypeInfo* type = registry.TryFind(typeName);
        if (!type) {
            ok = ctx.Fail(typeEntry->value, "unknown component type '" + typeName + "'");
            continue;
        }
        Component* found = nullptr;
        // Takes the first component that is of the named type or derived from it. With two matches
        // on one object, the second cannot be reached by an override.
        for (auto& c : target->Components())
            if (registry.IsA(registry.TypeOf(c.get()), type)) {
                found = c.get();
                break;
            }
        if (!found) {
            ok = ctx.Fail(typeEntry->value, "the object '" + target->name + "' has no " + typeName + " to override");
            continue;
        }
        // Fields are read with the component's real type, so an override that names a base type
        // can still set fields of the derived one.
        const TypeInfo* actual = registry.TypeOf(found);
        if (const MapEntry* e = Key(keys, "enabled")) ok = ReadEnabled(found, e->value, ctx) && ok;
        ok = registry.ReadFields(*actual, static_cast<Object*>(found), item, ctx, {"type", "object", "enabled"}) && ok;
    }
    return ok;
}

// BuildObject reports keys that are not in this list, so a new key must be added here as well as
// handled there.
const char* const OBJECT_KEYS[] = {"name",      "id",         "tag",      "layer",    "active",
                                   "transform", "components", "children", "template", "overrides"};

}  // namespace

// Builds one object and, through ReadChildren, what lies below it. Null means that no object was
// made; an object with bad keys is still returned, with its errors in ctx. The steps have an
// order: own keys, id, components, overrides, children. Overrides run before the children are
// added, so their paths reach the template's objects and not the children listed on this same
// node.
GameObject* BuildObject(const YAML::Node& node, Transform* parent, ReadContext& ctx, BuildOutput& out) {
    if (!ctx.Spend(node)) return nullptr;
    // ctx.objects counts on across the recursion. Object 20001 reports the error, and later ones
    // return null without repeating it.
    if (++ctx.objects > MAX_OBJECTS_PER_FILE) {
        if (ctx.objects == MAX_OBJECTS_PER_FILE + 1)
            ctx.Fail(node, "the file is too large (more than " + std::to_string(MAX_OBJECTS_PER_FILE) + " objects)");
        ctx.budget = -2;
        return nullptr;
    }
    Entries keys;
    if (!CollectKeys(node, ctx, keys)) return nullptr;
    bool ok = true;
    for (auto& [name, e] : keys) {
        bool known = false;
        for (const char* k : OBJECT_KEYS) known = known || name == k;
        if (!known) ok = ctx.Fail(e.keyNode, "an object has no key '" + name + "'");
    }
    GameObject* go = nullptr;
    const MapEntry* templateEntry = Key(keys, "template");
    if (templateEntry) {
        std::string path;
        if (!detail::ReadString(templateEntry->value, path, ctx)) return nullptr;
        // The cast also turns a resource of another kind into null, so a wrong path and a wrong
        // type end in the same error, with the first loader message added if there is one.
        auto* original = dynamic_cast<GameObject*>(Resources::LoadObject(path, &typeid(GameObject)));
        if (!original) {
            std::string detail;
            if (!Resources::LastErrors().empty()) detail = " (" + Resources::LastErrors().front() + ")";
            ctx.Fail(templateEntry->value, "template '" + path + "' is missing or broken" + detail);
            return nullptr;
        }
        // The instance is a copy, so the keys and overrides applied below leave the loaded
        // original unchanged for its next use.
        go = CopyObjectTree(original, parent, out);
    } else {
        if (const MapEntry* e = Key(keys, "overrides"))
            ok = ctx.Fail(e->keyNode, "overrides belong to template instances ('template:')");
        // "GameObject" is the name that remains when the node gives none.
        go = MakeObject(out, "GameObject", parent);
    }
    ok = ApplyObjectKeys(go, keys, ctx) && ok;
    if (const MapEntry* e = Key(keys, "id")) {
        if (!e->value.IsScalar() || e->value.Scalar().empty()) {
            // The id belongs to the object made by this node. emplace fails on a duplicate, so the
            // first object keeps the id.
            ok = ctx.Fail(e->value, "an id is a plain name");
        } else if (!ctx.ids.emplace(e->value.Scalar(), go).second) {
            ok = ctx.Fail(e->value, "the id '" + e->value.Scalar() + "' is used twice");
        }
    }
    // On a template instance these components are added to those copied from the template.
    if (const MapEntry* e = Key(keys, "components")) ok = ReadComponents(go, e->value, ctx) && ok;
    if (const MapEntry* e = Key(keys, "overrides"); e && templateEntry) ok = ReadOverrides(go, e->value, ctx) && ok;
    if (const MapEntry* e = Key(keys, "children")) ok = ReadChildren(go, e->value, ctx, out) && ok;
    (void)ok;
    return go;
}

// An empty document is a valid scene without objects. Mistakes in one object do not stop the
// others, so on false out may hold a partly built scene that the caller has to deal with.
bool BuildSceneObjects(const YAML::Node& document, ReadContext& ctx, BuildOutput& out) {
    if (document.IsNull()) return true;
    if (!document.IsMap()) return ctx.Fail(document, "a scene file is a mapping with 'objects:'");
    std::vector<MapEntry> entries;
    if (!MapEntries(document, ctx, entries)) return false;
    for (auto& e : entries) {
        if (e.key != "objects") {
            ctx.Fail(e.keyNode, "a scene file has no key '" + e.key + "'");
            continue;
        }
        if (e.value.IsNull()) continue;
        if (!e.value.IsSequence()) {
            ctx.Fail(e.value, "'objects' is a list of objects");
            continue;
        }
        for (size_t i = 0; i < e.value.size(); ++i) BuildObject(e.value[i], nullptr, ctx, out);
    }
    // Runs after the last object is built, so deferred work can use ids that were given later in
    // the document.
    ctx.RunDeferred();
    return ctx.Ok();
}

// Numbers the objects in build order, parents before children, then registers the roots and hands
// ownership to the ObjectStore. Moving the owning pointers does not move the objects, so raw
// pointers to them stay good.
void PlaceInScene(BuildOutput& out, Scene& scene) {
    ObjectStore& objects = RuntimeAccess::Objects(Runtime::Get());
    for (GameObject* go : out.all) {
        Transform* transform = go->GetTransform();
        RuntimeAccess::SetCreationOrder(*transform, objects.NextCreationOrder());
        // The transform has its number already and is left out here. An object with a transform
        // and two other components thus takes three numbers.
        for (auto& c : go->Components())
            if (c.get() != transform) RuntimeAccess::SetCreationOrder(*c, objects.NextCreationOrder());
        RuntimeAccess::SetScene(*go, &scene);
    }
    for (GameObject* root : out.roots) RuntimeAccess::AddRoot(scene, root);
    for (auto& owned : out.detached) objects.Own(std::move(owned));
    // Empties the output so that a second call with it cannot place the same objects again.
    out = BuildOutput{};
}

// ---------------------------------------------------------------- copying

namespace {

// Copies one object and recurses into its children. map takes original to copy for objects,
// transforms and components; pairs lists the components whose references CopyObjectTree fixes
// afterwards. Field values copied here may still refer to the original tree until then.
GameObject* CopyNode(const GameObject* original, Transform* parent, BuildOutput& out, RemapTable& map,
                     std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto& registry = TypeRegistry::Get();
    GameObject* copy = MakeObject(out, original->name, parent);
    copy->tag = original->tag;
    copy->SetLayer(original->Layer());
    copy->SetActive(original->ActiveSelf());
    Transform* from = original->GetTransform();
    const TypeInfo* transformType = registry.TypeOf(from);
    if (transformType && transformType->createComponent) {
        // A derived transform: the copy gets one of the same type with its fields.
        std::unique_ptr<Component> made = transformType->createComponent();
        if (auto* t = dynamic_cast<Transform*>(made.get())) {
            made.release();
            copy->ReplaceTransform(std::unique_ptr<Transform>(t));
            registry.CopyFields(from, copy->GetTransform());
            pairs.emplace_back(from, copy->GetTransform());
        }
    }
    // Read after the replacement above, because the children are parented to this transform and
    // map must lead to the one that stays.
    Transform* to = copy->GetTransform();
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    map[original] = copy;
    map[from] = to;
    for (auto& c : original->Components()) {
        // The transform is done already, and a component waiting to be destroyed should not come
        // to life again in the copy.
        if (c.get() == from || c->IsDestroyRequested()) continue;
        const TypeInfo* type = registry.TypeOf(c.get());
        if (!type || !type->createComponent) {
            Logger::Error("Component '" + std::string(c->TypeName()) + "' on '" + original->name +
                          "' is not registered and is left out of the copy.");
            continue;
        }
        Component* made = copy->Attach(type->createComponent(), false);
        registry.CopyFields(c.get(), made);
        // The cast needs no check: made comes from the factory of the original's own type, so it
        // is a Behaviour whenever the original is one.
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) static_cast<Behaviour*>(made)->SetEnabled(b->Enabled());
        map[c.get()] = made;
        pairs.emplace_back(c.get(), made);
    }
    for (Transform* child : from->Children()) CopyNode(child->GetGameObject(), to, out, map, pairs);
    return copy;
}

}  // namespace

// Works in two passes because a reference can point to something copied later. If a component on
// the root refers to one on a child, map has no entry for that child until the whole tree has been
// copied. A null original gives null.
GameObject* CopyObjectTree(const GameObject* original, Transform* parent, BuildOutput& out) {
    if (!original) return nullptr;
    RemapTable map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = CopyNode(original, parent, out, map, pairs);
    for (auto& [from, to] : pairs) TypeRegistry::Get().RemapReferences(to, map);
    return root;
}

// ---------------------------------------------------------------- writing

namespace {

// Numbers depth first, parent before children: a root with children A and B, where A has one
// child, gives o1 for the root, o2 for A, o3 for A's child and o4 for B. Since the number comes
// from the map's size, roots that share a context do not clash.
void AssignIds(const GameObject* go, WriteContext& ctx) {
    ctx.ids.emplace(go, "o" + std::to_string(ctx.ids.size() + 1));
    for (Transform* child : go->GetTransform()->Children()) AssignIds(child->GetGameObject(), ctx);
}

// Writes the form that BuildObject reads. Instances of templates come out as full objects, since
// no "template" or "overrides" key is written. AssignIds must have run on the tree first, or the
// id lookup would insert an empty string.
YAML::Node WriteObjectNode(const GameObject* go, WriteContext& ctx) {
    auto& registry = TypeRegistry::Get();
    YAML::Node node(YAML::NodeType::Map);
    node["name"] = go->name;
    node["id"] = ctx.ids[go];
    node["tag"] = go->tag;
    node["layer"] = go->Layer();
    node["active"] = go->ActiveSelf();
    Transform* t = go->GetTransform();
    YAML::Node transform(YAML::NodeType::Map);
    const TypeInfo* transformType = registry.TypeOf(t);
    bool derived = transformType && transformType != registry.Find(typeid(Transform));
    // The type is named just for a derived transform; ReadTransform takes a missing type to mean
    // that the present transform stays.
    if (derived) transform["type"] = transformType->name;
    transform["position"] = ValueTraits<Vector3>::Write(t->LocalPosition(), ctx);
    transform["rotation"] = ValueTraits<Quaternion>::Write(t->LocalRotation(), ctx);
    transform["scale"] = ValueTraits<Vector3>::Write(t->LocalScale(), ctx);
    if (derived) registry.WriteFields(*transformType, static_cast<const Object*>(t), transform, ctx);
    node["transform"] = transform;
    YAML::Node components(YAML::NodeType::Sequence);
    for (auto& c : go->Components()) {
        // The transform is written under "transform", and ReadComponents would reject it in this
        // list.
        if (c.get() == t) continue;
        const TypeInfo* type = registry.TypeOf(c.get());
        if (!type) {
            Logger::Warning("Component '" + std::string(c->TypeName()) + "' is not registered and is not written.");
            continue;
        }
        YAML::Node item(YAML::NodeType::Map);
        item["type"] = type->name;
        // Written just when false, because a missing key leaves a component as its factory made
        // it.
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->Enabled()) item["enabled"] = false;
        registry.WriteFields(*type, static_cast<const Object*>(c.get()), item, ctx);
        components.push_back(item);
    }
    // An empty list is left out, which the reader treats like an object without components.
    if (components.size() > 0) node["components"] = components;
    YAML::Node children(YAML::NodeType::Sequence);
    for (Transform* child : t->Children()) children.push_back(WriteObjectNode(child->GetGameObject(), ctx));
    if (children.size() > 0) node["children"] = children;
    return node;
}

}  // namespace

// Ids start again at o1 with each call, so they are unique within one result but not between two.
// The object must not be null.
YAML::Node WriteGameObject(const GameObject* object) {
    WriteContext ctx;
    AssignIds(object, ctx);
    return WriteObjectNode(object, ctx);
}

// The roots share one context, and all of them get ids before the first is written, so a reference
// from one root's tree to a later root's tree finds its id.
YAML::Node WriteScene(const std::vector<const GameObject*>& roots) {
    WriteContext ctx;
    for (const GameObject* r : roots) AssignIds(r, ctx);
    YAML::Node doc(YAML::NodeType::Map);
    YAML::Node objects(YAML::NodeType::Sequence);
    for (const GameObject* r : roots) objects.push_back(WriteObjectNode(r, ctx));
    doc["objects"] = objects;
    return doc;
}

// The emitter ends without a line break, so one is added to finish the text with a complete line.
std::string EmitYaml(const YAML::Node& node) {
    YAML::Emitter out;
    out << node;
    return std::string(out.c_str()) + "\n";
}

}  // namespace engine
