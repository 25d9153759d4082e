#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/registry/ResourceLinks.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/ScriptableAsset.h"
#include "engine/resources/TextAsset.h"

#ifndef ULORRA_ASSETS_DIR
#define ULORRA_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

Object* LoadTextFile(const ResourceFile& file, std::vector<std::string>& errors);

// A loaded asset; its instance id stays known after the asset is gone, so that its path can be forgotten.
struct Cached {
    Ref<Object> asset;
    int id = 0;
};

struct ResourceState {
    std::string root = std::string(ULORRA_ASSETS_DIR) + "/resources";
    std::unordered_map<std::string, Cached> cache;  // loader name + ":" + path
    std::unordered_map<int, std::string> paths;     // instance id -> path
    // The cache's size at which entries of destroyed assets are next swept out.
    size_t sweepAt = MIN_SWEEP;
    static constexpr size_t MIN_SWEEP = 64;
    std::vector<std::string> lastErrors;
    std::vector<ResourceLoader> loaders;

    ResourceState() {
        ResourceLoader text;
        text.name = "text";
        text.extensions = {".txt", ".csv", ".json", ".bytes"};
        text.makes = typeid(TextAsset);
        text.load = &LoadTextFile;
        loaders.push_back(std::move(text));
    }
};

ResourceState& R() {
    static ResourceState state;
    // The loaders stay (they are code the libraries registered); the folder and what was loaded from it go.
    [[maybe_unused]] static const bool reset = ProcessState::Register([] {
        R().root = ResourceState().root;
        R().cache.clear();
        R().paths.clear();
        R().sweepAt = ResourceState::MIN_SWEEP;
        R().lastErrors.clear();
    });
    return state;
}

