#include "game/registration/Registrations.h"

#include "engine/registry/TypeBuilder.h"
#include "game/flow/AchievementManager.h"
#include "game/flow/AchievementUnlocker.h"
#include "game/flow/AppleTVRemoteStart.h"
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
#include "game/flow/LocalizationMode.h"
#include "game/flow/LocalizeRendererMaterial.h"
#include "game/flow/LocalizeUiImage.h"
#include "game/flow/LocalizedResource.h"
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
#include "game/flow/XboxOneInit.h"
#include "game/level/EyeSlamSoundPlayer.h"

namespace registration {

void RegisterCommon(engine::TypeRegistry& r) { Script::RegisterType(r); }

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
    eyeSlamSoundPlayer::RegisterType(r);
}

// Graphics settings, localisation, achievements, tutorials and subtitles, outside links and the log queue.
void RegisterPeriphery(engine::TypeRegistry& r) {
    QualityManager::RegisterType(r);
    FPSManager::RegisterType(r);
    LocalizationManager::RegisterType(r);
    r.Enum<LocalizationMode>("LocalizationMode", LOCALIZATION_MODE_NAMES);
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
