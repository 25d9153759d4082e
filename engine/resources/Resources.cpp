#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/ScriptableAsset.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneBuilder.h"

#ifndef ULORRA_ASSETS_DIR
#define ULORRA_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

struct FileKind {
    std::string extension;
    const std::type_info* type;
    Resources::FileLoader load;
};

struct ResourceState {
    std::string root = std::string(ULORRA_ASSETS_DIR) + "/resources";
    std::unordered_map<std::string, Ref<Object>> cache;  // "y:" or "t:" + path
    std::unordered_map<int, std::string> paths;          // instance id -> path
    std::unordered_set<std::string> loading;             // YAML resources being read (for loops)
    std::vector<std::string> lastErrors;
    std::vector<FileKind> fileKinds;
};

ResourceState& R() {
    static ResourceState state;
    return state;
}

const char* const TEXT_EXTENSIONS[] = {".txt", ".csv", ".json", ".bytes"};


std::string LastComponent(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Remember(const std::string& key, const std::string& path, Object* object) {
    R().cache[key] = Ref<Object>(object);
    R().paths[object->GetInstanceID()] = path;
}

Object* LoadText(const std::string& path) {
    std::string key = "t:" + path;
    if (auto it = R().cache.find(key); it != R().cache.end() && it->second) return it->second.Get();
    for (const char* ext : TEXT_EXTENSIONS) {
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(std::filesystem::path(R().root) / (path + ext), bytes)) continue;
        auto asset = std::make_unique<TextAsset>();
        asset->name = LastComponent(path);
        asset->SetBytes(std::move(bytes));
        TextAsset* raw = asset.get();
        Runtime::Get().Own(std::move(asset));
        Remember(key, path, raw);
        return raw;
    }
    return nullptr;
}

// A file of a registered kind; "f:" + path in the cache. Loaded once, so a faulty file reports itself once.
Object* LoadFileKind(const std::string& path, const std::type_info* want) {
    std::string key = "f:" + path;
    if (auto it = R().cache.find(key); it != R().cache.end() && it->second) return it->second.Get();
    for (const FileKind& kind : R().fileKinds) {
        if (want && *want != typeid(Object) && *want != *kind.type) continue;
        std::filesystem::path file = std::filesystem::path(R().root) / (path + kind.extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::unique_ptr<Object> asset = kind.load(file);
        if (!asset) continue;
        asset->name = LastComponent(path);
        Object* raw = asset.get();
        Runtime::Get().Own(std::move(asset));
        Remember(key, path, raw);
        return raw;
    }
    return nullptr;
}

void Report(const ReadContext& ctx) {
    R().lastErrors = ctx.errors;
    for (auto& e : ctx.errors) Logger::Error(e);
}

Object* LoadTemplate(const std::string& path, const std::string& file, const YAML::Node& objectNode,
                     ReadContext& ctx) {
    BuildOutput out;
    GameObject* root = BuildObject(objectNode, nullptr, ctx, out);
    ctx.RunDeferred();
    if (!root || !ctx.Ok()) return nullptr;
    root->InternalMarkTemplate();
    for (auto& o : out.detached) Runtime::Get().Own(std::move(o));
    Remember("y:" + path, path, root);
    return root;
}

Object* LoadRecord(const std::string& path, const YAML::Node& doc, ReadContext& ctx) {
    const YAML::Node typeNode = doc["type"];
    if (!typeNode.IsScalar()) {
        ctx.Fail(doc, "a data record needs 'type: <registered type>'");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Get().TryFind(typeNode.Scalar());
    if (!type || !type->createObject || type->category != TypeCategory::Asset) {
        ctx.Fail(typeNode, "unknown data record type '" + typeNode.Scalar() + "'");
        return nullptr;
    }
    std::unique_ptr<Object> record = type->createObject();
    record->name = LastComponent(path);
    // Cached before its fields are read, so records may refer to themselves.
    Remember("y:" + path, path, record.get());
    TypeRegistry::Get().ReadFields(*type, static_cast<Object*>(record.get()), doc, ctx, {"type"});
    ctx.RunDeferred();
    if (!ctx.Ok()) {
        R().cache.erase("y:" + path);
        R().paths.erase(record->GetInstanceID());
        return nullptr;
    }
    Object* raw = record.get();
    Runtime::Get().Own(std::move(record));
    return raw;
}

Object* LoadYaml(const std::string& path) {
    std::string key = "y:" + path;
    if (auto it = R().cache.find(key); it != R().cache.end() && it->second) return it->second.Get();
    std::filesystem::path file = std::filesystem::path(R().root) / (path + ".yaml");
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(file, bytes)) return nullptr;
    ReadContext ctx;
    ctx.file = "resources/" + path + ".yaml";
    if (R().loading.count(path)) {
        ctx.Fail(0, "the resource refers to itself while it is being made");
        Report(ctx);
        return nullptr;
    }
    R().loading.insert(path);
    std::string text(bytes.begin(), bytes.end());
    YAML::Node doc;
    Object* result = nullptr;
    if (ParseYaml(text, ctx, doc)) {
        if (!doc.IsMap()) {
            ctx.Fail(doc, "expected 'object:' (a template) or 'type:' (a data record)");
        } else if (doc["object"]) {
            if (doc.size() != 1) ctx.Fail(doc, "a template file holds only 'object:'");
            else result = LoadTemplate(path, ctx.file, doc["object"], ctx);
        } else {
            result = LoadRecord(path, doc, ctx);
        }
    }
    R().loading.erase(path);
    if (!result) Report(ctx);
    return result;
}

}  // namespace

