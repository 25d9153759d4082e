#pragma once

#include "engine/core/Object.h"
#include "scene-components/identifiable/IdentifiableBehaviour.h"

namespace engine {
class Texture;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Identifiable {

// Gives a texture an identifier: it registers in the manager's map, never in the state list.
class IdentifiableTexture : public IdentifiableBehaviour {
public:
    engine::Ref<engine::Texture> texture;

    // "Missing Texture" when no texture is set.
    Utility::ErrorBuilder ErrorCheck(Utility::ErrorBuilder builder) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Identifiable
