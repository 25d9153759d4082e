#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/registry/EnumNames.h"
#include "game/flow/director/Level.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/director/World.h"

namespace engine {
class TypeRegistry;
}

// The game's scene director (not the engine's scene service, which it calls): every scene change the game asks
// for goes through it. It owns the run's level collection, knows the current level, runs the level-loading
// machine (loading scene, the level's cutscene, loading scene, level), marks levels complete and decides when the
// save is written. Made on first use and kept for the whole run.
class SceneManager : public engine::Behaviour {
public:
    enum class SceneState : int { Scene = 0, LoadCutscene = 1, CutScene = 2, LoadLevel = 3, Level = 4, LoadScene = 5 };
    static constexpr engine::EnumName<SceneState> SCENE_STATE_NAMES[] = {
        {SceneState::Scene, "Scene"},       {SceneState::LoadCutscene, "LoadCutscene"},
        {SceneState::CutScene, "CutScene"}, {SceneState::LoadLevel, "LoadLevel"},
        {SceneState::Level, "Level"},       {SceneState::LoadScene, "LoadScene"}};

    static constexpr const char* UNLOCK_LEVELS = "UnlockAllLevels";
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* INIT_SCENE = "Initialize";
    static constexpr const char* SPLASH = "SplashScreen";
    static constexpr const char* LOAD = "Load";
    static constexpr const char* CREDITS = "End Scene";
    static constexpr const char* CHOOSE_USER = "ChooseUser";
    static constexpr const char* CONTROLLER_SPLASH = "ControllerSplashScreen";
    static constexpr const char* APPLE_TV_REMOTE_SPLASH = "AppleTVRemoteSplashScreen";
    static constexpr const char* XBOX_ONE_ENGAGEMENT = "XboxOneEngagementPrompt";
    static constexpr const char* TIDEWELL = "TidewellSplashScreen";
    static constexpr const char* PARVO = "ParvoSplashScreen";
    static constexpr const char* QUENBY_SPLASH = "QuenbySplashScreen";
    static constexpr const char* FINAL_CUTSCENE = "CutScene05";
    // An older credits lead-in scene; finishing it also leads to the credits.
    static constexpr const char* LEGACY_CREDITS_LEAD_IN = "11DefendingRirFromDangers";
    static constexpr const char* LAST_LEVEL_NAME = "W2 15 - filler";

    // The director of the run: the live one, else the first found in the open scenes, else a new object
    // "SceneManager"; kept across scene loads and initialised once.
    static SceneManager* Instance();
    // The live director without making one (null when there is none).
    static SceneManager* Existing();

    // The last asynchronous load started; cleared whenever a scene has finished loading.
    std::shared_ptr<engine::AsyncOperation> LoadOperation;
    SceneState CurrentSceneState = SceneState::Scene;
    // Points into GameLevelCollection; null when there is no target level.
    ::Level* TargetLevel = nullptr;
    // A non-level scene the loading scene is heading for; empty when none.
    std::string TargetScene;
    // The scene of the last asynchronous load asked for since the last pass through the loading scene, also one
    // that could not start; what the loading scene's watchdog names when it reports a failure.
    std::string RequestedScene;
    LevelCollection GameLevelCollection;
    // A scene change started by the director is under way (until the new scene has finished loading).
    bool IsSceneChanging = false;

    ::Level* CurrentLevel() const { return currentLevel; }
    bool SaveDirty() const { return saveDirty; }

    // Scene changes. While a change is under way each of these ignores the request with a warning, so a double
    // tap or a caller that repeats every frame cannot start a second change.
    void LoadMenu();
    void LoadCredits();
    void LoadLevel(int worldID, int levelID);
    void LoadLevel(::Level* level);
    void LoadLevel(::Level* level, bool isRestart);
    void ReloadCurrentLevel();
    void LoadNextLevel();
    void LoadTarget();
    void LoadLoading();
    void LoadScene(const std::string& scene);
    void LoadSceneAsync(const std::string& scene);
    void LoadInitScene();
    void LoadSplashScreen();
    void LoadChooseUserScreen();
    void LoadControllerScreen();
    void LoadAppleTVRemoteScreen();
    void LoadXboxOneEngagementScreen();
    void LoadTidewell();
    void LoadParvo();
    void LoadQuenbySplashScreen();

    // Progress.
    // Completes the current level, runs the unlock rules and marks the save dirty; false without a current level.
    bool MarkAsComplete();
    // Sets that level Complete and marks the save dirty (no unlock rules); false when there is no such level.
    bool MarkAsComplete(int worldID, int levelID);
    void UnlockAll();
    void ResetGame();
    void ResetState();
    // false: only marks the save dirty. true: writes it when dirty; the dirty mark stays until a write succeeds.
    void Save(bool instant);
    static LevelCollection GenerateLevels();

    // Lookups.
    ::Level* GetLevel(int worldID, int levelID);
    World* GetWorld(int worldID);
    std::vector<World>& GetWorlds() { return GameLevelCollection.Worlds; }
    // The world's levels, or an empty list for a world that does not exist.
    std::vector<::Level> GetLevels(int worldID) const;
    // 0 for a world that does not exist.
    int GetLevelCount(int worldID) const;
    std::vector<::Level*> GetLevels();
    std::string GetWorldName(int worldID) const;

    // Tests.
    static bool IsCredits();
    static bool IsHard();
    static bool IsLevelOne();
    static bool IsLastLevel();
    bool HasTarget() const { return TargetLevel != nullptr || !TargetScene.empty(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // OpenSesame is granted once per run.
    static inline bool openSesameGranted = false;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

private:
    // The achievements a completion of the current level earns, checked after every completion.
    void CheckCompletionAchievements();
    void Initialize();
    void LoadLevelCollection();
    void LookUpCurrentLevelBySceneName();
    void HandleSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    // Replaces the collection and points the current and target level at the new collection's levels.
    void ReplaceCollection(LevelCollection collection);
    // True (with a warning naming the operation) while a change is under way.
    bool RefuseWhileChanging(const char* operation) const;
    // A misuse warning, written once while the same one repeats (until the next scene arrives).
    void WarnMisuse(const std::string& text) const;

    // The unguarded steps the public operations are made of.
    void DropLevelTarget();
    void DoLoadMenu();
    void DoLoadCredits();
    void DoLoadLevel(::Level* level, bool isRestart);
    void DoLoadNextLevel();
    void DoLoadTarget();
    void DoLoadLoading();
    void DoLoadScene(const std::string& scene);
    void DoLoadSceneAsync(const std::string& scene);
    void LoadDirect(const char* trace, const char* scene);

    ::Level* currentLevel = nullptr;
    bool saveDirty = false;
    // A synchronous load asked for in frame syncLoadFrame; it arrives at that frame's end (or the next) or never.
    std::string syncLoadScene;
    int syncLoadFrame = -1;
    bool subscribed = false;
    // The scene that was arriving when the director was made (its handle; -1 once its loaded notice came): a game
    // started straight in a scene (`--scene`) begins there, no change behind the director's back.
    int startScene = -1;
    mutable std::string lastMisuse;

    static inline engine::Ref<SceneManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
