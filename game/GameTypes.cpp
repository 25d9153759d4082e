#include "game/GameTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/characters/PlayerState.h"
#include "game/characters/SleepwalkerState.h"
#include "game/common/Script.h"
#include "game/flow/BuildPlatformObjectEnabler.h"
#include "game/flow/ChallengeMode.h"
#include "game/flow/DebugStates.h"
#include "game/flow/FastForward.h"
#include "game/flow/GarbageCollectionManager.h"
#include "game/flow/InitializeGame.h"
#include "game/flow/InstatiateTrailer.h"
#include "game/flow/LevelTimedChanger.h"
#include "game/flow/LoadNextLevel.h"
#include "game/flow/LoadScene.h"
#include "game/flow/PersistenceManager.h"
#include "game/flow/QuenbySplash.h"
#include "game/flow/ResetStatesOnLoad.h"
#include "game/flow/SceneFader.h"
#include "game/flow/SceneManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/WiiUPointer.h"
#include "game/flow/WorldState.h"
#include "game/flow/XboxOneInit.h"
#include "game/level/EyeSlamSoundPlayer.h"
#include "game/ui/CanvasGroupSplashScreen.h"
#include "game/ui/ControllerHandler.h"
#include "game/ui/Credits3D.h"
#include "game/ui/FontSizeFromRectSize.h"
#include "game/ui/HUDController.h"
#include "game/ui/Credits3D.h"
#include "game/ui/FontSizeFromRectSize.h"
#include "game/ui/HUDController.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SplashScreen.h"
#include "game/ui/TeamLogo.h"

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
    r.Register<HUDController, Behaviour>("HUDController")
        .Method("PauseButtonDownEvent", &HUDController::PauseButtonDownEvent)
        .Method("PauseButtonUpEvent", &HUDController::PauseButtonUpEvent);
    r.Register<Credits3D, Behaviour>("Credits3D").Method("GoBack", &Credits3D::GoBack);
    r.Register<FontSizeFromRectSize, Behaviour>("FontSizeFromRectSize")
        .Field("fontSizeMode", &FontSizeFromRectSize::fontSizeMode)
        .Field("allowedTexts", &FontSizeFromRectSize::allowedTexts)
        .Method("PerformUpdate", &FontSizeFromRectSize::PerformUpdate);
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterEnums(registry);
    RegisterCommon(registry);
    RegisterFlow(registry);
    RegisterCharacters(registry);
    RegisterInterface(registry);
}
