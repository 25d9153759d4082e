#include "game/registration/Registrations.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/registry/TypeRegistry.h"
#include "game/common/Script.h"
#include "game/level/AnimationOffset.h"
#include "game/level/ApplyLightmapOffsets.h"
#include "game/level/BedGlow.h"
#include "game/level/BirdSounds.h"
#include "game/level/BlobShadowCaster.h"
#include "game/level/CameraDanger.h"
#include "game/level/CloneWorldPlane.h"
#include "game/level/ColorFlash.h"
#include "game/level/DeathCamera.h"
#include "game/level/DisplayGizmo.h"
#include "game/level/DrawTexture.h"
#include "game/level/EndScenePlayerMovement.h"
#include "game/level/EyeFollowCurser.h"
#include "game/level/FaceCamera.h"
#include "game/level/Flicker.h"
#include "game/level/FloatSetup.h"
#include "game/level/FollowPlayerScreenPosition.h"
#include "game/level/FowlType.h"
#include "game/level/FullScreenColorFade.h"
#include "game/level/FullscreenEffects.h"
#include "game/level/GlobalLight.h"
#include "game/level/LightmapAdjuster.h"
#include "game/level/LightmapOffsetInfo.h"
#include "game/level/LocalAxisRotater.h"
#include "game/level/LookAt.h"
#include "game/level/MarkiseAnimation.h"
#include "game/level/MaterialAnimator.h"
#include "game/level/MaterialChanger.h"
#include "game/level/MusselAnimation.h"
#include "game/level/MusselSounds.h"
#include "game/level/Nightmare.h"
#include "game/level/ObjectRandomFlying.h"
#include "game/level/ObjectRandomFlyingBounds.h"
#include "game/level/ObjectSpawner.h"
#include "game/level/ObjectStaticFlying.h"
#include "game/level/PortalBackgroundChanger.h"
#include "game/level/RotateSkybox.h"
#include "game/level/SetAnimationSpeed.h"
#include "game/level/SetGlobalLight.h"
#include "game/level/SlideUV.h"
#include "game/level/SwanshipAnimationOffset.h"
#include "game/level/TextureSetup.h"
#include "game/level/WinCamera.h"
#include "game/ui/CutSceneGUI.h"
#include "game/ui/MainMenuGUI.h"

