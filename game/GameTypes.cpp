#include "game/GameTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/characters/BedScript.h"
#include "game/characters/DetectPlank.h"
#include "game/characters/EntityMovement.h"
#include "game/characters/FootprintHandling.h"
#include "game/characters/FallController.h"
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
#include "game/characters/PlayerSpawnController.h"
#include "game/characters/PlayerSpawnpoint.h"
#include "game/characters/PlayerRaycastMovement.h"
#include "game/characters/PlayerSanityCheck.h"
#include "game/characters/PlayerState.h"
#include "game/characters/SlopeGravity.h"
#include "game/characters/SlopeModelRotate.h"
#include "game/characters/StairsGravity.h"
#include "game/characters/SleepWalkerSnoreSound.h"
#include "game/characters/SleepwalkerAnimations.h"
#include "game/characters/ShowRoute.h"
#include "game/characters/SleepwalkerFootprints.h"
#include "game/characters/SleepwalkerPathRenderer.h"
#include "game/characters/SleepwalkerCheckpoint.h"
#include "game/characters/SleepwalkerSpawnpoint.h"
#include "game/characters/SleepwalkerStart.h"
#include "game/characters/SleepwalkerState.h"
#include "game/characters/TestLevelStart.h"
#include "game/characters/TrailNode.h"
#include "game/common/Script.h"
#include "game/flow/AchievementManager.h"
#include "game/flow/AchievementUnlocker.h"
#include "game/flow/BuildPlatformObjectEnabler.h"
#include "game/flow/ChallengeMode.h"
#include "game/flow/DebugStates.h"
#include "game/flow/FPSManager.h"
#include "game/flow/FastForward.h"
#include "game/flow/GarbageCollectionManager.h"
#include "game/flow/InitAchievements.h"
#include "game/flow/InitializeGame.h"
#include "game/flow/InstatiateTrailer.h"
#include "game/flow/LevelTimedChanger.h"
#include "game/flow/LoadNextLevel.h"
#include "game/flow/LoadScene.h"
#include "game/flow/LocalizationManager.h"
#include "game/flow/LocalizeRendererMaterial.h"
#include "game/flow/LocalizeUiImage.h"
#include "game/flow/NextDreamLocalizer.h"
#include "game/flow/PersistenceManager.h"
#include "game/flow/QualityManager.h"
#include "game/flow/QuenbySplash.h"
#include "game/flow/ResetStatesOnLoad.h"
#include "game/flow/SceneFader.h"
#include "game/flow/SceneManager.h"
#include "game/flow/SetTextFontByLanguage.h"
#include "game/flow/SmartGuyAchievementDisabler.h"
#include "game/flow/SubtitleManager.h"
#include "game/flow/TextLocalizer.h"
#include "game/flow/ThreadSaveLogManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/Tutorial.h"
#include "game/flow/TutorialLiftStateChanger.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/TutorialStateChanger.h"
#include "game/flow/UrlOpener.h"
#include "game/flow/WiiUPointer.h"
#include "game/flow/WorldState.h"
#include "game/flow/XboxOneInit.h"
#include "game/level/AnimationOffset.h"
#include "game/level/ApplyLightmapOffsets.h"
#include "game/level/BedGlow.h"
#include "game/level/BirdSounds.h"
#include "game/level/BlobShadowCaster.h"
#include "game/level/BlowSoundEventHandler.h"
#include "game/level/CameraDanger.h"
#include "game/level/CameraScript.h"
#include "game/level/CameraZoomPinch.h"
#include "game/level/ClockAnimation.h"
#include "game/level/ClockRirCollider.h"
#include "game/level/ClockSounds.h"
#include "game/level/CloneWorldPlane.h"
#include "game/level/CollisionNotify.h"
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
#include "game/level/DogAnimation.h"
#include "game/level/DogBark.h"
#include "game/level/DogIdleAndFallSound.h"
#include "game/level/DogRirCollider.h"
#include "game/level/DogSoundHandler.h"
#include "game/level/LightRirCollider.h"
#include "game/level/ManHoleAnimationHandler.h"
#include "game/level/ManholeHideRir.h"
#include "game/level/MusselAnimation.h"
#include "game/level/MusselSounds.h"
#include "game/level/Nightmare.h"
#include "game/level/ObjectRandomFlying.h"
#include "game/level/ObjectRandomFlyingBounds.h"
#include "game/level/ObjectSpawner.h"
#include "game/level/ObjectStaticFlying.h"
#include "game/level/OrtographicSize.h"
#include "game/level/DoorAnimationHandler.h"
#include "game/level/DoorOpener.h"
#include "game/level/EndSceneDoor.h"
#include "game/level/EndSceneEntityMovement.h"
#include "game/level/EndScenePlayerMovement.h"
#include "game/level/EndSceneSleepwalker.h"
#include "game/level/Key.h"
#include "game/level/LevelAudio.h"
#include "game/level/RotateSkybox.h"
#include "game/level/SetAnimationSpeed.h"
#include "game/level/SetGlobalLight.h"
#include "game/level/SlideUV.h"
#include "game/level/RailRirCollider.h"
#include "game/level/SoundHandler2D.h"
#include "game/level/EyeSlamSoundPlayer.h"
#include "game/level/FanBlower.h"
#include "game/level/PortalBackgroundChanger.h"
#include "game/level/PortalScript.h"
#include "game/level/SoundScript.h"
#include "game/level/SwanshipAnimationOffset.h"
#include "game/level/TextureSetup.h"
#include "game/level/Train.h"
#include "game/level/TrainAnimationHandler.h"
#include "game/level/TrainSoundHandler.h"
#include "game/level/TrainStartEndPoint.h"
#include "game/level/TrainWhale.h"
#include "game/level/Trampoline.h"
#include "game/level/WinCamera.h"
#include "game/ui/AddTouchButtonBackground.h"
#include "game/ui/AspectImageSelector.h"
#include "game/ui/AspectLayout.h"
#include "game/ui/CanvasGroupSplashScreen.h"
#include "game/ui/ClipCursorScript.h"
#include "game/ui/ControllerHandler.h"
#include "game/ui/ControllerHandlerInputModule.h"
#include "game/ui/ControllerSplashScreen.h"
#include "game/ui/CopyFontSize.h"
#include "game/ui/Credits.h"
#include "game/ui/Credits3D.h"
#include "game/ui/CutSceneGUI.h"
#include "game/ui/CutsceneAudio.h"
#include "game/ui/CutsceneHandler.h"
#include "game/ui/CutsceneMoviePlayer.h"
#include "game/ui/FontSizeFromRectSize.h"
#include "game/ui/HUDController.h"
#include "game/ui/ImageSwapper.h"
#include "game/ui/IngameControllerMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/KeyGUI.h"
#include "game/ui/MobileUIScaler.h"
#include "game/ui/MouseCursorScript.h"
#include "game/ui/MoveHandler.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PlayMovieTexture.h"
#include "game/ui/PreferredSize.h"
#include "game/ui/PreferredSizeFromParent.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/RectTransformScale.h"
#include "game/ui/RotateButton.h"
#include "game/ui/SoundButtonBinding.h"
#include "game/ui/SplashScreen.h"
#include "game/ui/TeamLogo.h"
#include "game/ui/TestSize.h"
#include "game/ui/TextColorSetter.h"
#include "game/ui/TitleDisplay.h"
#include "game/ui/ToggleImage.h"
#include "game/ui/TouchButtonControlNonAlloc.h"
#include "game/ui/TouchControlAnimator.h"
#include "game/ui/TouchControlScaler.h"
#include "game/ui/TouchInputModuleDisabler.h"
#include "game/ui/TouchStickControlNonAlloc.h"
#include "game/ui/TouchStickScaler.h"
#include "game/ui/UITargetPositioner.h"
#include "game/ui/VirtualControllerBinding.h"

