/*
 * Registers what a level looks like rather than how it plays: lights, materials and full-screen
 * effects in one function, special camera views and moving scenery in the other. Both only forward
 * the caller's registry to the static RegisterType of each class and hold nothing themselves. The
 * one enum among them is registered directly with its name table.
 */
#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/level/camera/CameraDanger.h"
#include "game/level/camera/DeathCamera.h"
#include "game/level/camera/FollowPlayerScreenPosition.h"
#include "game/level/camera/WinCamera.h"
#include "game/level/effects/ApplyLightmapOffsets.h"
#include "game/level/effects/BlobShadowCaster.h"
#include "game/level/effects/CloneWorldPlane.h"
#include "game/level/effects/ColorFlash.h"
#include "game/level/effects/DisplayGizmo.h"
#include "game/level/effects/DrawTexture.h"
#include "game/level/effects/Flicker.h"
#include "game/level/effects/FloatSetup.h"
#include "game/level/effects/FullScreenColorFade.h"
#include "game/level/effects/FullscreenEffects.h"
#include "game/level/effects/GlobalLight.h"
#include "game/level/effects/LightmapAdjuster.h"
#include "game/level/effects/LightmapOffsetInfo.h"
#include "game/level/effects/MaterialAnimator.h"
#include "game/level/effects/MaterialChanger.h"
#include "game/level/effects/RotateSkybox.h"
#include "game/level/effects/SetGlobalLight.h"
#include "game/level/effects/SlideUV.h"
#include "game/level/effects/TextureSetup.h"
#include "game/level/scenery/AnimationOffset.h"
#include "game/level/scenery/BedGlow.h"
#include "game/level/scenery/BirdSounds.h"
#include "game/level/scenery/EyeFollowCurser.h"
#include "game/level/scenery/FaceCamera.h"
#include "game/level/scenery/FowlType.h"
#include "game/level/scenery/LocalAxisRotater.h"
#include "game/level/scenery/LookAt.h"
#include "game/level/scenery/MarkiseAnimation.h"
#include "game/level/scenery/MusselAnimation.h"
#include "game/level/scenery/MusselSounds.h"
#include "game/level/scenery/Nightmare.h"
#include "game/level/scenery/ObjectRandomFlying.h"
#include "game/level/scenery/ObjectRandomFlyingBounds.h"
#include "game/level/scenery/ObjectSpawner.h"
#include "game/level/scenery/ObjectStaticFlying.h"
#include "game/level/scenery/SetAnimationSpeed.h"
#include "game/level/scenery/SwanshipAnimationOffset.h"

namespace registration {

// The types registered here all come from the effects folder, and every header included from that
// folder has its call here, so a new effect needs one include and one line in this function.
void RegisterScreenEffects(engine::TypeRegistry& r) {
    GlobalLight::RegisterType(r);
    SetGlobalLight::RegisterType(r);
    BlobShadowCaster::RegisterType(r);
    FullScreenColorFade::RegisterType(r);
    SlideUV::RegisterType(r);
    CloneWorldPlane::RegisterType(r);
    RotateSkybox::RegisterType(r);
    MaterialAnimator::RegisterType(r);
    TextureSetup::RegisterType(r);
    FloatSetup::RegisterType(r);
    ColorFlash::RegisterType(r);
    Flicker::RegisterType(r);
    // The three lightmap types are registered separately; registering one does not bring in the
    // others.
    ApplyLightmapOffsets::RegisterType(r);
    LightmapOffsetInfo::RegisterType(r);
    LightmapAdjuster::RegisterType(r);
    MaterialChanger::RegisterType(r);
    DisplayGizmo::RegisterType(r);
    DrawTexture::RegisterType(r);
    FullscreenEffects::RegisterType(r);
}

void RegisterViewsAndScenery(engine::TypeRegistry& r) {
    // The camera types here come from the same folder as CameraScript and CameraZoomPinch, which
    // RegisterLevel registers. LookAt and FaceCamera sit among them but belong to the scenery
    // folder.
    CameraDanger::RegisterType(r);
    DeathCamera::RegisterType(r);
    WinCamera::RegisterType(r);
    LookAt::RegisterType(r);
    FaceCamera::RegisterType(r);
    FollowPlayerScreenPosition::RegisterType(r);

    // FowlType is an enum and so has no RegisterType to call. The string is the name it is
    // registered under, and FOWL_TYPE_NAMES supplies the names of its values, so the table must be
    // kept in step with the enum.
    r.Enum<FowlType>("FowlType", FOWL_TYPE_NAMES);
    ObjectRandomFlyingBounds::RegisterType(r);
    ObjectRandomFlying::RegisterType(r);
    ObjectStaticFlying::RegisterType(r);
    ObjectSpawner::RegisterType(r);
    BirdSounds::RegisterType(r);
    MusselAnimation::RegisterType(r);
    MusselSounds::RegisterType(r);
    MarkiseAnimation::RegisterType(r);
    BedGlow::RegisterType(r);
    Nightmare::RegisterType(r);
    EyeFollowCurser::RegisterType(r);
    AnimationOffset::RegisterType(r);
    SetAnimationSpeed::RegisterType(r);
    LocalAxisRotater::RegisterType(r);
    SwanshipAnimationOffset::RegisterType(r);
}

}  // namespace registration
