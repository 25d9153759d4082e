/*
 * Keeps a scene's typed metadata and starts its loads and unloads. The metadata has two forms, a
 * list of text entries for storage and a table of boxed values for use, and the built flag tells
 * which one counts. Converting the list empties it, and saving fills it again from the table. For
 * a load, LoadSceneAsync registers an operation that calls back into the same mapping, first
 * LoadAssetsAsync and then LoadSceneOperation, so the bundle content is in before the scene.
 */
#include "core/assets/SceneMapping.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "core/assets/AssetBundleGroupCreateRequest.h"
#include "core/assets/AssetManager.h"
#include "core/assets/BundleMapping.h"
#include "core/assets/SceneLoadOperation.h"
#include "core/persistence/MetadataBase.h"
#include "core/utility/TextFormat.h"
#include "engine/core/Logger.h"
#include "engine/core/Scenes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/serialization/JsonSerializer.h"

namespace CorvaneCore::Assets {
using Value = SceneMapping::Value;
using MetadataData = Persistence::MetadataBase::Data;

// Turns a boxed value into two strings that ToObject can read back. An int32_t of 42, for example,
// is kept as its registry type name and the text "42", while a record is kept as its type name and
// JSON.
SceneMapping::SceneMetaData::SceneMetaData(std::string entryName, const Value& data) : name(std::move(entryName)) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(data.Type());
    if (!type) return;  // SetValue accepts no such value
    if (IsValueTypeOrPrimitive(type)) {
        assemblyQualifiedType = type->name;
        value = data.ToString();
    } else {
        assemblyQualifiedType = type->fullName.empty() ? type->name : type->QualifiedName();
        value = engine::JsonSerializer::ToJson(*type, data.Data());
    }
}

const engine::TypeInfo* SceneMapping::SceneMetaData::Type() const {
    // Type, IsValueTypeOrPrimitive and ToObject all go through the build metadata's Data, so both
    // kinds of metadata follow the same conversion rules.
    return MetadataData{assemblyQualifiedType, value}.Type();
}

bool SceneMapping::SceneMetaData::IsValueTypeOrPrimitive(const engine::TypeInfo* type) {
    return MetadataData::IsValueTypeOrPrimitive(type);
}

bool SceneMapping::SceneMetaData::ToObject(Value& out, std::string& error) const {
    try {
        // A conversion that throws leaves out unchanged. The exception becomes a return value here
        // so that OnAfterDeserialize can go on to the next entry.
        out = MetadataData{assemblyQualifiedType, value}.ToObject();
        return true;
    } catch (const Persistence::MetadataConversionError& e) {
        error = Utility::FormatText("The value of key \"{0}\" cannot be deserialized: ", {name}) + e.what();
        return false;
    }
}

// Two keys are the same when neither sorts before the other, so "Level" and "level" share one
// table slot. The characters are taken as unsigned because std::tolower is undefined for the
// negative values a plain char can hold.
bool SceneMapping::MetaDataStorage::Caseless::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

void SceneMapping::MetaDataStorage::EnsureLookup() {
    // A storage that never went through the load hook builds its table on first use, which is why
    // each accessor calls this first.
    if (!built) OnAfterDeserialize();
}

void SceneMapping::MetaDataStorage::OnAfterDeserialize() {
    lookup.clear();
    order.clear();
    for (const SceneMetaData& entry : data) {
        Value value;
        std::string error;
        if (!entry.ToObject(value, error)) {
            // One bad entry must not lose the ones after it.
            engine::Logger::Error("[SceneMapping] " + error + " (type \"" + entry.assemblyQualifiedType +
                                  "\"); skipped.");
            continue;
        }
        // A repeated key takes the later value but keeps the first spelling and position: "A"=1,
        // "b"=2, "a"=3 gives the order A, b with A holding 3.
        auto it = lookup.find(entry.name);
        if (it != lookup.end()) {
            it->second = value;
        } else {
            lookup.emplace(entry.name, value);
            order.push_back(entry.name);
        }
    }
    // The table is now the only copy, and skipped entries are not kept for the next save. Running
    // this method again without a save in between would leave the table empty.
    data.clear();
    built = true;
}

void SceneMapping::MetaDataStorage::OnBeforeSerialize() {
    // While the table is unbuilt, data still holds the real entries, and going on would replace
    // them with nothing.
    if (!built) return;
    data.clear();
    for (const std::string& key : order) data.emplace_back(key, lookup.at(key));
}

const Value& SceneMapping::MetaDataStorage::GetValue(const std::string& key) {
    EnsureLookup();
    auto it = lookup.find(key);
    if (it == lookup.end()) throw std::invalid_argument(Utility::FormatText(KEY_NOT_FOUND_MESSAGE, {key}));
    // The reference points into the table: adding other keys leaves it valid, setting the same key
    // changes what it shows, and rebuilding the table ends its life.
    return it->second;
}

bool SceneMapping::MetaDataStorage::TryGetValue(const std::string& key, Value& out) {
    EnsureLookup();
    auto it = lookup.find(key);
    if (it == lookup.end()) return false;
    out = it->second;
    return true;
}