namespace {

using engine::Behaviour;

void RegisterEnums(engine::TypeRegistry& r) {
    r.Enum<WorldState::State>("WorldState.State",
                              {{"FadeIn", 0}, {"Intro", 1}, {"EarlyTutorial", 2}, {"TutorialPause", 3},
                               {"PrePlay", 4}, {"ShortPause", 5}, {"Playing", 6}, {"Losing", 7},
                               {"GameOver", 8}, {"Outro", 9}, {"YouWin", 10}, {"FadeOut", 11}});
    r.Enum<SceneFader::TimeType>("SceneFader.TimeType", {{"Logical", 0}, {"Real", 1}});
    r.Enum<SceneFader::Load>("SceneFader.Load",
                             {{"SameLevel", 0}, {"NextLevel", 1}, {"LoadingScreen", 2}, {"MainMenu", 3}});
    r.Enum<LoadNextLevel::LoadState>("LoadNextLevel.LoadState",
                                     {{"None", 0}, {"Loading", 1}, {"Delaying", 2}, {"Done", 3}});
    r.Enum<ChallengeMode::Difficulty>("ChallengeMode.Difficulty", {{"Any", 0}, {"Normal", 1}, {"Hard", 2}});
    r.Enum<SceneManager::SceneState>("SceneManager.SceneState", {{"Scene", 0},
                                                                 {"LoadCutscene", 1},
                                                                 {"CutScene", 2},
                                                                 {"LoadLevel", 3},
                                                                 {"Level", 4},
                                                                 {"LoadScene", 5}});
    r.Enum<FontSizeFromRectSize::FontSizeMode>("FontSizeFromRectSize.FontSizeMode",
                                               {{"FromHeight", 0}, {"FromWidth", 1}});
    r.Enum<SleepwalkerState::State>("SleepwalkerState.State",
                                    {{"Spawning", 0}, {"Idle", 1}, {"Walking", 2}, {"Falling", 3},
                                     {"FallingToDeath", 4}, {"Dead", 5}, {"BeingBlown", 6}, {"Jumping", 7},
                                     {"WaitingForTrain", 8}, {"Landing", 9}});
    r.Enum<EntityMovementStates::State>("EntityMovementStates.State",
                                        {{"Idle", 0}, {"Spawning", 1}, {"Walking", 2}, {"BeingBlown", 3},
                                         {"Jumping", 4}, {"Dead", 5}, {"Falling", 6}, {"Landing", 7}});
    r.Enum<StairsGravity::Gravity>("StairsGravity.Gravity", {{"PullY", 0}, {"PushX", 1}, {"PushZ", 2}});
    r.Enum<FanBlower::BlowMethod>("FanBlower.BlowMethod", {{"Lerp", 0}, {"Sigmoid", 1}, {"Power", 2}, {"Cos", 3}});
    r.Enum<ControllerHandler::ControlType>("ControllerHandler.ControlType",
                                           {{"Touch", 0}, {"Mouse", 1}, {"Controller", 2}, {"Keyboard", 3}});
}

void RegisterCommon(engine::TypeRegistry& r) { r.Register<Script, Behaviour>("Script"); }

void RegisterFlow(engine::TypeRegistry& r) {
    r.Register<SceneManager, Behaviour>("SceneManager")
        .Method("LoadMenu", &SceneManager::LoadMenu)
        .Method("LoadCredits", &SceneManager::LoadCredits)
        .Method("LoadChooseUserScreen", &SceneManager::LoadChooseUserScreen)
        .Method("LoadNextLevel", &SceneManager::LoadNextLevel)
        .Method("ReloadCurrentLevel", &SceneManager::ReloadCurrentLevel);
    r.Register<PersistenceManager, Behaviour>("PersistenceManager");
    r.Register<InitializeGame, Behaviour>("InitializeGame").Field("waitFrames", &InitializeGame::waitFrames);
    r.Register<LoadNextLevel, Behaviour>("LoadNextLevel").Field("delayForSeconds", &LoadNextLevel::delayForSeconds);
    // The fader's clock is set at creation (and by the credits roll), so scene data does not set it.
    r.Register<SceneFader, Script>("SceneFader")
        .Field("load", &SceneFader::load)
        .Field("fadeInTime", &SceneFader::fadeInTime)
        .Field("fadeOutTime", &SceneFader::fadeOutTime)
        .Method("SetFadeIn", &SceneFader::SetFadeIn)
        .Method("SetFadeOut", &SceneFader::SetFadeOut)
        .Method("ForceFadeOut", &SceneFader::ForceFadeOut);
    r.Register<LoadScene, Behaviour>("LoadScene").Field("scene", &LoadScene::scene).Field("delay", &LoadScene::delay);
    r.Register<LevelTimedChanger, Script>("LevelTimedChanger")
        .Field("time", &LevelTimedChanger::time)
        .Field("lightIntensityEnd", &LevelTimedChanger::lightIntensityEnd);
    r.Register<XboxOneInit, Behaviour>("XboxOneInit");
    r.Register<BuildPlatformObjectEnabler, Behaviour>("BuildPlatformObjectEnabler")
        .Field("android", &BuildPlatformObjectEnabler::android)
        .Field("ios", &BuildPlatformObjectEnabler::ios)
        .Field("default", &BuildPlatformObjectEnabler::defaultPlatform)
        .Field("disableForChina", &BuildPlatformObjectEnabler::disableForChina)
        .Field("enableableObject", &BuildPlatformObjectEnabler::enableableObject);
    r.Register<ChallengeMode, Behaviour>("ChallengeMode").Field("enabledInMode", &ChallengeMode::enabledInMode);
    r.Register<InstatiateTrailer, Script>("InstatiateTrailer")
        .Field("TrailerPrefab", &InstatiateTrailer::TrailerPrefab);
    r.Register<TimeManager, Script>("TimeManager");
    r.Register<GarbageCollectionManager, Behaviour>("GarbageCollectionManager");
    // Components that scene data may carry and that do nothing.
    r.Register<FastForward, Script>("FastForward");
    r.Register<DebugStates, Behaviour>("DebugStates");
    r.Register<WiiUPointer, Behaviour>("WiiUPointer");
    r.Register<ResetStatesOnLoad, Behaviour>("ResetStatesOnLoad");
    r.Register<QuenbySplash, Behaviour>("QuenbySplash");
    r.Register<eyeSlamSoundPlayer, Behaviour>("eyeSlamSoundPlayer").Method("playSlamSound",
                                                                          &eyeSlamSoundPlayer::playSlamSound);
}

void RegisterCharacters(engine::TypeRegistry& r) {
    r.Register<PlayerState, Script>("PlayerState");
    r.Register<SleepwalkerState, Script>("SleepwalkerState");
    r.Register<PlayerRaycastMovement, Script>("PlayerRaycastMovement")
        .Field("groundMask", &PlayerRaycastMovement::groundMask)
        .Field("deadzoneMask", &PlayerRaycastMovement::deadzoneMask)
        .Field("minMovementSpeed", &PlayerRaycastMovement::minMovementSpeed)
        .Field("maxMovementSpeed", &PlayerRaycastMovement::maxMovementSpeed)
        .Field("rotationPrefab", &PlayerRaycastMovement::rotationPrefab)
        .Field("longIdleTimeout", &PlayerRaycastMovement::longIdleTimeout)
        .Field("noFriction", &PlayerRaycastMovement::noFriction)
        .Field("normalFriction", &PlayerRaycastMovement::normalFriction)
        .Field("useControllerOnly", &PlayerRaycastMovement::useControllerOnly)
        .Field("accelerationDuration", &PlayerRaycastMovement::accelerationDuration)
        .Field("debug", &PlayerRaycastMovement::debug);
    r.Register<PlayerAnimationHandler, Behaviour>("PlayerAnimationHandler")
        .Field("idleFadeTime", &PlayerAnimationHandler::idleFadeTime)
        .Field("walkingFadeTime", &PlayerAnimationHandler::walkingFadeTime)
        .Field("fallingLongFadeTime", &PlayerAnimationHandler::fallingLongFadeTime)
        .Field("fallingShortFadeTime", &PlayerAnimationHandler::fallingShortFadeTime)
        .Field("despawnFadeTime", &PlayerAnimationHandler::despawnFadeTime)
        .Field("landShortFadeTime", &PlayerAnimationHandler::landShortFadeTime)
        .Field("landLongFadeTime", &PlayerAnimationHandler::landLongFadeTime)
        .Field("longIdleStartFadeTime", &PlayerAnimationHandler::longIdleStartFadeTime)
        .Field("longIdleFadeTime", &PlayerAnimationHandler::longIdleFadeTime)
        .Field("longWalkFadeTime", &PlayerAnimationHandler::longWalkFadeTime)
        .Field("dropFadeTime", &PlayerAnimationHandler::dropFadeTime)
        .Field("idle2LegsFadeTime", &PlayerAnimationHandler::idle2LegsFadeTime)
        .Field("walk2LegsFadeTime", &PlayerAnimationHandler::walk2LegsFadeTime)
        .Field("walk4LegsSpeed", &PlayerAnimationHandler::walk4LegsSpeed)
        .Field("walk2LegsSpeed", &PlayerAnimationHandler::walk2LegsSpeed);
    r.Register<PlayerSpawnController, Script>("PlayerSpawnController")
        .Field("spawnDuration", &PlayerSpawnController::spawnDuration)
        .Field("rirHeadHeightOfset", &PlayerSpawnController::rirHeadHeightOfset)
        .Field("jumpHeight", &PlayerSpawnController::jumpHeight)
        .Field("spawnSound", &PlayerSpawnController::spawnSound)
        .Field("sleepwalkerPauseDuration", &PlayerSpawnController::sleepwalkerPauseDuration);
    r.Register<PlayerDespawnController, Script>("PlayerDespawnController")
        .Field("spawAniSpeed", &PlayerDespawnController::spawAniSpeed)
        .Field("jumpHeight", &PlayerDespawnController::jumpHeight)
        .Field("despawnSound", &PlayerDespawnController::despawnSound);
    r.Register<PlayerSpawnpoint, Script>("PlayerSpawnpoint");
    r.Register<LengthenSleepAnimation, Script>("LengthenSleepAnimation");
    r.Register<PlayerGravityHandler, Script>("PlayerGravityHandler")
        .Field("gravityFactor", &PlayerGravityHandler::gravityFactor);
    r.Register<PlayerSanityCheck, Script>("PlayerSanityCheck")
        .Field("minimumY", &PlayerSanityCheck::minimumY)
        .Field("maximumX", &PlayerSanityCheck::maximumX)
        .Field("maximumZ", &PlayerSanityCheck::maximumZ);
    r.Register<StairsGravity, Script>("StairsGravity")
        .Field("from", &StairsGravity::from)
        .Field("to", &StairsGravity::to);
    r.Register<SlopeGravity, Script>("SlopeGravity");
    r.Register<SlopeModelRotate, Script>("SlopeModelRotate")
        .Field("controllerName", &SlopeModelRotate::controllerName)
        .Field("modelName", &SlopeModelRotate::modelName)
        .Field("entityHeight", &SlopeModelRotate::entityHeight);
    r.Register<SleepwalkerAnimations, Script>("SleepwalkerAnimations")
        .Field("hitbyTrainSource", &SleepwalkerAnimations::hitbyTrainSource)
        .Field("fadeLengthIdle", &SleepwalkerAnimations::fadeLengthIdle)
        .Field("fadeLengthColliding", &SleepwalkerAnimations::fadeLengthColliding)
        .Field("fadeLengthWalking", &SleepwalkerAnimations::fadeLengthWalking)
        .Field("fadeLengthFallToDeath", &SleepwalkerAnimations::fadeLengthFallToDeath)
        .Field("fadeLengthFallOnBed", &SleepwalkerAnimations::fadeLengthFallOnBed)
        .Field("fadeLengthDeathByDog", &SleepwalkerAnimations::fadeLengthDeathByDog)
        .Field("fadeLengthActivateBed", &SleepwalkerAnimations::fadeLengthActivateBed)
        .Field("fadeLengthCollideWalk", &SleepwalkerAnimations::fadeLengthCollideWalk)
        .Field("fadeLengthRirTrainStopLeft", &SleepwalkerAnimations::fadeLengthRirTrainStopLeft)
        .Field("fadeLengthRirTrainStopRight", &SleepwalkerAnimations::fadeLengthRirTrainStopRight)
        .Field("fallDelay", &SleepwalkerAnimations::fallDelay)
        .Field("dogDeathDelay", &SleepwalkerAnimations::dogDeathDelay)
        .Field("whaleDeathDelay", &SleepwalkerAnimations::whaleDeathDelay)
        .Field("timeToRespawn", &SleepwalkerAnimations::timeToRespawn)
        .Field("pauseAfterRespawn", &SleepwalkerAnimations::pauseAfterRespawn)
        .Field("FallDownAudioSource", &SleepwalkerAnimations::FallDownAudioSource)
        .Field("RirIsBackSource", &SleepwalkerAnimations::RirIsBackSource)
        .Method("PlayRirIsBack", &SleepwalkerAnimations::PlayRirIsBack);
    r.Register<FallController, Script>("FallController")
        .Field("wakeUpSoundSource", &FallController::wakeUpSoundSource)
        .Field("wakeUpSounds", &FallController::wakeUpSounds)
        .Field("fallDistanceCheck", &FallController::fallDistanceCheck)
        .Field("deathDelay", &FallController::deathDelay)
        .Field("layerMask", &FallController::layerMask);
    r.Register<EntityMovement, Script>("EntityMovement")
        .Field("affectedByTrampoline", &EntityMovement::affectedByTrampoline)
        .Field("affectedByWind", &EntityMovement::affectedByWind)
        .Field("affectedByGlove", &EntityMovement::affectedByGlove)
        .Field("affectedByPillow", &EntityMovement::affectedByPillow)
        .Field("affectedByInvisibleWalls", &EntityMovement::affectedByInvisibleWalls)
        .Field("moves", &EntityMovement::moves)
        .Field("pausesOnRespawn", &EntityMovement::pausesOnRespawn)
        .Field("stopWhenFalling", &EntityMovement::stopWhenFalling)
        .Field("lands", &EntityMovement::lands)
        .Field("movesWhenLosing", &EntityMovement::movesWhenLosing)
        .Field("entityHeight", &EntityMovement::entityHeight)
        .Field("speed", &EntityMovement::speed)
        .Field("rotationSpeed", &EntityMovement::rotationSpeed)
        .Field("containingCollisionRange", &EntityMovement::containingCollisionRange)
        .Field("landDelay", &EntityMovement::landDelay)
        .Field("windAudioSource", &EntityMovement::windAudioSource)
        .Field("plankDetectorPrefab", &EntityMovement::plankDetectorPrefab);
    r.Register<DetectPlank, Script>("DetectPlank");
    r.Register<InvisibleWalls, Script>("InvisibleWalls")
        .Field("invisibleWall", &InvisibleWalls::invisibleWall)
        .Field("addLeft", &InvisibleWalls::addLeft)
        .Field("addRight", &InvisibleWalls::addRight)
        .Field("addTop", &InvisibleWalls::addTop)
        .Field("addButtom", &InvisibleWalls::addButtom)
        .Field("leftWidth", &InvisibleWalls::leftWidth)
        .Field("rightWidth", &InvisibleWalls::rightWidth)
        .Field("topWidth", &InvisibleWalls::topWidth)
        .Field("buttomWidth", &InvisibleWalls::buttomWidth)
        .Field("leftHeight", &InvisibleWalls::leftHeight)
        .Field("rightHeight", &InvisibleWalls::rightHeight)
        .Field("topHeight", &InvisibleWalls::topHeight)
        .Field("buttomHeight", &InvisibleWalls::buttomHeight);
    r.Register<JumpTarget, Script>("JumpTarget");
    r.Register<GloveDirectionChanger, Script>("GloveDirectionChanger");
    r.Register<GoalTrigger, Script>("GoalTrigger");
    r.Register<BedScript, Script>("BedScript")
        .Field("spotlight", &BedScript::spotlight)
        .Field("maxRadius", &BedScript::maxRadius)
        .Field("minRadius", &BedScript::minRadius)
        .Field("maxLightIntensity", &BedScript::maxLightIntensity)
        .Field("maxLightSpotAngle", &BedScript::maxLightSpotAngle);
    r.Register<PlayerLeash, Script>("PlayerLeash")
        .Field("fadeDuration", &PlayerLeash::fadeDuration)
        .Field("position", &PlayerLeash::position)
        .Field("originOffset", &PlayerLeash::originOffset)
        .Field("targetOffset", &PlayerLeash::targetOffset)
        .Field("lineRenderer", &PlayerLeash::lineRenderer);
    r.Register<SleepwalkerStart, Script>("SleepwalkerStart");
    r.Register<SleepwalkerSpawnpoint, Script>("SleepwalkerSpawnpoint");
    r.Register<SleepwalkerCheckpoint, Script>("SleepwalkerCheckpoint");
    r.Register<TestLevelStart, Script>("TestLevelStart").Field("pause", &TestLevelStart::pause);
    r.Register<SleepWalkerSnoreSound, Script>("SleepWalkerSnoreSound")
        .Field("calmDelayBetweenSnores", &SleepWalkerSnoreSound::calmDelayBetweenSnores)
        .Field("stressedDelayBetweenSnores", &SleepWalkerSnoreSound::stressedDelayBetweenSnores)
        .Field("calmSnoreSounds", &SleepWalkerSnoreSound::calmSnoreSounds)
        .Field("stressedSnoreSounds", &SleepWalkerSnoreSound::stressedSnoreSounds)
        .Field("snoreSource", &SleepWalkerSnoreSound::snoreSource)
        .Field("mumbleSource", &SleepWalkerSnoreSound::mumbleSource);
}

void RegisterLevel(engine::TypeRegistry& r) {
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

void RegisterInterface(engine::TypeRegistry& r) {
    r.Enum<FontSizeFromRectSize::FontSizeMode>("FontSizeFromRectSize.FontSizeMode",
                                               {{"FromHeight", 0}, {"FromWidth", 1}});
    r.Register<ControllerHandler, Behaviour>("ControllerHandler")
        .Field("movementAccelerationSpeed", &ControllerHandler::movementAccelerationSpeed)
        .Field("movementRotationSpeed", &ControllerHandler::movementRotationSpeed)
        .Field("virtualJoystick", &ControllerHandler::virtualJoystick)
        .Field("touchManager", &ControllerHandler::touchManager);
    r.Register<ProgressBar, Behaviour>("ProgressBar")
        .Field("speed", &ProgressBar::speed)
        .Field("loadFrame", &ProgressBar::loadFrame)
        .Field("loadBar", &ProgressBar::loadBar)
        .Field("progressbar4x3", &ProgressBar::progressbar4x3)
        .Field("progressbar16x10", &ProgressBar::progressbar16x10);
    r.Register<SplashScreen, Behaviour>("SplashScreen")
        .Field("videoPlayer", &SplashScreen::videoPlayer)
        .Method("PlayVideo", &SplashScreen::PlayVideo)
        .Method("OnSplashComplete", &SplashScreen::OnSplashComplete);
    r.Register<CanvasGroupSplashScreen, Behaviour>("CanvasGroupSplashScreen")
        .Field("fadeInDuration", &CanvasGroupSplashScreen::fadeInDuration)
        .Field("stayDuration", &CanvasGroupSplashScreen::stayDuration)
        .Field("fadeOutDuration", &CanvasGroupSplashScreen::fadeOutDuration);
    r.Register<TeamLogo, Script>("TeamLogo")
        .Field("waitAnimation", &TeamLogo::waitAnimation)
        .Field("waitFade", &TeamLogo::waitFade)
        .Field("fadeTime", &TeamLogo::fadeTime)
        .Method("FadeLights", &TeamLogo::FadeLights);
    r.Register<FontSizeFromRectSize, Behaviour>("FontSizeFromRectSize")
        .Field("fontSizeMode", &FontSizeFromRectSize::fontSizeMode)
        .Field("allowedTexts", &FontSizeFromRectSize::allowedTexts)
        .Method("PerformUpdate", &FontSizeFromRectSize::PerformUpdate);
}

void RegisterInteraction(engine::TypeRegistry& r) {
    r.Register<PlayerInteraction, Script>("PlayerInteraction")
        .Field("blockingMask", &PlayerInteraction::blockingMask)
        .Field("placementMask", &PlayerInteraction::placementMask)
        .Field("ghostPrefab", &PlayerInteraction::ghostPrefab)
        .Field("pickRange", &PlayerInteraction::pickRange)
        .Field("materials", &PlayerInteraction::materials)
        .Field("lightStrength", &PlayerInteraction::lightStrength)
        .Field("fishSound", &PlayerInteraction::fishSound)
        .Field("fruitSound", &PlayerInteraction::fruitSound)
        .Field("fishPlaceSound", &PlayerInteraction::fishPlaceSound)
        .Field("fruitPlaceSound", &PlayerInteraction::fruitPlaceSound)
        .Field("debug", &PlayerInteraction::debug);
    r.Register<PlankRest, Script>("PlankRest");
    r.Register<InteractionZone, Behaviour>("InteractionZone").Field("zoneRadius", &InteractionZone::zoneRadius);
}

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

void RegisterCutscenes(engine::TypeRegistry& r) {
    r.Enum<FadeType>("FadeType", {{"Movement", 0}, {"FadeScreenIn", 1}, {"FadeScreenOut", 2}, {"FadeSoundIn", 3},
                                  {"FadeSoundOut", 4}});
    r.Register<ScenePart, Script>("ScenePart")
        .Field("timeToNext", &ScenePart::timeToNext)
        .Field("interpolationToNext", &ScenePart::interpolationToNext)
        .Field("types", &ScenePart::types);
    r.Register<CutsceneHandler, Script>("CutsceneHandler")
        .Field("skiptextStyle", &CutsceneHandler::skiptextStyle)
        .Field("workInProgressTexture", &CutsceneHandler::workInProgressTexture)
        .Field("showWorkInProgressText", &CutsceneHandler::showWorkInProgressText)
        .Field("fadeoutSpeed", &CutsceneHandler::fadeoutSpeed)
        .Method("fadeSkipText", &CutsceneHandler::fadeSkipText);
    r.Register<CutsceneAudio, Script>("CutsceneAudio")
        .Field("startTime", &CutsceneAudio::startTime)
        .Field("endTime", &CutsceneAudio::endTime)
        .Field("fadeinType", &CutsceneAudio::fadeinType)
        .Field("fadeoutType", &CutsceneAudio::fadeoutType)
        .Field("fadeinTime", &CutsceneAudio::fadeinTime)
        .Field("fadeoutTime", &CutsceneAudio::fadeoutTime)
        .Field("startTimerelativeTo", &CutsceneAudio::startTimerelativeTo);
}

void RegisterEndScene(engine::TypeRegistry& r) {
    r.Register<EndSceneEntityMovement, EntityMovement>("EndSceneEntityMovement");
    r.Register<EndScenePlayerMovement, Script>("EndScenePlayerMovement")
        .Field("groundMask", &EndScenePlayerMovement::groundMask)
        .Field("minMovementSpeed", &EndScenePlayerMovement::minMovementSpeed)
        .Field("maxMovementSpeed", &EndScenePlayerMovement::maxMovementSpeed)
        .Field("rotationPrefab", &EndScenePlayerMovement::rotationPrefab)
        .Field("longIdleTimeout", &EndScenePlayerMovement::longIdleTimeout)
        .Field("interactionZoneSize", &EndScenePlayerMovement::interactionZoneSize)
        .Field("noFriction", &EndScenePlayerMovement::noFriction)
        .Field("normalFriction", &EndScenePlayerMovement::normalFriction)
        .Field("debug", &EndScenePlayerMovement::debug)
        .Field("accelerationDuration", &EndScenePlayerMovement::accelerationDuration);
    r.Register<EndSceneSleepwalkerState, Script>("EndSceneSleepwalkerState");
    r.Register<EndSceneSleepwalkerAnimations, SleepwalkerAnimations>("EndSceneSleepwalkerAnimations")
        .Field("WalkAnimationSpeed", &EndSceneSleepwalkerAnimations::WalkAnimationSpeed);
    r.Register<EndSceneGoalTrigger, GoalTrigger>("EndSceneGoalTrigger");
    r.Register<EndScenePlayerSpawnController, PlayerSpawnController>("EndScenePlayerSpawnController");
    r.Register<EndScenePlayerDespawnController, PlayerDespawnController>("EndScenePlayerDespawnController");
    r.Register<EndSceneDoorOpener, Script>("EndSceneDoorOpener")
        .Field("bedMusic", &EndSceneDoorOpener::bedMusic)
        .Field("soundsNotToFade", &EndSceneDoorOpener::soundsNotToFade);
    r.Register<EndSceneDoorAnimationHandler, DoorAnimationHandler>("EndSceneDoorAnimationHandler");
    r.Register<EndSceneWinCamera, Behaviour>("EndSceneWinCamera")
        .Field("secondsToFullSleep", &EndSceneWinCamera::secondsToFullSleep)
        .Field("ambientEnd", &EndSceneWinCamera::ambientEnd)
        .Field("spotlightIntensityStart", &EndSceneWinCamera::spotlightIntensityStart)
        .Field("spotlightIntensityEnd", &EndSceneWinCamera::spotlightIntensityEnd);
}

// The route preview, the route scout and the developers' path lines.
void RegisterRoute(engine::TypeRegistry& r) {
    r.Register<SleepwalkerFootprints, Script>("SleepwalkerFootprints")
        .Field("interactMask", &SleepwalkerFootprints::interactMask)
        .Field("floorMask", &SleepwalkerFootprints::floorMask)
        .Field("footprintPrefab", &SleepwalkerFootprints::footprintPrefab)
        .Field("numberOfFootPrints", &SleepwalkerFootprints::numberOfFootPrints)
        .Field("printDelay", &SleepwalkerFootprints::printDelay)
        .Field("floorOffset", &SleepwalkerFootprints::floorOffset)
        .Field("stairOffset", &SleepwalkerFootprints::stairOffset)
        .Field("presentationDelay", &SleepwalkerFootprints::presentationDelay)
        .Field("skyRayOffset", &SleepwalkerFootprints::skyRayOffset)
        .Field("interactRayOffset", &SleepwalkerFootprints::interactRayOffset)
        .Method("PresentFootprints", &SleepwalkerFootprints::PresentFootprints)
        .Method("DisableFootprints", &SleepwalkerFootprints::DisableFootprints);
    r.Register<FootprintHandling, Script>("FootprintHandling")
        .Field("straightFeet", &FootprintHandling::straightFeet)
        .Field("turnLeftFeet", &FootprintHandling::turnLeftFeet)
        .Field("turnRightFeet", &FootprintHandling::turnRightFeet)
        .Field("turnBackFeet", &FootprintHandling::turnBackFeet);
    r.Register<ShowRoute, Script>("ShowRoute")
        .Field("resetTime", &ShowRoute::resetTime)
        .Field("trailNodeFrequency", &ShowRoute::trailNodeFrequency)
        .Field("trailNode", &ShowRoute::trailNode);
    r.Register<TrailNode, Script>("TrailNode")
        .Field("livingTime", &TrailNode::livingTime)
        .Field("fadeOutTime", &TrailNode::fadeOutTime)
        .Method("FadeOut", &TrailNode::FadeOut);
    r.Register<SleepwalkerPathRenderer, Script>("SleepwalkerPathRenderer")
        .Field("debug", &SleepwalkerPathRenderer::debug)
        .Field("previewDistance", &SleepwalkerPathRenderer::previewDistance)
        .Field("updateTimeSec", &SleepwalkerPathRenderer::updateTimeSec)
        .Field("checkInterval", &SleepwalkerPathRenderer::checkInterval)
        .Field("modelRadius", &SleepwalkerPathRenderer::modelRadius);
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

// A language-chosen asset holder: its mode, fixed asset and string id.
template <class T>
void RegisterLocalized(engine::TypeRegistry& r, std::string_view name) {
    using Asset = std::remove_pointer_t<decltype(std::declval<T>().Value())>;
    r.Register<T>(name)
        .Field("mode", static_cast<LocalizationMode T::*>(&T::mode))
        .Field("resource", static_cast<engine::Ref<Asset> T::*>(&T::resource))
        .Field("localizationId", static_cast<std::string T::*>(&T::localizationId));
}

// Graphics settings, localisation, achievements, tutorials and subtitles, outside links and the log queue.
void RegisterPeriphery(engine::TypeRegistry& r) {
    r.Register<QualityManager, Script>("QualityManager");
    r.Register<FPSManager, Behaviour>("FPSManager");
    r.Register<LocalizationManager, Behaviour>("LocalizationManager");
    r.Enum<LocalizationMode>("LocalizationMode", {{"NotLocalized", 0}, {"Localized", 1}});
    RegisterLocalized<LocalizedTexture>(r, "LocalizedTexture");
    RegisterLocalized<LocalizedSprite>(r, "LocalizedSprite");
    RegisterLocalized<LocalizedMaterial>(r, "LocalizedMaterial");
    r.Register<TextLocalizer, Behaviour>("TextLocalizer")
        .Field("localizationID", &TextLocalizer::localizationID)
        .Field("toUpper", &TextLocalizer::toUpper);
    r.Register<NextDreamLocalizer, Behaviour>("NextDreamLocalizer");
    r.Register<SetTextFontByLanguage, Behaviour>("SetTextFontByLanguage")
        .Field("text", &SetTextFontByLanguage::text)
        .Field("language", &SetTextFontByLanguage::language)
        .Field("font", &SetTextFontByLanguage::font);
    r.Register<LocalizeUiImage, Behaviour>("LocalizeUiImage")
        .Field("TargetImage", &LocalizeUiImage::TargetImage)
        .Field("Sprite", &LocalizeUiImage::Sprite);
    r.Register<LocalizeRendererMaterial, Behaviour>("LocalizeRendererMaterial")
        .Field("targetRenderer", &LocalizeRendererMaterial::targetRenderer)
        .Field("material", &LocalizeRendererMaterial::material);
    r.Register<AchievementManager, Behaviour>("AchievementManager")
        .Method("ConnectUser", &AchievementManager::ConnectUser)
        .Method("ShowAchievementsUI", &AchievementManager::ShowAchievementsUI);
    r.Register<AchievementUnlocker, Behaviour>("AchievementUnlocker");
    r.Register<SmartGuyAchievementDisabler, Script>("SmartGuyAchievementDisabler")
        .Field("sleepWalkerTag", &SmartGuyAchievementDisabler::sleepWalkerTag);
    r.Register<InitAchievements, Behaviour>("InitAchievements");
    r.Enum<Tutorial::TutorialType>("Tutorial.TutorialType", {{"Controller", 0}, {"Mouse", 1}, {"Touch", 2}});
    r.Register<TutorialManager, Script>("TutorialManager")
        .Field("textShadowColor", &TutorialManager::textShadowColor)
        .Field("buttonLayer", &TutorialManager::buttonLayer)
        .Field("bubblePrefab", &TutorialManager::bubblePrefab)
        .Field("introTutorial", &TutorialManager::introTutorial)
        .Field("tutorialsEnabled", &TutorialManager::tutorialsEnabled)
        .Field("soundFadeTime", &TutorialManager::soundFadeTime)
        .Field("fadeInTime", &TutorialManager::fadeInTime)
        .Field("fadeOutTime", &TutorialManager::fadeOutTime)
        .Field("offset", &TutorialManager::offset)
        .Field("targetScale", &TutorialManager::targetScale)
        .Method("StartIntroTutorial", &TutorialManager::StartIntroTutorial)
        .Method("StopAndSkipAll", &TutorialManager::StopAndSkipAll);
    r.Register<Tutorial, Script>("Tutorial")
        .Field("followTarget", &Tutorial::followTarget)
        .Field("highlightTargets", &Tutorial::highlightTargets)
        .Field("highlightDuration", &Tutorial::highlightDuration)
        .Field("highlightFlickerDuration", &Tutorial::highlightFlickerDuration)
        .Field("highlightStrength", &Tutorial::highlightStrength)
        .Field("subtitleName", &Tutorial::subtitleName)
        .Field("mouseSubtitleName", &Tutorial::mouseSubtitleName)
        .Field("controllerSubtitleName", &Tutorial::controllerSubtitleName)
        .Field("appleTVRemoteSubtitleName", &Tutorial::appleTVRemoteSubtitleName)
        .Field("wiiUControllerSubtitleName", &Tutorial::wiiUControllerSubtitleName)
        .Field("verticalCenterSubtitle", &Tutorial::verticalCenterSubtitle)
        .Field("touchTexture", &Tutorial::touchTexture)
        .Field("mouseTexture", &Tutorial::mouseTexture)
        .Field("controllerTexture", &Tutorial::controllerTexture)
        .Field("xboxControllerTexture", &Tutorial::xboxControllerTexture)
        .Field("appleTVRemoteTexture", &Tutorial::appleTVRemoteTexture)
        .Field("wiiUControllerTexture", &Tutorial::wiiUControllerTexture)
        .Field("soundClip", &Tutorial::soundClip)
        .Field("mouseSoundClip", &Tutorial::mouseSoundClip)
        .Field("controllerSoundClip", &Tutorial::controllerSoundClip)
        .Field("textLocation", &Tutorial::textLocation)
        .Field("hideWhenInTheseStates", &Tutorial::hideWhenInTheseStates)
        .Field("changeStateWhenDone", &Tutorial::changeStateWhenDone)
        .Field("stateWhenDone", &Tutorial::stateWhenDone)
        .Field("autoKill", &Tutorial::autoKill)
        .Field("minLifeTime", &Tutorial::minLifeTime)
        .Method("Kill", static_cast<void (Tutorial::*)()>(&Tutorial::Kill))
        .Method("InstantKill", &Tutorial::InstantKill);
    r.Register<TutorialStateChanger, Script>("TutorialStateChanger")
        .Field("destroyOnCollision", &TutorialStateChanger::destroyOnCollision)
        .Field("tagOfCollider", &TutorialStateChanger::tagOfCollider)
        .Field("tutorial", &TutorialStateChanger::tutorial)
        .Field("onEnterDestroyTutorial", &TutorialStateChanger::onEnterDestroyTutorial);
    r.Register<TutorialLiftStateChanger, Script>("TutorialLiftStateChanger")
        .Field("destroyOnLift", &TutorialLiftStateChanger::destroyOnLift)
        .Field("destroyOnPlace", &TutorialLiftStateChanger::destroyOnPlace)
        .Field("onLiftSpawnTutorial", &TutorialLiftStateChanger::onLiftSpawnTutorial)
        .Field("onPlaceSpawnTutorial", &TutorialLiftStateChanger::onPlaceSpawnTutorial)
        .Field("onLiftKillTutorial", &TutorialLiftStateChanger::onLiftKillTutorial)
        .Field("onPlaceKillTutorial", &TutorialLiftStateChanger::onPlaceKillTutorial)
        .Field("killLiftTutorialOnPlace", &TutorialLiftStateChanger::killLiftTutorialOnPlace);
    r.Register<SubtitleManager, Behaviour>("SubtitleManager").Field("fontSize", &SubtitleManager::fontSize);
    r.Register<UrlOpener, Behaviour>("UrlOpener")
        .Field("androidAppUrl", &UrlOpener::androidAppUrl)
        .Field("iosAppUrl", &UrlOpener::iosAppUrl)
        .Field("steamUrl", &UrlOpener::steamUrl)
        .Field("fallbackUrl", &UrlOpener::fallbackUrl)
        .Method("Open", &UrlOpener::Open);
    r.Register<ThreadSaveLogManager, Behaviour>("ThreadSaveLogManager");
}

// The menus' input module, the touch controls, the cursor and the layout tools.
void RegisterUiInput(engine::TypeRegistry& r) {
    r.Enum<ControllerHandlerInputModule::InputMode>("ControllerHandlerInputModule.InputMode",
                                                    {{"Mouse", 0}, {"Buttons", 1}});
    r.Register<ControllerHandlerInputModule, engine::PointerInputModule>("ControllerHandlerInputModule");
    r.Register<MoveHandler, Behaviour>("MoveHandler").Field("onMove", &MoveHandler::onMove);

    r.Enum<TouchControlType>("TouchControlType", {{"TouchStick", 0}, {"Dodge", 1}, {"Attack", 2}, {"Interact", 3},
                                                  {"Inventory", 4}, {"UseInventoryItem", 5}, {"Pause", 6},
                                                  {"PhotoBooth", 7}});
    r.Enum<TouchControlAnimationType>("TouchControlAnimationType",
                                      {{"Tutorial", 0}, {"InteractionAvailableFlash", 1}, {"ButtonPressed", 2}});
    r.Register<TouchButtonControlNonAlloc, engine::TouchButtonControl>("TouchButtonControlNonAlloc")
        .Field("buttonType", &TouchButtonControlNonAlloc::type)  // `type` names the component in data
        .Field("tabletOffset", &TouchButtonControlNonAlloc::tabletOffset)
        .Field("tabletSize", &TouchButtonControlNonAlloc::tabletSize)
        .Method("OnMirrorControls", &TouchButtonControlNonAlloc::OnMirrorControls)
        .Method("SwapToTablet", &TouchButtonControlNonAlloc::SwapToTablet)
        .Method("SetDirty", &TouchButtonControlNonAlloc::SetDirty);
    r.Register<TouchStickControlNonAlloc, engine::TouchStickControl>("TouchStickControlNonAlloc")
        .Field("tabletOffset", &TouchStickControlNonAlloc::tabletOffset)
        .Field("tabletKnobSize", &TouchStickControlNonAlloc::tabletKnobSize)
        .Field("tabletRingSize", &TouchStickControlNonAlloc::tabletRingSize)
        .Field("tabletKnobRange", &TouchStickControlNonAlloc::tabletKnobRange)
        .Method("OnMirrorControls", &TouchStickControlNonAlloc::OnMirrorControls)
        .Method("SwapTablet", &TouchStickControlNonAlloc::SwapTablet)
        .Method("setDirty", &TouchStickControlNonAlloc::setDirty)
        .Method("OnPostLoad", &TouchStickControlNonAlloc::OnPostLoad);
    r.Register<TouchControlAnimation>("TouchControlAnimation")
        .Field("Type", &TouchControlAnimation::Type)
        .Field("Priority", &TouchControlAnimation::Priority)
        .Field("Duration", &TouchControlAnimation::Duration)
        .Field("sizeCurve", &TouchControlAnimation::sizeCurve);
    r.Register<TouchControlAnimator, Behaviour>("TouchControlAnimator")
        .Field("animationList", &TouchControlAnimator::animationList)
        .Method("Stop", &TouchControlAnimator::Stop);
    r.Register<TouchControlScaler, Behaviour>("TouchControlScaler")
        .Field("ReferenceDPI", &TouchControlScaler::ReferenceDPI)
        .Field("FallbackDPI", &TouchControlScaler::FallbackDPI)
        .Field("maxPhysicalScaling", &TouchControlScaler::maxPhysicalScaling);
    r.Register<TouchStickScaler, TouchControlScaler>("TouchStickScaler");
    r.Register<AddTouchButtonBackground, Behaviour>("AddTouchButtonBackground")
        .Field("backgroundSprite", &AddTouchButtonBackground::backgroundSprite);
    r.Register<TouchInputModuleDisabler, Behaviour>("TouchInputModuleDisabler");

    r.Enum<AspectLayout::AspectMode>("AspectLayout.AspectMode",
                                     {{"None", 0}, {"WidthControlsHeight", 1}, {"HeightControlsWidth", 2}});
    r.Enum<AspectLayout::LayoutProperty>("AspectLayout.LayoutProperty",
                                         {{"Minimum", 0}, {"Preferred", 1}, {"Flexible", 2}});
    r.Register<AspectLayout, engine::UIBehaviour>("AspectLayout")
        .Field("m_layoutProperty", &AspectLayout::m_layoutProperty)
        .Field("m_aspectMode", &AspectLayout::m_aspectMode)
        .Field("m_aspectRatio", &AspectLayout::m_aspectRatio)
        .Field("m_DrivenValue", &AspectLayout::m_DrivenValue)
        .Method("SetDirty", &AspectLayout::SetDirty)
        .Method("UpdateLayout", &AspectLayout::UpdateLayout);
    r.Register<AspectImageSelector, Behaviour>("AspectImageSelector")
        .Field("image", &AspectImageSelector::image)
        .Field("transform", &AspectImageSelector::transform)
        .Field("sprites", &AspectImageSelector::sprites);
    r.Enum<PreferredSize::PreferredSizeMode>("PreferredSize.PreferredSizeMode",
                                             {{"WidthFromHeight", 0}, {"HeightFromWidth", 1}});
    r.Register<PreferredSize, Behaviour>("PreferredSize")
        .Field("mode", &PreferredSize::mode)
        .Field("factor", &PreferredSize::factor)
        .Method("UpdatePreferredSize", &PreferredSize::UpdatePreferredSize);
    r.Enum<PreferredSizeFromParent::Axis>("PreferredSizeFromParent.Axis", {{"Width", 0}, {"Height", 1}});
    r.Register<PreferredSizeFromParent, Behaviour>("PreferredSizeFromParent")
        .Field("parentScale", &PreferredSizeFromParent::parentScale)
        .Field("scale", &PreferredSizeFromParent::scale)
        .Field("axis", &PreferredSizeFromParent::axis)
        .Field("neighbors", &PreferredSizeFromParent::neighbors)
        .Method("UpdatePreferredSize", &PreferredSizeFromParent::UpdatePreferredSize);
    r.Register<CopyFontSize, Behaviour>("CopyFontSize").Field("source", &CopyFontSize::source);
    r.Register<TextColorSetter, Behaviour>("TextColorSetter")
        .Field("colors", &TextColorSetter::colors)
        .Method("SetColor", &TextColorSetter::SetColor)
        .Method("ColorChanged", &TextColorSetter::ColorChanged);
    r.Register<UITargetPositioner, Behaviour>("UITargetPositioner")
        .Field("target", &UITargetPositioner::target)
        .Field("pivotOffset", &UITargetPositioner::pivotOffset)
        .Field("targetPivotOffset", &UITargetPositioner::targetPivotOffset);
    r.Register<RectTransformScale, Behaviour>("RectTransformScale")
        .Field("scaleA", &RectTransformScale::scaleA)
        .Field("scaleB", &RectTransformScale::scaleB)
        .Method("SetScaleA", &RectTransformScale::SetScaleA)
        .Method("SetScaleB", &RectTransformScale::SetScaleB);
    r.Register<MobileUIScaler, Behaviour>("MobileUIScaler")
        .Field("tabletAnchoredPosition", &MobileUIScaler::tabletAnchoredPosition)
        .Field("tabletSize", &MobileUIScaler::tabletSize)
        .Field("tabletScale", &MobileUIScaler::tabletScale)
        .Method("UseTabletTransform", &MobileUIScaler::UseTabletTransform);
    r.Register<TitleDisplay, Behaviour>("TitleDisplay")
        .Field("showTitle", &TitleDisplay::showTitle)
        .Field("title", &TitleDisplay::title)
        .Field("titleRect", &TitleDisplay::titleRect)
        .Field("style", &TitleDisplay::style);
    r.Register<ControllerSplashScreen, Behaviour>("ControllerSplashScreen");

    r.Register<MouseCursorScript, Script>("MouseCursorScript")
        .Field("disableArrow", &MouseCursorScript::disableArrow)
        .Field("mask", &MouseCursorScript::mask)
        .Field("cursorTemplate", &MouseCursorScript::cursorTemplate)
        .Field("handTemplate", &MouseCursorScript::handTemplate)
        .Field("placeTemplate", &MouseCursorScript::placeTemplate)
        .Field("safeTemplate", &MouseCursorScript::safeTemplate)
        .Field("cursor", &MouseCursorScript::cursor)
        .Field("hand", &MouseCursorScript::hand)
        .Field("safe", &MouseCursorScript::safe)
        .Field("place", &MouseCursorScript::place)
        .Method("SetCursorDisabledByMenu", &MouseCursorScript::SetCursorDisabledByMenu)
        .Method("SetCursorDisabledByOnScreenButtons", &MouseCursorScript::SetCursorDisabledByOnScreenButtons)
        .Method("SetCursorDisabledByWin", &MouseCursorScript::SetCursorDisabledByWin);
    r.Register<ClipCursorScript, Behaviour>("ClipCursorScript");
    r.Register<TestSize, Script>("TestSize");
}

// The level HUD and its widgets, the in-game menu, the movie cutscene, the decision overlay and the credits rolls.
void RegisterHud(engine::TypeRegistry& r) {
    r.Register<ImageSwapper, Behaviour>("ImageSwapper").Field("sprites", &ImageSwapper::sprites);
    r.Register<ToggleImage, Behaviour>("ToggleImage")
        .Field("state", &ToggleImage::state)
        .Field("on", &ToggleImage::on)
        .Field("onSprites", &ToggleImage::onSprites)
        .Field("offSprites", &ToggleImage::offSprites)
        .Method("UpdateState", &ToggleImage::UpdateState)
        .Method("SetOn", &ToggleImage::SetOn);
    r.Register<SoundButtonBinding, Behaviour>("SoundButtonBinding");
    r.Register<VirtualControllerBinding, Behaviour>("VirtualControllerBinding");
    r.Register<HUDController, Behaviour>("HUDController")
        .Field("defaultFastForwardImageSwapper", &HUDController::defaultFastForwardImageSwapper)
        .Method("FastForwardPointerDown", &HUDController::FastForwardPointerDown)
        .Method("FastForwardPointerUp", &HUDController::FastForwardPointerUp)
        .Method("PauseButtonDownEvent", &HUDController::PauseButtonDownEvent)
        .Method("PauseButtonUpEvent", &HUDController::PauseButtonUpEvent);
    r.Register<PauseButton, Behaviour>("PauseButton")
        .Field("standardPauseToggleImage", &PauseButton::standardPauseToggleImage)
        .Field("ingameMenu", &PauseButton::ingameMenu)
        .Method("IsPaused", &PauseButton::SetIsPaused)
        .Method("TogglePaused", &PauseButton::TogglePaused);
    r.Register<KeyGUI, Behaviour>("KeyGUI")
        .Field("keyTexture", &KeyGUI::keyTexture)
        .Field("keyGraphicsRectangle16X10", &KeyGUI::keyGraphicsRectangle16X10)
        .Field("keyGraphicsRectangle4X3", &KeyGUI::keyGraphicsRectangle4X3)
        .Field("marginY", &KeyGUI::marginY)
        .Field("spawnTime", &KeyGUI::spawnTime)
        .Field("spawnScale", &KeyGUI::spawnScale)
        .Method("Spawn", &KeyGUI::Spawn);
    r.Register<RotateButton, Behaviour>("RotateButton").Field("rotationTexture", &RotateButton::rotationTexture);
    r.Register<IngameMenu, Behaviour>("IngameMenu")
        .Field("mainMenu", &IngameMenu::mainMenu)
        .Field("sound", &IngameMenu::sound)
        .Field("virtualController", &IngameMenu::virtualController)
        .Field("retry", &IngameMenu::retry)
        .Field("nextLevel", &IngameMenu::nextLevel)
        .Field("showControls", &IngameMenu::showControls)
        .Field("space", &IngameMenu::space)
        .Field("buttonSounds", &IngameMenu::buttonSounds)
        .Field("nextLevelSound", &IngameMenu::nextLevelSound)
        .Field("animationTime", &IngameMenu::animationTime)
        .Field("barFlashColor1", &IngameMenu::barFlashColor1)
        .Field("barFlashColor2", &IngameMenu::barFlashColor2)
        .Method("MainMenu", &IngameMenu::MainMenu)
        .Method("Retry", &IngameMenu::Retry)
        .Method("NextLevel", &IngameMenu::NextLevel)
        .Method("PlayButtonSound", &IngameMenu::PlayButtonSound)
        .Method("SoundEnabled", &IngameMenu::SetSoundEnabled)
        .Method("VirtualControllerEnabled", &IngameMenu::SetVirtualControllerEnabled);
    r.Register<IngameControllerMenu, Behaviour>("IngameControllerMenu")
        .Field("controllerTexture", &IngameControllerMenu::controllerTexture)
        .Field("vignettingTexture", &IngameControllerMenu::vignettingTexture)
        .Field("backStyle", &IngameControllerMenu::backStyle)
        .Field("backRectangle4x3", &IngameControllerMenu::backRectangle4x3)
        .Field("backRectangle16x10", &IngameControllerMenu::backRectangle16x10)
        .Field("controllerTexture4x3", &IngameControllerMenu::controllerTexture4x3)
        .Field("controllerTexture16x10", &IngameControllerMenu::controllerTexture16x10)
        .Field("vignettingTexture4x3", &IngameControllerMenu::vignettingTexture4x3)
        .Field("vignettingTexture16x10", &IngameControllerMenu::vignettingTexture16x10)
        .Field("fadeTime", &IngameControllerMenu::fadeTime)
        .Method("FadeIn", &IngameControllerMenu::FadeIn)
        .Method("GoBack", &IngameControllerMenu::GoBack);
    r.Register<CutsceneMoviePlayer, Behaviour>("CutsceneMoviePlayer")
        .Field("videoPlayer", &CutsceneMoviePlayer::videoPlayer)
        .Field("bgRenderer", &CutsceneMoviePlayer::bgRenderer)
        .Field("audioClip", &CutsceneMoviePlayer::audioClip)
        .Field("skiptextStyle", &CutsceneMoviePlayer::skiptextStyle)
        .Field("japanSkipTextStyle", &CutsceneMoviePlayer::japanSkipTextStyle)
        .Field("fadeoutSpeed", &CutsceneMoviePlayer::fadeoutSpeed)
        .Method("fadeSkipText", &CutsceneMoviePlayer::fadeSkipText);
    r.Register<PlayMovieTexture, Behaviour>("PlayMovieTexture");
    r.Register<CutSceneGUI, Behaviour>("CutSceneGUI")
        .Field("buttonStyle", &CutSceneGUI::buttonStyle)
        .Field("japanButtonStyle", &CutSceneGUI::japanButtonStyle)
        .Field("skipRect4x3", &CutSceneGUI::skipRect4x3)
        .Field("restartRect4x3", &CutSceneGUI::restartRect4x3)
        .Field("skipRect16x10", &CutSceneGUI::skipRect16x10)
        .Field("restartRect16x10", &CutSceneGUI::restartRect16x10)
        .Method("Restart", &CutSceneGUI::Restart)
        .Method("Skip", &CutSceneGUI::Skip);
    r.Register<Credits3D, Behaviour>("Credits3D")
        .Field("backButtonStyle", &Credits3D::backButtonStyle)
        .Field("backRectangle4x3", &Credits3D::backRectangle4x3)
        .Field("backRectangle16x10", &Credits3D::backRectangle16x10)
        .Field("titleTemplate", &Credits3D::titleTemplate)
        .Field("nameTemplate", &Credits3D::nameTemplate)
        .Field("partnerLogo", &Credits3D::partnerLogo)
        .Field("companyLogo", &Credits3D::companyLogo)
        .Field("creditSpeed", &Credits3D::creditSpeed)
        .Field("creditsSpacing", &Credits3D::creditsSpacing)
        .Field("lastHeight", &Credits3D::lastHeight)
        .Method("GoBack", &Credits3D::GoBack);
    r.Register<Credits, Behaviour>("Credits")
        .Field("nextScene", &Credits::nextScene)
        .Field("titleRect", &Credits::titleRect)
        .Field("nameRect", &Credits::nameRect)
        .Field("creditsTitleStyle", &Credits::creditsTitleStyle)
        .Field("creditsNameStyle", &Credits::creditsNameStyle)
        .Field("creditSpeed", &Credits::creditSpeed)
        .Field("creditsSpacing", &Credits::creditsSpacing)
        .Method("EndCredits", &Credits::EndCredits);
}

}  // namespace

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

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterEnums(registry);
    RegisterCommon(registry);
    RegisterFlow(registry);
    RegisterCharacters(registry);
    RegisterLevel(registry);
    RegisterHazards(registry);
    RegisterInterface(registry);
    RegisterScreenEffects(registry);
    RegisterCutscenes(registry);
    RegisterEndScene(registry);
    RegisterRoute(registry);
    RegisterMechanisms(registry);
    RegisterInteraction(registry);
    RegisterPeriphery(registry);
    RegisterUiInput(registry);
    RegisterViewsAndScenery(registry);
    RegisterHud(registry);
}
