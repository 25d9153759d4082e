/*
 * Registers the character scripts with the type registry in three groups: the characters
 * themselves, their interaction with objects, and the display of the route. The functions hold no
 * state and do not call one another, so a caller that wants the whole set has to run all three.
 * Each class included here appears once across them, and what it exposes is decided in its own
 * RegisterType.
 */
#include "game/registration/Registrations.h"

#include "game/characters/creature/InteractionZone.h"
#include "game/characters/creature/PlankRest.h"
#include "game/characters/creature/PlayerAnimationHandler.h"
#include "game/characters/creature/PlayerDespawnController.h"
#include "game/characters/creature/PlayerGravityHandler.h"
#include "game/characters/creature/PlayerInteraction.h"
#include "game/characters/creature/PlayerLeash.h"
#include "game/characters/creature/PlayerRaycastMovement.h"
#include "game/characters/creature/PlayerSanityCheck.h"
#include "game/characters/creature/PlayerSpawnController.h"
#include "game/characters/creature/PlayerSpawnpoint.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/route/FootprintHandling.h"
#include "game/characters/route/ShowRoute.h"
#include "game/characters/route/SleepwalkerFootprints.h"
#include "game/characters/route/SleepwalkerPathRenderer.h"
#include "game/characters/route/TrailNode.h"
#include "game/characters/sleepwalker/BedScript.h"
#include "game/characters/sleepwalker/GoalTrigger.h"
#include "game/characters/sleepwalker/LengthenSleepAnimation.h"
#include "game/characters/sleepwalker/SleepWalkerSnoreSound.h"
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"
#include "game/characters/sleepwalker/SleepwalkerCheckpoint.h"
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"
#include "game/characters/sleepwalker/SleepwalkerStart.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/sleepwalker/TestLevelStart.h"
#include "game/characters/walker/DetectPlank.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/characters/walker/FallController.h"
#include "game/characters/walker/GloveDirectionChanger.h"
#include "game/characters/walker/InvisibleWalls.h"
#include "game/characters/walker/JumpTarget.h"
#include "game/characters/walker/SlopeGravity.h"
#include "game/characters/walker/SlopeModelRotate.h"
#include "game/characters/walker/StairsGravity.h"

namespace registration {

// Takes in both the creature and the sleepwalker: state, movement, gravity, animation, spawn
// points and goals. A new character script needs its include above as well as a line in one of
// these functions; the include alone registers nothing.
void RegisterCharacters(engine::TypeRegistry& r) {
    PlayerState::RegisterType(r);
    SleepwalkerState::RegisterType(r);
    PlayerRaycastMovement::RegisterType(r);
    PlayerAnimationHandler::RegisterType(r);
    PlayerSpawnController::RegisterType(r);
    PlayerDespawnController::RegisterType(r);
    PlayerSpawnpoint::RegisterType(r);
    LengthenSleepAnimation::RegisterType(r);
    PlayerGravityHandler::RegisterType(r);
    PlayerSanityCheck::RegisterType(r);
    // The walker scripts start here, with SleepwalkerAnimations in their midst, and the order does
    // not follow the include folders. Look for a class by its name before adding a line, so that
    // it is not entered twice.
    StairsGravity::RegisterType(r);
    SlopeGravity::RegisterType(r);
    SlopeModelRotate::RegisterType(r);
    SleepwalkerAnimations::RegisterType(r);
    FallController::RegisterType(r);
    EntityMovement::RegisterType(r);
    DetectPlank::RegisterType(r);
    InvisibleWalls::RegisterType(r);
    JumpTarget::RegisterType(r);
    GloveDirectionChanger::RegisterType(r);
    GoalTrigger::RegisterType(r);
    BedScript::RegisterType(r);
    PlayerLeash::RegisterType(r);
    SleepwalkerStart::RegisterType(r);
    SleepwalkerSpawnpoint::RegisterType(r);
    SleepwalkerCheckpoint::RegisterType(r);
    TestLevelStart::RegisterType(r);
    SleepWalkerSnoreSound::RegisterType(r);
}

// These come from the creature folder too, but RegisterCharacters leaves them out: calling that
// function alone gives a registry without PlayerInteraction, PlankRest and InteractionZone.
void RegisterInteraction(engine::TypeRegistry& r) {
    PlayerInteraction::RegisterType(r);
    PlankRest::RegisterType(r);
    InteractionZone::RegisterType(r);
}

// The route preview, the route scout and the developers' path lines.
void RegisterRoute(engine::TypeRegistry& r) {
    // The five classes of the route folder are all entered here and in neither function above, so
    // the footprints and path lines depend on this call.
    SleepwalkerFootprints::RegisterType(r);
    FootprintHandling::RegisterType(r);
    ShowRoute::RegisterType(r);
    TrailNode::RegisterType(r);
    SleepwalkerPathRenderer::RegisterType(r);
}

}  // namespace registration
