#include "core/assets/SceneMapping.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <strings.h>

#include "core/assets/AssetBundleGroupCreateRequest.h"
#include "core/assets/AssetManager.h"
#include "core/assets/BundleMapping.h"
#include "core/assets/SceneLoadOperation.h"
#include "core/utility/TextFormat.h"
#include "engine/core/Logger.h"
#include "engine/core/Scenes.h"

namespace CorvaneCore::Assets {
namespace {

using Value = SceneMapping::Value;

const char* const INT32_KINDS[] = {"int8", "uint8", "int16", "uint16", "int32", "uint32"};

std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

template <class N>
bool ParseNumber(const std::string& text, N& out) {
    std::string t = Trim(text);
    const char* begin = t.data();
    if (!t.empty() && t.front() == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty();
}

template <class N>
std::string NumberText(N value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

}  // namespace

SceneMapping::SceneMetaData::SceneMetaData(std::string name, const Value& data) : name(std::move(name)) {
    struct Visitor {
        SceneMetaData& self;
        void operator()(bool v) { self.assemblyQualifiedType = "bool", self.value = v ? "True" : "False"; }
        void operator()(int v) { self.assemblyQualifiedType = "int32", self.value = NumberText(v); }
        void operator()(long long v) { self.assemblyQualifiedType = "int64", self.value = NumberText(v); }
        void operator()(float v) { self.assemblyQualifiedType = "float", self.value = NumberText(v); }
        void operator()(double v) { self.assemblyQualifiedType = "double", self.value = NumberText(v); }
        void operator()(const std::string& v) { self.assemblyQualifiedType = "string", self.value = v; }
    };
    std::visit(Visitor{*this}, data);
}

bool SceneMapping::SceneMetaData::IsKnownType(const std::string& typeName) {
    static const char* const OTHERS[] = {"bool", "char", "string", "int64", "uint64", "float", "double"};
    return std::any_of(std::begin(INT32_KINDS), std::end(INT32_KINDS), [&](const char* k) { return typeName == k; }) ||
           std::any_of(std::begin(OTHERS), std::end(OTHERS), [&](const char* k) { return typeName == k; });
}

bool SceneMapping::SceneMetaData::ToObject(Value& out, std::string& error) const {
    const std::string& type = assemblyQualifiedType;
    auto fail = [&] {
        error = Utility::FormatText("The value of key \"{0}\" cannot be deserialized", {name});
        return false;
    };
    if (type == "bool") {
        std::string t = Trim(value);
        if (strcasecmp(t.c_str(), "true") == 0) out = true;
        else if (strcasecmp(t.c_str(), "false") == 0) out = false;
        else return fail();
        return true;
    }
    if (type == "char" || type == "string") {
        out = value;
        return true;
    }
    if (std::any_of(std::begin(INT32_KINDS), std::end(INT32_KINDS), [&](const char* k) { return type == k; })) {
        int v = 0;
        if (!ParseNumber(value, v)) return fail();
        out = v;
        return true;
    }
    if (type == "int64" || type == "uint64") {
        long long v = 0;
        if (!ParseNumber(value, v)) return fail();
        out = v;
        return true;
    }
    if (type == "float") {
        float v = 0;
        if (!ParseNumber(value, v)) return fail();
        out = v;
        return true;
    }
    if (type == "double") {
        double v = 0;
        if (!ParseNumber(value, v)) return fail();
        out = v;
        return true;
    }
    return fail();
}

bool SceneMapping::MetaDataStorage::Caseless::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

void SceneMapping::MetaDataStorage::EnsureLookup() {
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
            engine::Logger::Error("[SceneMapping] " + error + " (type \"" + entry.assemblyQualifiedType + "\"); skipped.");
            continue;
        }
        auto it = lookup.find(entry.name);
        if (it != lookup.end()) {
            it->second = value;
        } else {
            lookup.emplace(entry.name, value);
            order.push_back(entry.name);
        }
    }
    data.clear();
    built = true;
}

void SceneMapping::MetaDataStorage::OnBeforeSerialize() {
    if (!built) return;
    data.clear();
    for (const std::string& key : order) data.emplace_back(key, lookup.at(key));
}

const Value& SceneMapping::MetaDataStorage::GetValue(const std::string& key) {
    EnsureLookup();
    auto it = lookup.find(key);
    if (it == lookup.end()) throw std::invalid_argument(Utility::FormatText(KEY_NOT_FOUND_MESSAGE, {key}));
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
    EnsureLookup();
    auto it = lookup.find(key);
    if (it != lookup.end()) {
        it->second = value;
        return;
    }
    lookup.emplace(key, value);
    order.push_back(key);
}

SceneMapping::SceneMapping(std::string assetName, BundleMapping* ownerBundle) : owner(ownerBundle) {
    name = std::move(assetName);
}

bool SceneMapping::AssetsLoaded() const {
    BundleMapping* o = owner.Get();
    return o ? o->IsLoaded() : true;
}

engine::Scene* SceneMapping::Scene() const { return engine::Scenes::GetByName(sceneName); }

bool SceneMapping::IsActive() const {
    engine::Scene* scene = Scene();
    return scene && scene == engine::Scenes::Active();
}

std::shared_ptr<AssetBundleGroupCreateRequest> SceneMapping::LoadAssetsAsync() {
    if (AssetsLoaded()) return std::make_shared<AssetBundleGroupCreateRequest>(std::vector<BundleMapping*>{});
    return AssetManager::LoadBundleMappingsRequest({owner.Get()});
}

std::shared_ptr<SceneLoadOperation> SceneMapping::LoadSceneAsync(engine::LoadSceneMode loadSceneMode) {
    auto operation = std::make_shared<SceneLoadOperation>(this, loadSceneMode, LoadMode::Async);
    AssetManager::RegisterSceneLoadOperation(operation);
    return operation;
}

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
    return scene ? engine::Scenes::UnloadAsync(scene) : nullptr;
}

}  // namespace CorvaneCore::Assets