namespace registration {

using engine::Behaviour;

void RegisterScreenEffects(engine::TypeRegistry& r) {
    r.Enum<GlobalLight::LightState>("GlobalLight.LightState", {{"Normal", 0}, {"Danger", 1}, {"Night", 2}});
    r.Register<GlobalLight, Script>("GlobalLight")
        .Field("normalSpeed", &GlobalLight::normalSpeed)
        .Field("dangerSpeed", &GlobalLight::dangerSpeed)
        .Field("nightSpeed", &GlobalLight::nightSpeed)
        .Field("nightLightValue", &GlobalLight::nightLightValue)
        .Field("dangerLightValue", &GlobalLight::dangerLightValue);
    r.Register<SetGlobalLight, Behaviour>("SetGlobalLight").Field("value", &SetGlobalLight::value);
    r.Register<BlobShadowCaster, Script>("BlobShadowCaster")
        .Field("shadow", &BlobShadowCaster::shadow)
        .Field("layerMask", &BlobShadowCaster::layerMask)
        .Field("shadowOpacity", &BlobShadowCaster::shadowOpacity)
        .Field("localShadowOffset", &BlobShadowCaster::localShadowOffset)
        .Field("rampOffset", &BlobShadowCaster::rampOffset)
        .Field("normalRotation", &BlobShadowCaster::normalRotation)
        .Field("shadowEnabled", &BlobShadowCaster::shadowEnabled)
        .Method("SetShadowEnabled", &BlobShadowCaster::SetShadowEnabled);
    r.Register<FullScreenColorFade, Behaviour>("FullScreenColorFade")
        .Field("fadeTime", &FullScreenColorFade::fadeTime)
        .Field("color", &FullScreenColorFade::color)
        .Field("startingT", &FullScreenColorFade::startingT)
        .Field("interpolation", &FullScreenColorFade::interpolation)
        .Method("FadeIn", static_cast<void (FullScreenColorFade::*)()>(&FullScreenColorFade::FadeIn))
        .Method("FadeOut", static_cast<void (FullScreenColorFade::*)()>(&FullScreenColorFade::FadeOut));
    r.Register<SlideUV, Behaviour>("SlideUV")
        .Field("velocity", &SlideUV::velocity)
        .Field("minimumSpeed", &SlideUV::minimumSpeed)
        .Field("maximumSpeed", &SlideUV::maximumSpeed)
        .Field("acceleration", &SlideUV::acceleration);
    r.Register<CloneWorldPlane, Behaviour>("CloneWorldPlane");
    r.Register<RotateSkybox, Script>("RotateSkybox")
        .Field("rotateX", &RotateSkybox::rotateX)
        .Field("rotateY", &RotateSkybox::rotateY)
        .Field("rotateZ", &RotateSkybox::rotateZ);
    r.Register<MaterialAnimator, Behaviour>("MaterialAnimator")
        .Field("speed", &MaterialAnimator::speed)
        .Field("vectorFrames", &MaterialAnimator::vectorFrames);
    r.Register<TextureSetup, Behaviour>("TextureSetup")
        .Field("material", &TextureSetup::material)
        .Field("textureName", &TextureSetup::textureName)
        .Field("texture", &TextureSetup::texture)
        .Field("tiling", &TextureSetup::tiling)
        .Field("offset", &TextureSetup::offset)
        .Field("fineOffsetX", &TextureSetup::fineOffsetX)
        .Field("fineOffsetY", &TextureSetup::fineOffsetY);
    r.Register<FloatSetup, Behaviour>("FloatSetup")
        .Field("material", &FloatSetup::material)
        .Field("propertyName", &FloatSetup::propertyName)
        .Field("value", &FloatSetup::value);
    r.Register<ColorFlash, Behaviour>("ColorFlash")
        .Field("speed", &ColorFlash::speed)
        .Field("colors", &ColorFlash::colors)
        .Field("onColorChanged", &ColorFlash::onColorChanged);
    r.Register<Flicker, Behaviour>("Flicker")
        .Field("minIntensity", &Flicker::minIntensity)
        .Field("maxIntensity", &Flicker::maxIntensity);
    r.Register<ApplyLightmapOffsets, Behaviour>("ApplyLightmapOffsets");
    r.Register<LightmapOffsetInfo, Behaviour>("LightmapOffsetInfo")
        .Field("lightmapOffset", &LightmapOffsetInfo::lightmapOffset)
        .Field("globalIdentifier", &LightmapOffsetInfo::globalIdentifier);
    r.Register<LightmapAdjuster, Behaviour>("LightmapAdjuster")
        .Field("lightmapOnly", &LightmapAdjuster::lightmapOnly)
        .Field("adjustLightmapAtlas", &LightmapAdjuster::adjustLightmapAtlas)
        .Field("lightmapAtlasScale", &LightmapAdjuster::lightmapAtlasScale)
        .Field("lightmapAtlasOffset", &LightmapAdjuster::lightmapAtlasOffset);
    r.Register<MaterialChanger, Behaviour>("MaterialChanger").Field("materials", &MaterialChanger::materials);
    r.Register<DisplayGizmo, Script>("DisplayGizmo");
    r.Register<DrawTexture, Behaviour>("DrawTexture")
        .Field("texture", &DrawTexture::texture)
        .Field("texture4x3", &DrawTexture::texture4x3)
        .Field("texture16x10", &DrawTexture::texture16x10);
    r.Register<FullscreenEffects, Script>("FullscreenEffects").Method("Refresh", &FullscreenEffects::Refresh);
}

void RegisterViewsAndScenery(engine::TypeRegistry& r) {
    r.Enum<CameraDanger::CameraDayCycle>("CameraDanger.CameraDayCycle", {{"Day", 0}, {"Night", 1}});
    r.Register<CameraDanger, Behaviour>("CameraDanger")
        .Field("timeOfDay", &CameraDanger::timeOfDay)
        .Field("dayNormal", &CameraDanger::dayNormal)
        .Field("dayDanger", &CameraDanger::dayDanger)
        .Field("nightNormal", &CameraDanger::nightNormal)
        .Field("nightDanger", &CameraDanger::nightDanger)
        .Field("W2DayNormal", &CameraDanger::W2DayNormal)
        .Field("W2DayDanger", &CameraDanger::W2DayDanger)
        .Field("W2NightNormal", &CameraDanger::W2NightNormal)
        .Field("W2NightDanger", &CameraDanger::W2NightDanger)
        .Field("eyeW1Day", &CameraDanger::eyeW1Day)
        .Field("eyeW1Night", &CameraDanger::eyeW1Night)
        .Field("eyeW2Day", &CameraDanger::eyeW2Day)
        .Field("eyeW2Night", &CameraDanger::eyeW2Night)
        .Field("suspenseSource", &CameraDanger::suspenseSource)
        .Field("suspense", &CameraDanger::suspense)
        .Field("suspenceStop", &CameraDanger::suspenceStop)
        .Field("transitionBetweenShift", &CameraDanger::transitionBetweenShift);
    r.Register<DeathCamera, Script>("DeathCamera")
        .Field("postProcessVolume", &DeathCamera::postProcessVolume)
        .Field("targetIntensity", &DeathCamera::targetIntensity)
        .Field("secondsToMaxBloomIntensity", &DeathCamera::secondsToMaxBloomIntensity)
        .Field("backToRealitySource", &DeathCamera::backToRealitySource)
        .Field("bellSource", &DeathCamera::bellSource)
        .Field("ambientLightEnd", &DeathCamera::ambientLightEnd);
    r.Register<WinCamera, Behaviour>("WinCamera")
        .Field("secondsToFullSleep", &WinCamera::secondsToFullSleep)
        .Field("ambientEnd", &WinCamera::ambientEnd)
        .Field("spotlightIntensityStart", &WinCamera::spotlightIntensityStart)
        .Field("spotlightIntensityEnd", &WinCamera::spotlightIntensityEnd);
    r.Register<LookAt, Script>("LookAt")
        .Field("target", &LookAt::target)
        .Field("rotationSpeed", &LookAt::rotationSpeed);
    r.Register<FaceCamera, Behaviour>("FaceCamera");
    r.Register<FollowPlayerScreenPosition, Behaviour>("FollowPlayerScreenPosition");

    r.Enum<FowlType>("FowlType", {{"None", 0}, {"Hat", 1}, {"ChessPiece", 2}});
    r.Register<ObjectRandomFlyingBounds, Script>("ObjectRandomFlyingBounds")
        .Field("size", &ObjectRandomFlyingBounds::size)
        .Field("randomSeed", &ObjectRandomFlyingBounds::randomSeed);
    r.Register<ObjectRandomFlying, Script>("ObjectRandomFlying")
        .Field("fowlType", &ObjectRandomFlying::fowlType)
        .Field("bounds", &ObjectRandomFlying::bounds)
        .Field("rotationSpeed", &ObjectRandomFlying::rotationSpeed)
        .Field("speed", &ObjectRandomFlying::speed)
        .Field("halfTargetPrecision", &ObjectRandomFlying::halfTargetPrecision);
    r.Register<ObjectStaticFlying, Script>("ObjectStaticFlying")
        .Field("targetLocation", &ObjectStaticFlying::targetLocation)
        .Field("rotationSpeed", &ObjectStaticFlying::rotationSpeed)
        .Field("speed", &ObjectStaticFlying::speed)
        .Field("halfTargetPrecision", &ObjectStaticFlying::halfTargetPrecision);
    r.Register<ObjectSpawner, Script>("ObjectSpawner")
        .Field("offset", &ObjectSpawner::offset)
        .Field("interpolation", &ObjectSpawner::interpolation)
        .Field("easeDuration", &ObjectSpawner::easeDuration)
        .Field("delay", &ObjectSpawner::delay)
        .Field("interpolating", &ObjectSpawner::interpolating);
    r.Register<BirdSounds, Behaviour>("BirdSounds")
        .Field("fowlType", &BirdSounds::fowlType)
        .Field("fadeSpeed", &BirdSounds::fadeSpeed)
        .Field("minimumDelay", &BirdSounds::minimumDelay)
        .Field("maximumDelay", &BirdSounds::maximumDelay);
    r.Enum<MusselAnimation::Preset>("MusselAnimation.Preset", {{"None", 0}, {"Opened", 1}, {"Closed", 2}});
    r.Register<MusselAnimation, Script>("MusselAnimation")
        .Field("preset", &MusselAnimation::preset)
        .Field("maxAnimationTime", &MusselAnimation::maxAnimationTime)
        .Field("minAnimationTime", &MusselAnimation::minAnimationTime)
        .Field("clipNames", &MusselAnimation::clipNames);
    r.Register<MusselSounds, Script>("MusselSounds")
        .Field("musselSounds", &MusselSounds::musselSounds)
        .Method("PlayRandomSound", &MusselSounds::PlayRandomSound);
    r.Enum<MarkiseAnimation::WindowState>("MarkiseAnimation.WindowState",
                                          {{"Open", 0}, {"Closed", 1}, {"OpenAnimated", 2}});
    r.Register<MarkiseAnimation, Behaviour>("MarkiseAnimation")
        .Field("windowState", &MarkiseAnimation::windowState)
        .Field("minimumDelay", &MarkiseAnimation::minimumDelay)
        .Field("maximumDelay", &MarkiseAnimation::maximumDelay)
        .Field("minimumTimeOpen", &MarkiseAnimation::minimumTimeOpen)
        .Field("maximumTimeOpen", &MarkiseAnimation::maximumTimeOpen)
        .Field("minimumTimeClosed", &MarkiseAnimation::minimumTimeClosed)
        .Field("maximumTimeClosed", &MarkiseAnimation::maximumTimeClosed);
    r.Register<BedGlow, Script>("BedGlow")
        .Field("maxDistance", &BedGlow::maxDistance)
        .Field("minDistance", &BedGlow::minDistance)
        .Field("maxGamma", &BedGlow::maxGamma)
        .Field("maxGlowIntensity", &BedGlow::maxGlowIntensity);
    r.Register<Nightmare, Behaviour>("Nightmare");
    r.Enum<EyeFollowCurser::MainMenuStates>(
        "EyeFollowCurser.MainMenuStates",
        {{"EyeClosed", 0}, {"RecordAnimationOpen", 1}, {"ScriptAnimation", 2}, {"RecordAnimationClose", 3}});
    r.Register<EyeFollowCurser, Script>("EyeFollowCurser")
        .Field("eyeCenter", &EyeFollowCurser::eyeCenter)
        .Field("currentState", &EyeFollowCurser::currentState)
        .Field("target", &EyeFollowCurser::target)
        .Method("SetState", &EyeFollowCurser::SetState)
        .Method("OpenEnded", &EyeFollowCurser::OpenEnded)
        .Method("ClosingEnded", &EyeFollowCurser::ClosingEnded);
    r.Register<AnimationOffset, Script>("AnimationOffset");
    r.Register<SetAnimationSpeed, Script>("SetAnimationSpeed")
        .Field("animationClipName", &SetAnimationSpeed::animationClipName)
        .Field("animationSpeed", &SetAnimationSpeed::animationSpeed);
    r.Register<LocalAxisRotater, Script>("LocalAxisRotater")
        .Field("axis", &LocalAxisRotater::axis)
        .Field("speed", &LocalAxisRotater::speed);
    r.Register<SwanshipAnimationOffset, Behaviour>("SwanshipAnimationOffset")
        .Field("offset", &SwanshipAnimationOffset::offset);
}

}  // namespace registration
