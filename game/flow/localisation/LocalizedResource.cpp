/*
 * Registers the texture, sprite and material holders with the type registry. One template lists
 * the fields they inherit from their common base, and each RegisterType calls it with its own type
 * and name, so all three expose the same field names.
 */
#include "game/flow/localisation/LocalizedResource.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/registry/TypeBuilder.h"

namespace {

// A language-chosen asset holder: its mode, fixed asset and string id.
template <class T>
void RegisterLocalized(engine::TypeRegistry& registry, std::string_view name) {
    using Asset = std::remove_pointer_t<decltype(std::declval<T>().Value())>;
    // The fields are declared in the base template, so the casts turn the base's member pointers
    // into pointers to members of T.
    registry.Register<T>(name)
        .Field("mode", static_cast<LocalizationMode T::*>(&T::mode))
        .Field("resource", static_cast<engine::Ref<Asset> T::*>(&T::resource))
        .Field("localizationId", static_cast<std::string T::*>(&T::localizationId));
}

}  // namespace

void LocalizedTexture::RegisterType(engine::TypeRegistry& registry) {
    RegisterLocalized<LocalizedTexture>(registry, "LocalizedTexture");
}

void LocalizedSprite::RegisterType(engine::TypeRegistry& registry) {
    RegisterLocalized<LocalizedSprite>(registry, "LocalizedSprite");
}

void LocalizedMaterial::RegisterType(engine::TypeRegistry& registry) {
    RegisterLocalized<LocalizedMaterial>(registry, "LocalizedMaterial");
}
