/*
 * Gives clip content its default playable, one without code or inputs, and registers the base type
 * under Object.
 */
#include "engine/sequencer/PlayableAsset.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/sequencer/Playable.h"

namespace engine {

Playable* PlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject*) { return graph.CreatePlayable(); }

void PlayableAsset::RegisterType(TypeRegistry& registry) { registry.Register<PlayableAsset, Object>("PlayableAsset"); }

}  // namespace engine
