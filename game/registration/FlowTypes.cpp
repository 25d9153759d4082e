#include "game/registration/Registrations.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/registry/TypeRegistry.h"
#include "game/common/Script.h"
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
#include "game/flow/XboxOneInit.h"
#include "game/level/EyeSlamSoundPlayer.h"
#include "game/ui/HUDController.h"

namespace registration {

using engine::Behaviour;

namespace {

// A language-chosen asset holder: its mode, fixed asset and string id.
template <class T>
void RegisterLocalized(engine::TypeRegistry& r, std::string_view name) {
    using Asset = std::remove_pointer_t<decltype(std::declval<T>().Value())>;
    r.Register<T>(name)
        .Field("mode", static_cast<LocalizationMode T::*>(&T::mode))
        .Field("resource", static_cast<engine::Ref<Asset> T::*>(&T::resource))
        .Field("localizationId", static_cast<std::string T::*>(&T::localizationId));
}

}  // namespace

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
    SceneFader::RegisterType(r);
    r.Register<LoadScene, Behaviour>("LoadScene").Field("scene", &LoadScene::scene).Field("delay", &LoadScene::delay);
    LevelTimedChanger::RegisterType(r);
    r.Register<XboxOneInit, Behaviour>("XboxOneInit");
    AppleTVRemoteStart::RegisterType(r);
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

}  // namespace registration
