#include "game/registration/Registrations.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/registry/TypeRegistry.h"
#include "game/characters/EntityMovement.h"
#include "game/characters/JumpTarget.h"
#include "game/characters/PlayerGravityHandler.h"
#include "game/characters/PlayerRaycastMovement.h"
#include "game/characters/PlayerSpawnController.h"
#include "game/common/Script.h"
#include "game/level/BlowSoundEventHandler.h"
#include "game/level/CameraScript.h"
#include "game/level/CameraZoomPinch.h"
#include "game/level/OccluderFade.h"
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
#include "game/level/ObjectSpawner.h"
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
#include "game/ui/HUDController.h"
#include "game/ui/LevelSelectMenu.h"

namespace registration {

using engine::Behaviour;

void RegisterLevel(engine::TypeRegistry& r) {
    OccluderFade::RegisterType(r);
    r.Register<SoundScript, Script>("SoundScript")
        .Field("audioClips", &SoundScript::audioClips)
        .Field("audioSource", &SoundScript::audioSource);
    r.Register<CameraScript, Script>("CameraScript")
        .Field("positionOffset", &CameraScript::positionOffset)
        .Field("zoomSpeed", &CameraScript::zoomSpeed)
        .Field("outroTargetZoom", &CameraScript::outroTargetZoom)
        .Field("outroHeadZoomSpeed", &CameraScript::outroHeadZoomSpeed)
        .Field("outroHeadTargetZoom", &CameraScript::outroHeadTargetZoom)
        .Field("cameraSpeed", &CameraScript::cameraSpeed)
        .Field("cameraYSpeed", &CameraScript::cameraYSpeed)
        .Field("interpolationSpeed", &CameraScript::interpolationSpeed)
        .Field("interpolationTriggerDistance", &CameraScript::interpolationTriggerDistance)
        .Field("startLocked", &CameraScript::startLocked)
        .Field("initialSize", &CameraScript::initialSize);
    r.Register<CameraZoomPinch, Script>("CameraZoomPinch")
        .Field("maxZoom", &CameraZoomPinch::maxZoom)
        .Field("minZoom", &CameraZoomPinch::minZoom)
        .Field("elasticZoomMax", &CameraZoomPinch::elasticZoomMax)
        .Field("elasticZoomMin", &CameraZoomPinch::elasticZoomMin)
        .Field("snapDuration", &CameraZoomPinch::snapDuration);
    r.Register<OrtographicSize, Script>("OrtographicSize");
    r.Register<BackgroundScale, Script>("BackgroundScale");
    r.Register<VignettingScale, Script>("VignettingScale").Field("scale", &VignettingScale::scale);
    r.Register<CameraPathNode, Script>("CameraPathNode").Field("nextNode", &CameraPathNode::nextNode);
    r.Register<AutomaticCameraIntroMove, Script>("AutomaticCameraIntroMove")
        .Field("node", &AutomaticCameraIntroMove::node)
        .Field("movementSpeed", &AutomaticCameraIntroMove::movementSpeed)
        .Field("zoomSpeed", &AutomaticCameraIntroMove::zoomSpeed)
        .Field("targetZoom", &AutomaticCameraIntroMove::targetZoom);
    r.Register<SoundHandler2D, Script>("SoundHandler2D")
        .Field("fullsoundGameObjects", &SoundHandler2D::fullsoundGameObjects)
        .Field("reducedsoundGameObjects", &SoundHandler2D::reducedsoundGameObjects)
        .Field("fadeoutSpeed", &SoundHandler2D::fadeoutSpeed)
        .Field("fadeinSpeed", &SoundHandler2D::fadeinSpeed);
    r.Register<WorldMusicPlayer, Script>("WorldMusicPlayer")
        .Field("mainMusic", &WorldMusicPlayer::mainMusic)
        .Field("dangerSound", &WorldMusicPlayer::dangerSound)
        .Field("dangerVolume", &WorldMusicPlayer::dangerVolume)
        .Field("normalVolume", &WorldMusicPlayer::normalVolume);
    r.Register<MusicSwitcher, Behaviour>("MusicSwitcher").Field("newMusic", &MusicSwitcher::newMusic);
    r.Register<AudioHolder, Behaviour>("AudioHolder").Field("fadeoutSpeed", &AudioHolder::fadeoutSpeed);
    r.Register<DestroyWhenDonePlaying, Behaviour>("DestroyWhenDonePlaying");
    r.Register<AudioSourceTransition, Behaviour>("AudioSourceTransition")
        .Field("origin", &AudioSourceTransition::origin)
        .Field("destination", &AudioSourceTransition::destination)
        .Field("transitionToOriginDuration", &AudioSourceTransition::transitionToOriginDuration)
        .Field("transitionToDestinationDuration", &AudioSourceTransition::transitionToDestinationDuration)
        .Method("TransitionToOrigin", &AudioSourceTransition::TransitionToOrigin)
        .Method("TransitionToDestination", &AudioSourceTransition::TransitionToDestination);
    r.Register<PlaybedSound, Script>("PlaybedSound").Method("PlayBedSound", &PlaybedSound::PlayBedSound);
    r.Register<AnimationEvents, Script>("AnimationEvents")
        .Field("pitchMinimum", &AnimationEvents::pitchMinimum)
        .Field("pitchMaximum", &AnimationEvents::pitchMaximum)
        .Field("steps", &AnimationEvents::steps)
        .Method("PlayStepSound", &AnimationEvents::PlayStepSound);
    r.Register<AnimationTrigger, Script>("AnimationTrigger")
        .Field("targetAnimationClip", &AnimationTrigger::targetAnimationClip)
        .Field("triggerFrames", &AnimationTrigger::triggerFrames)
        .Field("targetFunctionName", &AnimationTrigger::targetFunctionName);
    r.Register<HandleAudioListener, Script>("HandleAudioListener")
        .Field("listenerPrefab", &HandleAudioListener::listenerPrefab);
    r.Register<CollisionNotify, Script>("CollisionNotify")
        .Field("requiredTag", &CollisionNotify::requiredTag)
        .Field("message", &CollisionNotify::message);
    r.Register<Key, Script>("Key").Field("fallHeight", &Key::fallHeight).Field("fallSpeed", &Key::fallSpeed);
    r.Register<DoorOpener, Script>("DoorOpener")
        .Field("bedMusic", &DoorOpener::bedMusic)
        .Field("soundsNotToFade", &DoorOpener::soundsNotToFade);
    r.Register<DoorAnimationHandler, Script>("DoorAnimationHandler")
        .Field("fadeLengthOpen", &DoorAnimationHandler::fadeLengthOpen);
}

// Fans, trampolines and portals.
void RegisterMechanisms(engine::TypeRegistry& r) {
    r.Register<FanBlower, Script>("FanBlower")
        .Field("blockSize", &FanBlower::blockSize)
        .Field("DoCalculationsInEditor", &FanBlower::DoCalculationsInEditor)
        .Field("solidObjectLayer", &FanBlower::solidObjectLayer)
        .Field("otherFanLayer", &FanBlower::otherFanLayer)
        .Field("blowMethod", &FanBlower::blowMethod)
        .Field("range", &FanBlower::range)
        .Field("maximumAddedSpeed", &FanBlower::maximumAddedSpeed);
    r.Register<BlowSoundEventHandler, Script>("BlowSoundEventHandler")
        .Field("blowSounds", &BlowSoundEventHandler::blowSounds)
        .Method("PlayBlowSound", &BlowSoundEventHandler::PlayBlowSound);
    r.Register<Trampoline, Script>("Trampoline")
        .Field("target", &Trampoline::target)
        .Field("jumpHeight", &Trampoline::jumpHeight)
        .Field("maximumAddedSpeed", &Trampoline::maximumAddedSpeed);
    r.Register<PortalScript, Script>("PortalScript")
        .Field("debug", &PortalScript::debug)
        .Field("linkedPortal", &PortalScript::linkedPortal);
    r.Register<PortalBackgroundChanger, Script>("PortalBackgroundChanger");
}

void RegisterHazards(engine::TypeRegistry& r) {
    r.Enum<PlayTrainSoundEventArgs::SoundType>(
        "PlayTrainSoundEventArgs.SoundType", {{"Breaking", 0}, {"StartMoving", 1}, {"StopMoving", 2}, {"Whistling", 3}});
    r.Enum<TrainWhale::WhaleState>("TrainWhale.WhaleState",
                                   {{"Idle", 0}, {"Waiting", 1}, {"Moving", 2}, {"Breaking", 3}, {"Done", 4}});
    r.Enum<TrainWhale::type>("TrainWhale.type", {{"loop", 0}});
    r.Enum<TrainStartEndPoint::EndPoint>("TrainStartEndPoint.EndPoint", {{"Start", 0}, {"End", 1}});
    r.Register<DogRirCollider, Script>("DogRirCollider").Field("wakeUpRirSounds", &DogRirCollider::wakeUpRirSounds);
    r.Register<DogAnimation, Script>("DogAnimation")
        .Field("runSpeedFactor", &DogAnimation::runSpeedFactor)
        .Field("fadeLengthIdle", &DogAnimation::fadeLengthIdle)
        .Field("fadeLengthBarking", &DogAnimation::fadeLengthBarking)
        .Field("fadeLengthRunning", &DogAnimation::fadeLengthRunning);
    r.Register<DogIdleAndFallSound, Script>("DogIdleAndFallSound")
        .Field("groarSounds", &DogIdleAndFallSound::groarSounds)
        .Field("fallSound", &DogIdleAndFallSound::fallSound)
        .Field("delayBetweenGroars", &DogIdleAndFallSound::delayBetweenGroars)
        .Field("maxRandomDelay", &DogIdleAndFallSound::maxRandomDelay);
    r.Register<DogSoundHandler, Script>("DogSoundHandler")
        .Field("dogBarkSound", &DogSoundHandler::dogBarkSound)
        .Field("dogGurrBarkSounds", &DogSoundHandler::dogGurrBarkSounds)
        .Method("PlayBarkSound", &DogSoundHandler::PlayBarkSound)
        .Method("PlayGurrBarkSound", &DogSoundHandler::PlayGurrBarkSound);
    r.Register<DogBark, Script>("DogBark")
        .Field("soundWave", &DogBark::soundWave)
        .Field("minInterval", &DogBark::minInterval)
        .Field("maxInterval", &DogBark::maxInterval)
        .Method("Bark", &DogBark::Bark)
        .Method("SpawnSoundWave", &DogBark::SpawnSoundWave);
    r.Register<ClockRirCollider, Script>("ClockRirCollider")
        .Field("bellAudioSource", &ClockRirCollider::bellAudioSource)
        .Field("wakeupAudioSource", &ClockRirCollider::wakeupAudioSource);
    r.Register<ClockAnimation, Script>("ClockAnimation")
        .Field("fadeLengthIdle", &ClockAnimation::fadeLengthIdle)
        .Field("fadeLengthAlarm", &ClockAnimation::fadeLengthAlarm)
        .Field("fadeLengthRunning", &ClockAnimation::fadeLengthRunning);
    r.Register<ClockSounds, Script>("ClockSounds")
        .Field("fallSound", &ClockSounds::fallSound)
        .Field("brokenSounds", &ClockSounds::brokenSounds)
        .Field("wheelSounds", &ClockSounds::wheelSounds)
        .Field("collisionSounds", &ClockSounds::collisionSounds)
        .Field("fadeInTime", &ClockSounds::fadeInTime)
        .Field("maxVolume", &ClockSounds::maxVolume)
        .Field("steps", &ClockSounds::steps)
        .Field("audioSources", &ClockSounds::audioSources);
    r.Register<ManHoleAnimationHandler, Script>("ManHoleAnimationHandler")
        .Method("SwitchOff", &ManHoleAnimationHandler::SwitchOff)
        .Method("SwitchOn", &ManHoleAnimationHandler::SwitchOn);
    r.Register<ManholeHideRir, Script>("ManholeHideRir");
    r.Register<RailRirCollider, Script>("RailRirCollider");
    r.Register<LightRirCollider, Behaviour>("LightRirCollider").Field("eventType", &LightRirCollider::eventType);
    r.Register<Train, Script>("Train")
        .Field("brakeSoundSource", &Train::brakeSoundSource)
        .Field("whistleSoundSource", &Train::whistleSoundSource)
        .Field("trainAudioSource", &Train::trainAudioSource)
        .Field("fadeinSpeed", &Train::fadeinSpeed)
        .Field("fadeoutSpeed", &Train::fadeoutSpeed)
        .Field("presentationDelay", &Train::presentationDelay)
        .Field("hitDelay", &Train::hitDelay)
        .Field("speed", &Train::speed)
        .Field("brakeLength", &Train::brakeLength)
        .Method("HitSleepwalker", &Train::HitSleepwalker);
    r.Register<TrainAnimationHandler, Script>("TrainAnimationHandler")
        .Field("fadeLengthWhaleIdle", &TrainAnimationHandler::fadeLengthWhaleIdle)
        .Field("fadeLengthWhaleDrive", &TrainAnimationHandler::fadeLengthWhaleDrive);
    r.Register<TrainSoundHandler, Script>("TrainSoundHandler");
    r.Register<TrainWhale, Script>("TrainWhale")
        .Field("whaleSpeed", &TrainWhale::whaleSpeed)
        .Field("BreakAcceleration", &TrainWhale::BreakAcceleration)
        .Field("delay", &TrainWhale::delay)
        .Field("repeatScheme", &TrainWhale::repeatScheme);
    r.Register<TrainStartEndPoint, Script>("TrainStartEndPoint")
        .Field("endpoint", &TrainStartEndPoint::endpoint)
        .Field("size", &TrainStartEndPoint::size);
}

}  // namespace registration
