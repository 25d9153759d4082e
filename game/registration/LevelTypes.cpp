/*
 * Registers the classes that make up a level's frame, passing one registry by reference from call
 * to call. Sound, camera, key and door types go through the first function, and fans, trampolines
 * and portals go through the second. The split does not follow the header folders exactly, so
 * check both functions, and the presentation registrations, before adding a type.
 */
#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/level/audio/AnimationEvents.h"
#include "game/level/audio/AnimationTrigger.h"
#include "game/level/audio/AudioHolder.h"
#include "game/level/audio/AudioSourceTransition.h"
#include "game/level/audio/DestroyWhenDonePlaying.h"
#include "game/level/audio/HandleAudioListener.h"
#include "game/level/audio/MusicSwitcher.h"
#include "game/level/audio/PlaybedSound.h"
#include "game/level/audio/SoundHandler2D.h"
#include "game/level/audio/SoundScript.h"
#include "game/level/audio/WorldMusicPlayer.h"
#include "game/level/camera/AutomaticCameraIntroMove.h"
#include "game/level/camera/BackgroundScale.h"
#include "game/level/camera/CameraPathNode.h"
#include "game/level/camera/CameraScript.h"
#include "game/level/camera/CameraZoomPinch.h"
#include "game/level/camera/OccluderFade.h"
#include "game/level/camera/OrtographicSize.h"
#include "game/level/camera/VignettingScale.h"
#include "game/level/mechanisms/BlowSoundEventHandler.h"
#include "game/level/mechanisms/CollisionNotify.h"
#include "game/level/mechanisms/DoorAnimationHandler.h"
#include "game/level/mechanisms/DoorOpener.h"
#include "game/level/mechanisms/FanBlower.h"
#include "game/level/mechanisms/Key.h"
#include "game/level/mechanisms/PortalBackgroundChanger.h"
#include "game/level/mechanisms/PortalScript.h"
#include "game/level/mechanisms/Trampoline.h"

namespace registration {

void RegisterLevel(engine::TypeRegistry& r) {
    SoundScript::RegisterType(r);
    // These are not all of the camera folder's types: CameraDanger, DeathCamera, WinCamera and
    // FollowPlayerScreenPosition are registered in RegisterViewsAndScenery.
    CameraScript::RegisterType(r);
    OccluderFade::RegisterType(r);
    CameraZoomPinch::RegisterType(r);
    OrtographicSize::RegisterType(r);
    BackgroundScale::RegisterType(r);
    VignettingScale::RegisterType(r);
    CameraPathNode::RegisterType(r);
    AutomaticCameraIntroMove::RegisterType(r);
    SoundHandler2D::RegisterType(r);
    WorldMusicPlayer::RegisterType(r);
    MusicSwitcher::RegisterType(r);
    AudioHolder::RegisterType(r);
    DestroyWhenDonePlaying::RegisterType(r);
    AudioSourceTransition::RegisterType(r);
    PlaybedSound::RegisterType(r);
    AnimationEvents::RegisterType(r);
    AnimationTrigger::RegisterType(r);
    HandleAudioListener::RegisterType(r);
    // From here on the types come from the mechanisms folder, yet they are registered with the
    // level frame; RegisterMechanisms does not repeat them.
    CollisionNotify::RegisterType(r);
    Key::RegisterType(r);
    DoorOpener::RegisterType(r);
    DoorAnimationHandler::RegisterType(r);
}

// Fans, trampolines and portals.
void RegisterMechanisms(engine::TypeRegistry& r) {
    // The blower and its sound event handler are separate types, so each needs its own call.
    FanBlower::RegisterType(r);
    BlowSoundEventHandler::RegisterType(r);
    Trampoline::RegisterType(r);
    PortalScript::RegisterType(r);
    PortalBackgroundChanger::RegisterType(r);
}

}  // namespace registration
