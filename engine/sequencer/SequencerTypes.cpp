/*
 * Adds the sequencer's types to the given registry in one call; the clip record is registered
 * through the track's own registration, which is why it does not appear here.
 */
#include "engine/sequencer/SequencerTypes.h"

#include "engine/sequencer/PlayableAsset.h"
#include "engine/sequencer/PlayableBehaviour.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/TimelineAsset.h"
#include "engine/sequencer/TrackAsset.h"

namespace engine {

void RegisterSequencerTypes(TypeRegistry& registry) {
    PlayableBehaviour::RegisterType(registry);
    PlayableAsset::RegisterType(registry);
    TrackAsset::RegisterType(registry);
    TimelineAsset::RegisterType(registry);
    PlayableDirector::RegisterType(registry);
}

}  // namespace engine
