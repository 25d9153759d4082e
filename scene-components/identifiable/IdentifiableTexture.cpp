/*
 * Checks that an identifiable component has its texture and registers that field on top of those
 * of IdentifiableBehaviour.
 */
#include "scene-components/identifiable/IdentifiableTexture.h"

#include "core/utility/ErrorCheckUtility.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/textures/Texture.h"

namespace CorvaneCore::Identifiable {

Utility::ErrorBuilder IdentifiableTexture::ErrorCheck(Utility::ErrorBuilder builder) {
    // A texture destroyed after it was assigned also counts as missing, since the Ref then reads
    // as null.
    if (!texture) return Utility::ErrorCheckUtility::AddToBuilderFormat(std::move(builder), "Missing Texture", {});
    return builder;
}

void IdentifiableTexture::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<IdentifiableTexture, IdentifiableBehaviour>("IdentifiableTexture")
        .Field("texture", &IdentifiableTexture::texture);
}

}  // namespace CorvaneCore::Identifiable
