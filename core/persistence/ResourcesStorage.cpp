/*
 * Serves texts from the engine's resources, one store per folder, and refuses writes and deletion
 * with an error line. Stores are made on demand and kept in a static map, so callers hold plain
 * references. Reads go through a per-store cache that also records misses. The key list comes from
 * the base class, which reads the "__KEYS" resource of the folder.
 */
#include "core/persistence/ResourcesStorage.h"

#include "engine/core/Logger.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace CorvaneCore::Persistence {
namespace {

std::string WriteRefusal(const std::string& relativePath) {
    return "Tried to write to file " + relativePath + ".txt" +
           " at runtime. Writing to Resources is only supported in the editor!";
}

}  // namespace

std::map<std::string, std::unique_ptr<ResourcesStorage>>& ResourcesStorage::ResourcesStorages() {
    static std::map<std::string, std::unique_ptr<ResourcesStorage>> storages;
    return storages;
}

ResourcesStorage::ResourcesStorage(std::string directory) : relativeDirectory(std::move(directory)) {}

// The map owns the store through a unique_ptr, so the returned reference stays valid when other
// folders are added. Folder names are compared exactly.
ResourcesStorage& ResourcesStorage::GetStorage(const std::string& relativeDirectory) {
    auto& storages = ResourcesStorages();
    auto it = storages.find(relativeDirectory);
    if (it != storages.end()) return *it->second;
    auto store = std::unique_ptr<ResourcesStorage>(new ResourcesStorage(relativeDirectory));
    // The raw pointer is taken before the move, which leaves `store` null.
    ResourcesStorage* raw = store.get();
    storages[relativeDirectory] = std::move(store);
    raw->Initialize();
    return *raw;
}

bool ResourcesStorage::Initialize() {
    // The store is registered by GetStorage, which owns it; there is nothing further to prepare.
    return true;
}

bool ResourcesStorage::ResourcesWriteAllText(const std::string& relativePath, const std::string&) {
    engine::Logger::Error(WriteRefusal(relativePath));
    return false;
}

// The false answer makes SetString stop before it registers the key, so a refused write logs one
// refusal and leaves nothing behind.
bool ResourcesStorage::SetStringInternal(const std::string& key, const std::string& value) {
    return ResourcesWriteAllText(relativeDirectory + "/" + key, value);
}

bool ResourcesStorage::DeleteAllInternal() {
    engine::Logger::Error("Cannot delete the resources of '" + relativeDirectory +
                          "' at runtime. Deleting Resources is only supported in the editor!");
    return false;
}

// The cache is mutable because reading is const. Its entries are never dropped, so the first
// answer for a key stands for the life of the store.
bool ResourcesStorage::TryGetStringInternal(const std::string& key, std::string& value) const {
    auto it = cachedValues.find(key);
    if (it == cachedValues.end()) {
        std::optional<std::string> text;
        if (auto* asset = engine::Resources::Load<engine::TextAsset>(relativeDirectory + "/" + key))
            text = asset->Text();
        // A missing asset is cached as an empty optional, which differs from an asset whose text
        // is empty: the latter is still found.
        it = cachedValues.emplace(key, std::move(text)).first;
    }
    if (!it->second) {
        value.clear();
        return false;
    }
    value = *it->second;
    return true;
}

}  // namespace CorvaneCore::Persistence
