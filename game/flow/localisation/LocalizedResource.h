#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/rendering/textures/Texture.h"
#include "engine/resources/Resources.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/localisation/LocalizationMode.h"

namespace engine {
class TypeRegistry;
}

// An asset that scene data either fixes or has chosen by language: when localised, the string table's text of
// `localizationId` in the current language is the asset's resource path.
template <class T>
class LocalizedResource {
public:
    LocalizationMode mode = LocalizationMode::NotLocalized;
    engine::Ref<T> resource;
    std::string localizationId;

    // The fixed asset, or the one at the localised path (none when that path names no asset of the type).
    T* Value() const {
        if (mode != LocalizationMode::Localized) return resource.Get();
        const std::string path = Trimmed(LocalizationManager::GetStringResource(localizationId));
        // The loader itself refuses paths that leave the resources folder.
        return path.empty() ? nullptr : engine::Resources::Load<T>(path);
    }

private:
    static std::string Trimmed(const std::string& text) {
        const char* space = " \t\r\n\f\v";
        const size_t first = text.find_first_not_of(space);
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of(space) - first + 1);
    }
};

class LocalizedTexture : public LocalizedResource<engine::Texture> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class LocalizedSprite : public LocalizedResource<engine::Sprite> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
class LocalizedMaterial : public LocalizedResource<engine::Material> {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