std::string LastComponent(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Forgets a cached asset and its path.
void Forget(std::unordered_map<std::string, Cached>::iterator entry) {
    R().paths.erase(entry->second.id);
    R().cache.erase(entry);
}

// Whether a cached asset may be handed out: alive and not going at the end of the frame.
bool Usable(const Cached& cached) {
    Object* asset = cached.asset.Get();
    return asset && !asset->IsDestroyRequested();
}

void Remember(const std::string& key, const std::string& path, Object* object) {
    ResourceState& state = R();
    // Assets destroyed since are swept out now and then, so neither map grows with what no longer exists; the
    // threshold doubles with what is left, which keeps the sweeps' cost per load constant.
    if (state.cache.size() >= state.sweepAt) {
        for (auto it = state.cache.begin(); it != state.cache.end();) {
            auto next = std::next(it);
            if (!it->second.asset) Forget(it);
            it = next;
        }
        state.sweepAt = std::max(ResourceState::MIN_SWEEP, state.cache.size() * 2);
    }
    if (auto it = state.cache.find(key); it != state.cache.end() && it->second.id != object->GetInstanceID())
        state.paths.erase(it->second.id);
    state.cache[key] = {Ref<Object>(object), object->GetInstanceID()};
    state.paths[object->GetInstanceID()] = path;
}

Object* LoadTextFile(const ResourceFile& file, std::vector<std::string>&) {
    auto asset = std::make_unique<TextAsset>();
    asset->name = file.name;
    asset->SetBytes(file.bytes);
    TextAsset* raw = asset.get();
    Runtime::Get().Own(std::move(asset));
    return raw;
}

// Whether a loader is asked for `want`: exact makers first (rank 0), then loaders whose files decide (1), then
// makers of a type derived from `want` (2); -1 for a loader that cannot make it.
int LoaderRank(const ResourceLoader& loader, std::optional<std::type_index> want) {
    if (!want || *want == std::type_index(typeid(Object))) return 1;
    if (loader.makes == *want) return 0;
    if (loader.makes == std::type_index(typeid(Object))) return 1;
    auto& registry = TypeRegistry::Get();
    const TypeInfo* makes = registry.Find(loader.makes);
    const TypeInfo* wanted = registry.Find(*want);
    return makes && wanted && registry.IsA(makes, wanted) ? 2 : -1;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// Tries one loader on the path: its cached asset, else the first of its extensions with a file.
Object* TryLoader(const ResourceLoader& loader, const std::string& path, bool& broken) {
    // A path written with one of the loader's extensions names its file exactly.
    std::string bare = path;
    std::vector<std::string> extensions = loader.extensions;
    for (const std::string& ext : loader.extensions)
        if (EndsWith(path, ext)) {
            bare = path.substr(0, path.size() - ext.size());
            extensions = {ext};
            break;
        }
    std::string key = loader.name + ":" + bare;
    if (auto it = R().cache.find(key); it != R().cache.end()) {
        if (Usable(it->second)) return it->second.asset.Get();
        // Destroyed, or going at the end of this frame: handing it out would leave the caller a dead asset.
        Forget(it);
    }
    for (const std::string& ext : extensions) {
        ResourceFile file;
        if (!ReadFileBytes(std::filesystem::path(R().root) / (bare + ext), file.bytes)) continue;
        file.path = bare;
        file.name = LastComponent(bare);
        file.extension = ext;
        file.file = "resources/" + bare + ext;
        std::optional<int> early;  // the instance id of an asset the loader cached before it was complete
        file.remember = [&key, &bare, &early](Object* made) {
            Remember(key, bare, made);
            early = made->GetInstanceID();
        };
        std::vector<std::string> errors;
        Object* asset = loader.load ? loader.load(file, errors) : nullptr;
        if (asset) {
            Remember(key, bare, asset);
            return asset;
        }
        if (early) {
            if (auto it = R().cache.find(key); it != R().cache.end()) Forget(it);
            R().paths.erase(*early);
        }
        if (!errors.empty()) {
            R().lastErrors = errors;
            for (auto& e : errors) Logger::Error(e);
            broken = true;
            return nullptr;
        }
    }
    return nullptr;
}

Object* LoadAs(std::string_view pathView, std::optional<std::type_index> want) {
    R().lastErrors.clear();
    if (!Resources::IsSafePath(pathView)) {
        Logger::Error("Resource path '" + std::string(pathView.substr(0, pathView.find('\0'))) +
                      "' is refused: it must be relative, without '..' or backslashes.");
        return nullptr;
    }
    std::string path(pathView);
    // Loaders may register more loaders while they load: walk a copy.
    std::vector<ResourceLoader> loaders = R().loaders;
    for (int rank = 0; rank <= 2; ++rank) {
        for (const ResourceLoader& loader : loaders) {
            if (LoaderRank(loader, want) != rank) continue;
            bool broken = false;
            if (Object* o = TryLoader(loader, path, broken)) return o;
            if (broken) return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

void Resources::RegisterLoader(ResourceLoader loader) {
    auto& loaders = R().loaders;
    auto same =
        std::find_if(loaders.begin(), loaders.end(), [&](const ResourceLoader& l) { return l.name == loader.name; });
    if (same != loaders.end() && same->order == loader.order) {
        *same = std::move(loader);
        return;
    }
    if (same != loaders.end()) loaders.erase(same);
    auto at = std::upper_bound(loaders.begin(), loaders.end(), loader.order,
                               [](int order, const ResourceLoader& l) { return order < l.order; });
    loaders.insert(at, std::move(loader));
}

bool Resources::UnregisterLoader(std::string_view name) {
    return std::erase_if(R().loaders, [name](const ResourceLoader& l) { return l.name == name; }) > 0;
}

std::vector<std::string> Resources::LoaderNames() {
    std::vector<std::string> names;
    for (auto& l : R().loaders) names.push_back(l.name);
    return names;
}

bool Resources::HasLoaderFor(std::string_view fileName) {
    for (const ResourceLoader& loader : R().loaders)
        for (const std::string& ext : loader.extensions)
            if (EndsWith(fileName, ext)) return true;
    return false;
}

void Resources::RegisterTypes(TypeRegistry& registry) {
    ScriptableAsset::RegisterType(registry);
    TextAsset::RegisterType(registry);
    SetResourceLinks({[](const std::string& path, const std::type_info* want) { return LoadObject(path, want); },
                      [](const Object* o) { return PathOf(o); }});
}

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
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

Object* Resources::LoadObject(std::string_view path, const std::type_info* want) {
    return LoadAs(path, want ? std::optional<std::type_index>(*want) : std::nullopt);
}

Object* Resources::Load(std::string_view path, std::string_view typeName) {
    auto& registry = TypeRegistry::Get();
    const TypeInfo* want = registry.Find(typeName);
    if (!want) return nullptr;
    if (want->category == TypeCategory::Component) {
        auto* root = dynamic_cast<GameObject*>(LoadObject(path, &typeid(GameObject)));
        if (!root) return nullptr;
        for (auto& c : root->Components())
            if (registry.IsA(registry.TypeOf(c.get()), want)) return c.get();
        return nullptr;
    }
    Object* o = LoadAs(path, want->type);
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
    R().sweepAt = ResourceState::MIN_SWEEP;
}

const std::vector<std::string>& Resources::LastErrors() { return R().lastErrors; }

}  // namespace engine
