#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/level/BlowSoundEventHandler.h"
#include "game/level/CameraScript.h"
#include "game/level/CameraZoomPinch.h"
#include "game/level/ClockAnimation.h"
#include "game/level/ClockRirCollider.h"
#include "game/level/ClockSounds.h"
#include "game/level/CollisionNotify.h"
#include "game/level/DogAnimation.h"
#include "game/level/DogBark.h"
#include "game/level/DogIdleAndFallSound.h"
#include "game/level/DogRirCollider.h"
#include "game/level/DogSoundHandler.h"
#include "game/level/DoorAnimationHandler.h"
#include "game/level/DoorOpener.h"
#include "game/level/FanBlower.h"
#include "game/level/Key.h"
#include "game/level/LevelAudio.h"
#include "game/level/LightRirCollider.h"
#include "game/level/ManHoleAnimationHandler.h"
#include "game/level/ManholeHideRir.h"
#include "game/level/OrtographicSize.h"
#include "game/level/PortalBackgroundChanger.h"
#include "game/level/PortalScript.h"
#include "game/level/RailRirCollider.h"
#include "game/level/SoundHandler2D.h"
#include "game/level/SoundScript.h"
#include "game/level/Train.h"
#include "game/level/TrainAnimationHandler.h"
#include "game/level/TrainSoundHandler.h"
#include "game/level/TrainStartEndPoint.h"
#include "game/level/TrainWhale.h"
#include "game/level/Trampoline.h"

namespace registration {

void RegisterLevel(engine::TypeRegistry& r) {
    SoundScript::RegisterType(r);
    CameraScript::RegisterType(r);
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
    CollisionNotify::RegisterType(r);
    Key::RegisterType(r);
    DoorOpener::RegisterType(r);
    DoorAnimationHandler::RegisterType(r);
}

// Fans, trampolines and portals.
void RegisterMechanisms(engine::TypeRegistry& r) {
    FanBlower::RegisterType(r);
    BlowSoundEventHandler::RegisterType(r);
    Trampoline::RegisterType(r);
    PortalScript::RegisterType(r);
    PortalBackgroundChanger::RegisterType(r);
}

void RegisterHazards(engine::TypeRegistry& r) {
    r.Enum<PlayTrainSoundEventArgs::SoundType>("PlayTrainSoundEventArgs.SoundType",
                                               PlayTrainSoundEventArgs::SOUND_TYPE_NAMES);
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
