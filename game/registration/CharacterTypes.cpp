#include "game/registration/Registrations.h"

#include "game/characters/BedScript.h"
#include "game/characters/DetectPlank.h"
#include "game/characters/EntityMovement.h"
#include "game/characters/FallController.h"
#include "game/characters/FootprintHandling.h"
#include "game/characters/GloveDirectionChanger.h"
#include "game/characters/GoalTrigger.h"
#include "game/characters/InteractionZone.h"
#include "game/characters/InvisibleWalls.h"
#include "game/characters/JumpTarget.h"
#include "game/characters/LengthenSleepAnimation.h"
#include "game/characters/PlankRest.h"
#include "game/characters/PlayerAnimationHandler.h"
#include "game/characters/PlayerDespawnController.h"
#include "game/characters/PlayerGravityHandler.h"
#include "game/characters/PlayerInteraction.h"
#include "game/characters/PlayerLeash.h"
#include "game/characters/PlayerRaycastMovement.h"
#include "game/characters/PlayerSanityCheck.h"
#include "game/characters/PlayerSpawnController.h"
#include "game/characters/PlayerSpawnpoint.h"
#include "game/characters/PlayerState.h"
#include "game/characters/ShowRoute.h"
#include "game/characters/SleepWalkerSnoreSound.h"
#include "game/characters/SleepwalkerAnimations.h"
#include "game/characters/SleepwalkerCheckpoint.h"
#include "game/characters/SleepwalkerFootprints.h"
#include "game/characters/SleepwalkerPathRenderer.h"
#include "game/characters/SleepwalkerSpawnpoint.h"
#include "game/characters/SleepwalkerStart.h"
#include "game/characters/SleepwalkerState.h"
#include "game/characters/SlopeGravity.h"
#include "game/characters/SlopeModelRotate.h"
#include "game/characters/StairsGravity.h"
#include "game/characters/TestLevelStart.h"
#include "game/characters/TrailNode.h"

namespace registration {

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

void RegisterInteraction(engine::TypeRegistry& r) {
    PlayerInteraction::RegisterType(r);
    PlankRest::RegisterType(r);
    InteractionZone::RegisterType(r);
}

// The route preview, the route scout and the developers' path lines.
void RegisterRoute(engine::TypeRegistry& r) {
    SleepwalkerFootprints::RegisterType(r);
    FootprintHandling::RegisterType(r);
    ShowRoute::RegisterType(r);
    TrailNode::RegisterType(r);
    SleepwalkerPathRenderer::RegisterType(r);
}

}  // namespace registration
