#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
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
#include "game/level/RotateSkybox.h"
#include "game/level/SetAnimationSpeed.h"
#include "game/level/SetGlobalLight.h"
#include "game/level/SlideUV.h"
#include "game/level/SwanshipAnimationOffset.h"
#include "game/level/TextureSetup.h"
#include "game/level/WinCamera.h"

namespace registration {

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
    ApplyLightmapOffsets::RegisterType(r);
    LightmapOffsetInfo::RegisterType(r);
    LightmapAdjuster::RegisterType(r);
    MaterialChanger::RegisterType(r);
    DisplayGizmo::RegisterType(r);
    DrawTexture::RegisterType(r);
    FullscreenEffects::RegisterType(r);
}

void RegisterViewsAndScenery(engine::TypeRegistry& r) {
    CameraDanger::RegisterType(r);
    DeathCamera::RegisterType(r);
    WinCamera::RegisterType(r);
    LookAt::RegisterType(r);
    FaceCamera::RegisterType(r);
    FollowPlayerScreenPosition::RegisterType(r);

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
