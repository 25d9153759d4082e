/*
 * Registers the hazard types in a single function: first the enum for the train's sounds, then the
 * scripts, one kind of hazard after another. It keeps no state and passes the same registry to
 * each class.
 */
#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/level/hazards/ClockAnimation.h"
#include "game/level/hazards/ClockRirCollider.h"
#include "game/level/hazards/ClockSounds.h"
#include "game/level/hazards/DogAnimation.h"
#include "game/level/hazards/DogBark.h"
#include "game/level/hazards/DogIdleAndFallSound.h"
#include "game/level/hazards/DogRirCollider.h"
#include "game/level/hazards/DogSoundHandler.h"
#include "game/level/hazards/LightRirCollider.h"
#include "game/level/hazards/ManHoleAnimationHandler.h"
#include "game/level/hazards/ManholeHideRir.h"
#include "game/level/hazards/RailRirCollider.h"
#include "game/level/hazards/Train.h"
#include "game/level/hazards/TrainAnimationHandler.h"
#include "game/level/hazards/TrainSoundHandler.h"
#include "game/level/hazards/TrainStartEndPoint.h"
#include "game/level/hazards/TrainWhale.h"

namespace registration {

// Dogs, clocks, manholes, lights and trains: what Rir can meet on his way.
void RegisterHazards(engine::TypeRegistry& r) {
    // The enum is nested in PlayTrainSoundEventArgs, and its registered name writes that nesting
    // with a dot, not with the C++ double colon; a lookup by name has to use the same spelling.
    // The table of names is a member of the same type, so a new sound type means a change to both.
    r.Enum<PlayTrainSoundEventArgs::SoundType>("PlayTrainSoundEventArgs.SoundType",
                                               PlayTrainSoundEventArgs::SOUND_TYPE_NAMES);
    // Lines for one hazard stand together: five for dogs, then three for clocks and two for
    // manholes. Keeping to this makes a forgotten script easy to spot.
    DogRirCollider::RegisterType(r);
    DogAnimation::RegisterType(r);
    DogIdleAndFallSound::RegisterType(r);
    DogSoundHandler::RegisterType(r);
    DogBark::RegisterType(r);
    ClockRirCollider::RegisterType(r);
    ClockAnimation::RegisterType(r);
    ClockSounds::RegisterType(r);
    ManHoleAnimationHandler::RegisterType(r);
    ManholeHideRir::RegisterType(r);
    RailRirCollider::RegisterType(r);
    LightRirCollider::RegisterType(r);
    Train::RegisterType(r);
    TrainAnimationHandler::RegisterType(r);
    TrainSoundHandler::RegisterType(r);
    TrainWhale::RegisterType(r);
    TrainStartEndPoint::RegisterType(r);
}

}  // namespace registration