void Resources::SetRoot(std::string dir) {
    R().root = std::move(dir);
    ClearCache();
}

const std::string& Resources::Root() { return R().root; }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                  : slash - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

Object* Resources::LoadObject(std::string_view pathView, const std::type_info* want) {
    R().lastErrors.clear();
    if (!IsSafePath(pathView)) {
        Logger::Error("Resource path '" + std::string(pathView.substr(0, pathView.find('\0'))) +
                      "' is refused: it must be relative, without '..' or backslashes.");
        return nullptr;
    }
    std::string path(pathView);
    bool text = want && *want == typeid(TextAsset);
    bool yamlOnly = want && !text && *want != typeid(Object);
    if (text) return LoadText(path);
    if (Object* o = LoadYaml(path)) return o;
    if (!R().lastErrors.empty()) return nullptr;
    if (Object* o = LoadFileKind(path, want)) return o;
    if (yamlOnly) return nullptr;
    return LoadText(path);
}

Object* Resources::Load(std::string_view path, std::string_view typeName) {
    auto& registry = TypeRegistry::Get();
    const TypeInfo* want = registry.Find(typeName);
    if (!want) return nullptr;
    const std::type_info* kind = want->type == std::type_index(typeid(TextAsset)) ? &typeid(TextAsset) : nullptr;
    if (want->category == TypeCategory::Component) {
        auto* root = dynamic_cast<GameObject*>(LoadObject(path, &typeid(GameObject)));
        if (!root) return nullptr;
        for (auto& c : root->Components())
            if (registry.IsA(registry.TypeOf(c.get()), want)) return c.get();
        return nullptr;
    }
    Object* o = LoadObject(path, kind);
    return o && registry.IsA(registry.TypeOf(o), want) ? o : nullptr;
}

std::string Resources::PathOf(const Object* object) {
    if (!object) return {};
    auto it = R().paths.find(object->GetInstanceID());
    return it == R().paths.end() ? std::string() : it->second;
}

void Resources::ClearCache() {
    R().cache.clear();
    R().paths.clear();
}

const std::vector<std::string>& Resources::LastErrors() { return R().lastErrors; }

void Resources::RegisterFileLoader(std::string extension, const std::type_info& type, FileLoader loader) {
    for (FileKind& kind : R().fileKinds)
        if (kind.extension == extension) {
            kind.type = &type;
            kind.load = std::move(loader);
            return;
        }
    R().fileKinds.push_back({std::move(extension), &type, std::move(loader)});
}

}  // namespace engine
