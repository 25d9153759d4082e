/*
 * Registers InteractionZone with its radius as a scene field; Start squares it, so 64 gives 4096.
 */
#include "game/characters/creature/InteractionZone.h"

#include "engine/registry/TypeBuilder.h"

void InteractionZone::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<InteractionZone, Behaviour>("InteractionZone").Field("zoneRadius", &InteractionZone::zoneRadius);
}
