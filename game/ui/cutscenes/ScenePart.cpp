/*
 * Registers the key frame's duration, easing and animated types as named fields, and FadeType with
 * its value names.
 */
#include "game/ui/cutscenes/ScenePart.h"

#include "engine/registry/TypeBuilder.h"

void ScenePart::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<FadeType>("FadeType", FADE_TYPE_NAMES);
    registry.Register<ScenePart, Script>("ScenePart")
        .Field("timeToNext", &ScenePart::timeToNext)
        .Field("interpolationToNext", &ScenePart::interpolationToNext)
        .Field("types", &ScenePart::types);
}
