/*
 * Turns the JSON list of start-up initialisers into entries, and entries into live objects.
 * FromResources fetches the text and hands it to FromText; HasType and CreateInstance then resolve
 * an entry's name through the same registry check. The interface itself must be registered first,
 * or no name resolves.
 */
#include "core/assets/AssetInitialization.h"

#include <nlohmann/json.hpp>

#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace CorvaneCore::Assets {
namespace {

// Null unless the name is known, the type is concrete, has a factory and derives from the
// interface.
const engine::TypeInfo* InitializerType(const std::string& name) {
    auto& registry = engine::TypeRegistry::Get();
    const engine::TypeInfo* type = registry.TryFind(name);
    const engine::TypeInfo* base = registry.Find(typeid(IAssetInitializer));
    if (!type || !base || type->isAbstract || !type->createObject || !registry.IsA(type, base)) return nullptr;
    return type;
}

}  // namespace

bool SerializedAssetInitializer::HasType() const { return InitializerType(assemblyQualifiedTypeName) != nullptr; }

std::unique_ptr<IAssetInitializer> SerializedAssetInitializer::CreateInstance() const {
    const engine::TypeInfo* type = InitializerType(assemblyQualifiedTypeName);
    if (!type) return nullptr;
    std::unique_ptr<engine::Object> object = type->createObject();
    auto* initializer = dynamic_cast<IAssetInitializer*>(object.get());
    if (!initializer) return nullptr;
    // Ownership moves only after the cast has succeeded, so an object of the wrong kind is still
    // destroyed by `object`. The interface's virtual destructor lets the new pointer delete the
    // whole object.
    object.release();
    return std::unique_ptr<IAssetInitializer>(initializer);
}

bool AssetInitializerLoadOrder::FromText(const std::string& text, AssetInitializerLoadOrder& out, std::string& error) {
    out.initializers.clear();
    // The last argument turns exceptions off; broken text gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the initialiser list is not a JSON object";
        return false;
    }
    auto list = doc.find("initializers");
    // A missing or null list is valid and means no initialisers.
    if (list == doc.end() || list->is_null()) return true;
    if (!list->is_array()) {
        error = "\"initializers\" is not an array";
        return false;
    }
    for (const auto& item : *list) {
        if (!item.is_object()) {
            error = "an entry of \"initializers\" is not an object";
            // One bad entry rejects the whole list: if the third is a number, the first two are
            // dropped as well.
            out.initializers.clear();
            return false;
        }
        SerializedAssetInitializer entry;
        // A value of the wrong type counts as missing, so "enabled": 1 leaves the entry disabled.
        if (auto e = item.find("enabled"); e != item.end() && e->is_boolean()) entry.enabled = e->get<bool>();
        if (auto n = item.find("assemblyQualifiedTypeName"); n != item.end() && n->is_string())
            entry.assemblyQualifiedTypeName = n->get<std::string>();
        out.initializers.push_back(std::move(entry));
    }
    return true;
}

bool AssetInitializerLoadOrder::FromResources(AssetInitializerLoadOrder& out, std::string& error) {
    auto* text = engine::Resources::Load<engine::TextAsset>(RESOURCE_PATH);
    if (!text) {
        out.initializers.clear();
        error = std::string("the text resource \"") + RESOURCE_PATH + "\" does not exist";
        return false;
    }
    return FromText(text->Text(), out, error);
}

void IAssetInitializer::RegisterType(engine::TypeRegistry& registry) {
    // The initialiser list names these by qualified name; only registered initialisers can ever be made.
    registry.Register<IAssetInitializer>("IAssetInitializer");
}

}  // namespace CorvaneCore::Assets
