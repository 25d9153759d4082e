/*
 * Registers the marker component by name, with no fields or methods.
 */
#include "game/ui/cutscenes/PlayMovieTexture.h"

#include "engine/registry/TypeBuilder.h"

void PlayMovieTexture::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayMovieTexture, Behaviour>("PlayMovieTexture");
}
