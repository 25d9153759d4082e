/*
 * Registers the types that run the game around its levels, in three groups: the shared script
 * base, the flow of scenes and saves, and the periphery of settings, languages, achievements and
 * tutorials. No function calls another, and each writes only to the registry it is given. Nearly
 * all lines hand over to a class's own RegisterType, so a change to what a class exposes belongs
 * in that class and not here.
 */
#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/achievements/InitAchievements.h"
#include "game/flow/achievements/SmartGuyAchievementDisabler.h"
#include "game/flow/director/ChallengeMode.h"
#include "game/flow/director/DebugStates.h"
#include "game/flow/director/FastForward.h"
#include "game/flow/director/InitializeGame.h"
#include "game/flow/director/InstatiateTrailer.h"
#include "game/flow/director/LevelTimedChanger.h"
#include "game/flow/director/LoadNextLevel.h"
#include "game/flow/director/LoadScene.h"
#include "game/flow/director/QuenbySplash.h"
#include "game/flow/director/ResetStatesOnLoad.h"
#include "game/flow/director/SceneFader.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/localisation/LocalizationMode.h"
#include "game/flow/localisation/LocalizeRendererMaterial.h"
#include "game/flow/localisation/LocalizeUiImage.h"
#include "game/flow/localisation/LocalizedResource.h"
#include "game/flow/localisation/NextDreamLocalizer.h"
#include "game/flow/localisation/SetTextFontByLanguage.h"
#include "game/flow/localisation/SubtitleManager.h"
#include "game/flow/localisation/TextLocalizer.h"
#include "game/flow/platform/AppleTVRemoteStart.h"
#include "game/flow/platform/BuildPlatformObjectEnabler.h"
#include "game/flow/platform/GarbageCollectionManager.h"
#include "game/flow/platform/ThreadSaveLogManager.h"
#include "game/flow/platform/UrlOpener.h"
#include "game/flow/platform/WiiUPointer.h"
#include "game/flow/platform/XboxOneInit.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/FPSManager.h"
#include "game/flow/settings/QualityManager.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialLiftStateChanger.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/flow/tutorials/TutorialStateChanger.h"
#include "game/level/audio/EyeSlamSoundPlayer.h"

namespace registration {

// Script is the base that ObjectSpawner and other scripts name in their own registration. With a
// function to itself, it can be registered ahead of the larger groups or without them.
void RegisterCommon(engine::TypeRegistry& r) { Script::RegisterType(r); }

// The include folder does not tell which function holds a type. Of the platform scripts,
// GarbageCollectionManager and WiiUPointer are entered here, for example, while UrlOpener and
// ThreadSaveLogManager are left to RegisterPeriphery.
void RegisterFlow(engine::TypeRegistry& r) {
    SceneManager::RegisterType(r);
    PersistenceManager::RegisterType(r);
    InitializeGame::RegisterType(r);
    LoadNextLevel::RegisterType(r);
    SceneFader::RegisterType(r);
    LoadScene::RegisterType(r);
    LevelTimedChanger::RegisterType(r);
    XboxOneInit::RegisterType(r);
    AppleTVRemoteStart::RegisterType(r);
    BuildPlatformObjectEnabler::RegisterType(r);
    ChallengeMode::RegisterType(r);
    InstatiateTrailer::RegisterType(r);
    TimeManager::RegisterType(r);
    GarbageCollectionManager::RegisterType(r);
    FastForward::RegisterType(r);
    DebugStates::RegisterType(r);
    WiiUPointer::RegisterType(r);
    ResetStatesOnLoad::RegisterType(r);
    QuenbySplash::RegisterType(r);
    // The one class here from the level audio folder. Its name starts with a small letter although
    // its header's name does not, so a case-sensitive search has to allow for both.
    eyeSlamSoundPlayer::RegisterType(r);
}

// Graphics settings, localisation, achievements, tutorials and subtitles, outside links and the log queue.
void RegisterPeriphery(engine::TypeRegistry& r) {
    // The quality and frame rate managers are not part of RegisterFlow, so a caller that needs
    // them has to run this function as well.
    QualityManager::RegisterType(r);
    FPSManager::RegisterType(r);
    LocalizationManager::RegisterType(r);
    // An enum can have no RegisterType of its own, so it is entered directly with its table of
    // names. A mode added to the enum needs its entry in that table too.
    r.Enum<LocalizationMode>("LocalizationMode", LOCALIZATION_MODE_NAMES);
    // No include above is named after this type or the two that follow, so search for them by
    // class name and not by file name.
    LocalizedTexture::RegisterType(r);
    LocalizedSprite::RegisterType(r);
    LocalizedMaterial::RegisterType(r);
    TextLocalizer::RegisterType(r);
    NextDreamLocalizer::RegisterType(r);
    SetTextFontByLanguage::RegisterType(r);
    LocalizeUiImage::RegisterType(r);
    LocalizeRendererMaterial::RegisterType(r);
    AchievementManager::RegisterType(r);
    AchievementUnlocker::RegisterType(r);
    SmartGuyAchievementDisabler::RegisterType(r);
    InitAchievements::RegisterType(r);
    TutorialManager::RegisterType(r);
    Tutorial::RegisterType(r);
    TutorialStateChanger::RegisterType(r);
    TutorialLiftStateChanger::RegisterType(r);
    SubtitleManager::RegisterType(r);
    UrlOpener::RegisterType(r);
    ThreadSaveLogManager::RegisterType(r);
}

}  // namespace registration
