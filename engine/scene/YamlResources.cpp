#include "engine/scene/YamlResources.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {

constexpr const char* LOADER_NAME = "yaml";

// The YAML resources being read, for references that loop back to a file before it is made.
std::unordered_set<std::string>& Loading() {
    static std::unordered_set<std::string> paths;
    return paths;
}

Object* LoadTemplate(const YAML::Node& objectNode, ReadContext& ctx) {
    BuildOutput out;
    GameObject* root = BuildObject(objectNode, nullptr, ctx, out);
    ctx.RunDeferred();
    if (!root || !ctx.Ok()) return nullptr;
    root->InternalMarkTemplate();
    for (auto& o : out.detached) Runtime::Get().Own(std::move(o));
    return root;
}

Object* LoadRecord(const ResourceFile& file, const YAML::Node& doc, ReadContext& ctx) {
    const YAML::Node typeNode = doc["type"];
    // A key missing from a read-only map gives a node that throws when asked anything but whether it is there.
    if (!typeNode.IsDefined() || !typeNode.IsScalar()) {
        ctx.Fail(doc, "a data record needs 'type: <registered type>'");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Get().TryFind(typeNode.Scalar());
    if (!type || !type->createObject || type->category != TypeCategory::Asset) {
        ctx.Fail(typeNode, "unknown data record type '" + typeNode.Scalar() + "'");
        return nullptr;
    }
    std::unique_ptr<Object> record = type->createObject();
    record->name = file.name;
    // Cached before its fields are read, so records may refer to themselves.
    Resources::InternalRemember(LOADER_NAME, file.path, record.get());
    TypeRegistry::Get().ReadFields(*type, static_cast<Object*>(record.get()), doc, ctx, {"type"});
    ctx.RunDeferred();
    if (!ctx.Ok()) {
        Resources::InternalForget(LOADER_NAME, file.path, record.get());
        return nullptr;
    }
    Object* raw = record.get();
    Runtime::Get().Own(std::move(record));
    return raw;
}

Object* LoadYamlFile(const ResourceFile& file, std::vector<std::string>& errors) {
    const std::string& path = file.path;
    ReadContext ctx;
    ctx.file = file.file;
    if (Loading().count(path)) {
        ctx.Fail(0, "the resource refers to itself while it is being made");
        errors = ctx.errors;
        return nullptr;
    }
    Loading().insert(path);
    std::string text(file.bytes.begin(), file.bytes.end());
    YAML::Node doc;
    Object* result = nullptr;
    if (ParseYaml(text, ctx, doc)) {
        if (!doc.IsMap()) {
            ctx.Fail(doc, "expected 'object:' (a template) or 'type:' (a data record)");
        } else if (doc["object"]) {
            if (doc.size() != 1) ctx.Fail(doc, "a template file holds only 'object:'");
            else result = LoadTemplate(doc["object"], ctx);
        } else {
            result = LoadRecord(file, doc, ctx);
        }
    }
    Loading().erase(path);
    if (!result) errors = ctx.errors;
    return result;
}

}  // namespace

void RegisterYamlResources() {
    ResourceLoader loader;
    loader.name = LOADER_NAME;
    loader.extensions = {".yaml"};
    loader.makes = typeid(Object);
    // First: an untyped load of a name that is both a template and a text gets the template.
    loader.order = -100;
    loader.load = &LoadYamlFile;
    Resources::RegisterLoader(std::move(loader));
}

}  // namespace engine
