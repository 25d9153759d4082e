#include "engine/scene/YamlResources.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {

constexpr const char* LOADER_NAME = "yaml";

// The YAML files being read, for references that loop back to a file before it is made.
std::unordered_set<std::string>& Loading() {
    static std::unordered_set<std::string> files;
    return files;
}

Object* LoadTemplate(const YAML::Node& objectNode, ReadContext& ctx) {
    BuildOutput out;
    GameObject* root = BuildObject(objectNode, nullptr, ctx, out);
    ctx.RunDeferred();
    if (!root || !ctx.Ok()) return nullptr;
    RuntimeAccess::MarkTemplate(*root);
    for (auto& o : out.detached) Runtime::Get().Own(std::move(o));
    return root;
}

Object* LoadRecord(const YamlAssetSource& source, const YAML::Node& doc, ReadContext& ctx) {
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
    record->name = source.name;
    if (source.remember) source.remember(record.get());
    TypeRegistry::Get().ReadFields(*type, static_cast<Object*>(record.get()), doc, ctx, {"type"});
    ctx.RunDeferred();
    if (!ctx.Ok()) return nullptr;
    Object* raw = record.get();
    Runtime::Get().Own(std::move(record));
    return raw;
}

Object* LoadYamlFile(const ResourceFile& file, std::vector<std::string>& errors) {
    YamlAssetSource source;
    source.file = file.file;
    source.name = file.name;
    // Cached before its fields are read, so records may refer to themselves (and forgotten should they fail).
    source.remember = file.remember;
    return ReadYamlAsset(source, std::string(file.bytes.begin(), file.bytes.end()), errors);
}

}  // namespace

Object* ReadYamlAsset(const YamlAssetSource& source, const std::string& text, std::vector<std::string>& errors) {
    ReadContext ctx;
    ctx.file = source.file;
    if (Loading().count(source.file)) {
        ctx.Fail(0, "the resource refers to itself while it is being made");
        errors = ctx.errors;
        return nullptr;
    }
    Loading().insert(source.file);
    YAML::Node parsed;
    Object* result = nullptr;
    if (ParseYamlShared(text, ctx, parsed)) {
        const YAML::Node& doc = parsed;
        if (!doc.IsMap()) {
            ctx.Fail(doc, "expected 'object:' (a template) or 'type:' (a data record)");
        } else if (doc["object"]) {
            if (doc.size() != 1) ctx.Fail(doc, "a template file holds only 'object:'");
            else result = LoadTemplate(doc["object"], ctx);
        } else {
            result = LoadRecord(source, doc, ctx);
        }
    }
    Loading().erase(source.file);
    if (!result) errors = ctx.errors;
    return result;
}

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