bool SceneMapping::MetaDataStorage::ContainsKey(const std::string& key) {
    EnsureLookup();
    return lookup.count(key) > 0;
}

void SceneMapping::MetaDataStorage::SetValue(const std::string& key, const Value& value) {
    // The checks come before any change to the table, so a rejected value leaves the previous one
    // in place.
    if (value.IsEmpty()) throw std::invalid_argument(Utility::FormatText(VALUE_NULL_MESSAGE, {key}));
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(value.Type());
    // Only what the stored form can carry: a built-in kind, or a registered record with something to write.
    bool storable = type && (SceneMetaData::IsValueTypeOrPrimitive(type) ||
                             (type->category == engine::TypeCategory::Record && type->createRecord &&
                              engine::JsonSerializer::ToJson(*type, value.Data()) != "{}"));
    if (!storable)
        throw std::invalid_argument(Utility::FormatText(SERIALIZATION_FAIL_MESSAGE,
                                                        {type ? type->name : std::string(value.Type().name()), key}));
    EnsureLookup();
    auto it = lookup.find(key);
    if (it != lookup.end()) {
        it->second = value;
        return;
    }
    // Both containers must gain the key together, because OnBeforeSerialize calls lookup.at for
    // each key in order and would throw on a missing one.
    lookup.emplace(key, value);
    order.push_back(key);
}

SceneMapping::SceneMapping(std::string assetName, BundleMapping* ownerBundle) : owner(ownerBundle) {
    name = std::move(assetName);
}

bool SceneMapping::AssetsLoaded() const {
    BundleMapping* o = owner.Get();
    // A scene without an owner bundle has nothing to wait for, so it counts as loaded.
    return o ? o->IsLoaded() : true;
}

engine::Scene* SceneMapping::Scene() const { return engine::Scenes::GetByName(sceneName); }

bool SceneMapping::IsActive() const {
    engine::Scene* scene = Scene();
    // Without the null test, a scene that is not loaded would count as active whenever there is no
    // active scene.
    return scene && scene == engine::Scenes::Active();
}

std::shared_ptr<AssetBundleGroupCreateRequest> SceneMapping::LoadAssetsAsync() {
    // The empty group gives the caller something to poll instead of null. A null owner also ends
    // here, so the request below gets a real bundle.
    if (AssetsLoaded()) return std::make_shared<AssetBundleGroupCreateRequest>(std::vector<BundleMapping*>{});
    return AssetManager::LoadBundleMappingsRequest({owner.Get()});
}

std::shared_ptr<SceneLoadOperation> SceneMapping::LoadSceneAsync(engine::LoadSceneMode loadSceneMode) {
    auto operation = std::make_shared<SceneLoadOperation>(this, loadSceneMode, LoadMode::Async);
    AssetManager::RegisterSceneLoadOperation(operation);
    return operation;
}

// Loads no bundles itself. SceneLoadOperation calls it once they are in; a direct caller has to
// see to that first, or gets the error lines below.
std::shared_ptr<engine::AsyncOperation> SceneMapping::LoadSceneOperation(engine::LoadSceneMode loadSceneMode,
                                                                         LoadMode loadMode) {
    if (BundleMapping* o = owner.Get()) {
        // Not loaded yet, or failed to load: either way the scene comes without that content.
        for (const auto& d : o->inclusiveDependencies)
            if (d && (!d->IsLoadedSelf() || d->IsInvalid))
                engine::Logger::Error("Scene " + sceneName + " is missing Asset: [" + d->fullName + "]");
    }
    if (loadMode == LoadMode::Blocking) {
        engine::Scenes::Load(sceneName, loadSceneMode);
        return nullptr;
    }
    return engine::Scenes::LoadAsync(sceneName, loadSceneMode);
}

std::shared_ptr<engine::AsyncOperation> SceneMapping::UnloadSceneAsync() {
    engine::Scene* scene = Scene();
    // Null means there was no loaded scene of that name to unload, so callers must test the result
    // before polling it.
    return scene ? engine::Scenes::UnloadAsync(scene) : nullptr;
}

void SceneMapping::SceneMetaData::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SceneMapping::SceneMetaData>("SceneMapping.SceneMetaData")
        .Field("name", &SceneMapping::SceneMetaData::name)
        .Field("assemblyQualifiedType", &SceneMapping::SceneMetaData::assemblyQualifiedType)
        .Field("value", &SceneMapping::SceneMetaData::value);
}

// The save hook is essential: data is empty once the table is built, so saving without it would
// write no metadata.
void SceneMapping::MetaDataStorage::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SceneMapping::MetaDataStorage>("SceneMapping.MetaDataStorage")
        .Field("data", &SceneMapping::MetaDataStorage::data)
        .AfterLoad(&SceneMapping::MetaDataStorage::OnAfterDeserialize)
        .BeforeSave(&SceneMapping::MetaDataStorage::OnBeforeSerialize);
}

void SceneMapping::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SceneMapping, ScriptableAsset>("SceneMapping")
        .Field("metaDataStorage", &SceneMapping::metaDataStorage)
        .Field("owner", &SceneMapping::owner)
        .Field("sceneName", &SceneMapping::sceneName);
}

}  // namespace CorvaneCore::Assets
