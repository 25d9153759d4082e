/*
 * Turns a manifest's text into a bundle and reads the listed assets when they are asked for.
 * FromManifest checks the entries and records names and paths without reading the asset files.
 * LoadAssetObject later finds the entry, reads its file and remembers the object in loaded_, so a
 * repeated request gives the same object. Unload sets unloaded_, after which lookups find nothing.
 */
#include "engine/bundles/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <yaml-cpp/yaml.h>

#include "engine/bundles/StreamingAssets.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/registry/YamlIo.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/YamlResources.h"

namespace engine {
namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The size test comes first, or the subtraction would wrap around. Case counts: "a.YAML" does not
// end in ".yaml".
bool NameEndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "ui/menu.v2.yaml" gives "menu.v2"; a name whose only dot leads, such as ".cfg", is kept whole.
std::string LastPathComponent(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = last.rfind('.');
    return dot == std::string::npos || dot == 0 ? last : last.substr(0, dot);
}

}  // namespace

std::unique_ptr<AssetBundle> AssetBundle::FromManifest(const std::string& text, const std::string& manifestPath,
                                                       std::string& error) {
    ReadContext ctx;
    ctx.file = "streaming/" + manifestPath;
    YAML::Node doc;
    if (!ParseYaml(text, ctx, doc)) {
        error = ctx.errors.empty() ? "the manifest is not valid YAML" : ctx.errors.front();
        return nullptr;
    }
    const YAML::Node assets = doc.IsMap() ? doc["assets"] : YAML::Node();
    // `assets:` with nothing after it parses as null and makes an empty bundle.
    if (!assets || !(assets.IsSequence() || assets.IsNull())) {
        error = ctx.file + ": a bundle manifest needs 'assets:', a list of {name, file}";
        return nullptr;
    }
    auto bundle = std::make_unique<AssetBundle>();
    size_t slash = manifestPath.rfind('/');
    // For "ui/main.yaml" the folder is "ui" and the name "main.yaml"; without a slash the folder
    // stays empty.
    bundle->folder_ = slash == std::string::npos ? std::string() : manifestPath.substr(0, slash);
    bundle->name = manifestPath.substr(slash == std::string::npos ? 0 : slash + 1);
    if (assets.IsSequence()) {
        for (const YAML::Node& item : assets) {
            const YAML::Node n = item.IsMap() ? item["name"] : YAML::Node();
            const YAML::Node f = item.IsMap() ? item["file"] : YAML::Node();
            if (!n || !n.IsScalar() || !f || !f.IsScalar() || n.Scalar().empty()) {
                error = ctx.file + ":" + std::to_string(LineOf(item)) + ": an asset entry needs 'name' and 'file'";
                return nullptr;
            }
            std::string file = bundle->folder_.empty() ? f.Scalar() : bundle->folder_ + "/" + f.Scalar();
            if (!StreamingAssets::IsSafePath(file)) {
                error = ctx.file + ":" + std::to_string(LineOf(f)) + ": the asset file '" + f.Scalar() +
                        "' is outside the streaming folder";
                return nullptr;
            }
            // Only the name is lowered, as file systems may tell case apart. Duplicate names are
            // kept, and a lookup finds the first.
            bundle->entries_.push_back({Lowered(n.Scalar()), file});
        }
    }
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (unloaded_) return names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
}

// Compares with the lowered names as they stand, so a caller must pass lower case.
bool AssetBundle::Contains(std::string_view name) const {
    if (unloaded_) return false;
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

Object* AssetBundle::LoadAssetObject(std::string_view name) {
    if (unloaded_) return nullptr;
    // A remembered Ref that is empty by now falls through, and the file is read again.
    if (auto it = loaded_.find(name); it != loaded_.end() && it->second) return it->second.Get();
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (entry == entries_.end()) return nullptr;
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(StreamingAssets::FullPath(entry->file), bytes)) {
        Logger::Error("Asset bundle '" + this->name + "': the file of '" + entry->name + "' (" + entry->file +
                      ") cannot be read.");
        return nullptr;
    }
    Object* asset = nullptr;
    // The file's suffix picks the reader: YAML goes through ReadYamlAsset, other files become a
    // TextAsset holding the raw bytes.
    if (NameEndsWith(entry->file, ".yaml") || NameEndsWith(entry->file, ".yml")) {
        YamlAssetSource source;
        source.file = "streaming/" + entry->file;
        source.name = LastPathComponent(entry->file);
        std::vector<std::string> errors;
        asset = ReadYamlAsset(source, std::string(bytes.begin(), bytes.end()), errors);
        for (auto& e : errors) Logger::Error(e);
    } else {
        auto text = std::make_unique<TextAsset>();
        text->name = LastPathComponent(entry->file);
        text->SetBytes(std::move(bytes));
        // Taken before the move, which leaves `text` null.
        asset = text.get();
        Runtime::Get().Own(std::move(text));
    }
    // Only a success is remembered, so a failed read is tried again on the next request.
    if (asset) loaded_[entry->name] = Ref<Object>(asset);
    return asset;
}

// The flag makes a second call do nothing. The objects must be destroyed before loaded_ is
// cleared, as it is the bundle's only list of them.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    unloaded_ = true;
    if (unloadAllLoadedObjects)
        for (auto& [key, ref] : loaded_)
            if (Object* o = ref.Get()) Object::Destroy(o);
    loaded_.clear();
    Object::Destroy(this);
}

}  // namespace engine
