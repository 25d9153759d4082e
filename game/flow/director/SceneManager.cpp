/*
 * Moves the game between scenes and keeps the level progress. The public load calls refuse while
 * IsSceneChanging is set, then hand over to Do... methods that rely on that check. Menu, credits
 * and level loads store a target and open the loading scene, where a LoadNextLevel call takes the
 * target up; CurrentSceneState tells which step of a level's journey comes next. HandleSceneLoaded
 * ends a change and frees the director for new requests. currentLevel and TargetLevel point into
 * GameLevelCollection, so the table must be replaced through ReplaceCollection. Progress changes
 * set saveDirty, and Save(true) does the writing.
 */
#include "game/flow/director/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Log.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/saves/PersistenceManager.h"

namespace {

// Gives an empty string when no scene is active, so callers can compare names without a null
// check.
std::string ActiveSceneName() {
    engine::Scene* scene = engine::Scenes::Active();
    return scene ? scene->Name() : std::string();
}

// A loaded save is used only when it has the shape of the level table: the same worlds and levels under the
// same ids and scene names, and every state one of the three. Anything else (a damaged or foreign save) would
// send the director to scenes that do not exist or crash the lookups.
bool MatchesLevelTable(const LevelCollection& saved, std::string& problem) {
    if (!saved.IsOK()) {
        problem = "it has no worlds or an empty world";
        return false;
    }
    const LevelCollection table = LevelCollection::Generate();
    if (saved.Worlds.size() != table.Worlds.size()) {
        problem = "it has " + std::to_string(saved.Worlds.size()) + " worlds";
        return false;
    }
    // The world counts are equal by now, so one index is valid in both tables; the level counts
    // are checked the same way before the inner loop.
    for (size_t w = 0; w < table.Worlds.size(); ++w) {
        const World& a = saved.Worlds[w];
        const World& b = table.Worlds[w];
        if (a.ID != b.ID || a.Levels.size() != b.Levels.size()) {
            problem = "world " + std::to_string(w) + " does not match";
            return false;
        }
        for (size_t l = 0; l < b.Levels.size(); ++l) {
            const Level& x = a.Levels[l];
            const Level& y = b.Levels[l];
            // The state is the player's progress and may differ from the table, so only its range
            // is checked, 0 to 2.
            const int state = static_cast<int>(x.State);
            if (x.ID != y.ID || x.WorldID != y.WorldID || x.Name != y.Name || x.Cutscene != y.Cutscene || state < 0 ||
                state > 2) {
                problem = "level " + std::to_string(l) + " of world " + std::to_string(w) + " does not match";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- creation

SceneManager* SceneManager::Existing() {
    // A director already due for destruction counts as absent, so that Instance() can put another
    // in its place.
    SceneManager* live = instance.Get();
    return live && !live->IsDestroyRequested() ? live : nullptr;
}

// Returns the live director, else adopts one found in the scene, else creates one. instance is set
// before Initialize runs, so a call to Instance() from within the set-up gets this director and
// does not start a second set-up.
SceneManager* SceneManager::Instance() {
    if (SceneManager* live = Existing()) return live;
    SceneManager* manager = engine::FindObjectOfType<SceneManager>();
    if (!manager) manager = engine::GameObject::Create("SceneManager")->AddComponent<SceneManager>();
    instance = manager;
    manager->Initialize();
    return manager;
}

// An earlier Instance() call may have set this object up already; then instance is this object and
// nothing is left to do. If another director is live, this one destroys itself without running
// Initialize here.
void SceneManager::Start() {
    if (!Existing()) {
        instance = this;
        Initialize();
    } else if (instance.Get() != this) {
        engine::Logger::Warning("Multiple Scene Managers in scene.");
        engine::Object::Destroy(this);
    }
}

void SceneManager::Initialize() {
    // The handle lets HandleSceneLoaded tell the arrival of the scene the director was set up in
    // from a change nobody asked for.
    if (engine::Scene* arriving = engine::Scenes::Active()) startScene = arriving->Handle();
    engine::DontDestroyOnLoad(this);
    if (!subscribed) {
        engine::Scenes::SceneLoaded().Subscribe({this, &SceneManager::HandleSceneLoaded});
        subscribed = true;
    }
    LoadLevelCollection();
    // With this setting on, every level is marked Complete over whatever table was just loaded,
    // and the result is due for saving.
    if (PersistenceManager::Configuration().GetBool(UNLOCK_LEVELS, false)) {
        UnlockAll();
        saveDirty = true;
    }
}

// The event must not keep a handler bound to a destroyed object. A surplus director that never ran
// Initialize has nothing to unsubscribe.
void SceneManager::OnDestroy() {
    if (subscribed) engine::Scenes::SceneLoaded().Unsubscribe({this, &SceneManager::HandleSceneLoaded});
    subscribed = false;
}

// Takes the table from the auto save, or generates a new one when the save does not load or fails
// MatchesLevelTable. Either way currentLevel is then found again from the active scene's name,
// which overrides the pointer that ReplaceCollection carried over.
void SceneManager::LoadLevelCollection() {
    LevelCollection saved;
    std::string problem;
    if (PersistenceManager::GameData().TryLoadAutoSave(saved)) {
        if (MatchesLevelTable(saved, problem)) {
            ReplaceCollection(std::move(saved));
            Log::Debug("Loaded saved progress");
            LookUpCurrentLevelBySceneName();
            return;
        }
        engine::Logger::Error("The saved progress cannot be used (" + problem + "); starting with a fresh table.");
    }
    // Keep whatever text sits in the slot before a fresh table is written over it.
    PersistenceManager::GameData().BackupUnreadableAutoSave();
    ReplaceCollection(GenerateLevels());
    // The fresh table is not written here; the mark makes the next Save(true) do it.
    saveDirty = true;
    LookUpCurrentLevelBySceneName();
}

LevelCollection SceneManager::GenerateLevels() {
    // The table comes with its unlock rules applied once.
    return LevelCollection::Generate();
}

// Carries currentLevel and TargetLevel over by world and level ID: a pointer to level 3 of world 1
// ends up at level 3 of world 1 in the new table. A pointer that was null, or whose level is not
// found, becomes null.
void SceneManager::ReplaceCollection(LevelCollection collection) {
    const ::Level* oldCurrent = currentLevel;
    const ::Level* oldTarget = TargetLevel;
    auto find = [&](const ::Level* old) -> ::Level* {
        return old ? collection.GetLevel(old->WorldID, old->ID) : nullptr;
    };
    // Resolve in the new collection before it replaces the old one, whose levels the pointers still name.
    ::Level* newCurrent = find(oldCurrent);
    ::Level* newTarget = find(oldTarget);
    GameLevelCollection = std::move(collection);
    // Moving a vector keeps its elements in place, so the resolved pointers stay valid.
    currentLevel = newCurrent;
    TargetLevel = newTarget;
}

// Without a match currentLevel stays null, which the other methods read as not being in a level.
void SceneManager::LookUpCurrentLevelBySceneName() {
    const std::string name = ActiveSceneName();
    currentLevel = nullptr;
    // The HARD worlds reuse the scenes, so a lookup by name finds the normal world's level.
    for (::Level* level : GetLevels()) {
        if (level->Name == name) {
            currentLevel = level;
            return;
        }
    }
}

// Sorts an arrival into three cases: the scene the game started in, a scene that came without a
// request, and one that arrives during a change and is taken as its end. In the last case
// currentLevel and CurrentSceneState were already set when the load was requested, so they are
// left alone.
void SceneManager::HandleSceneLoaded(engine::Scene* scene, engine::LoadSceneMode) {
    const bool started = scene && scene->Handle() == startScene;
    // The handle is good for one arrival; a later scene must not pass for the starting one.
    startScene = -1;
    if (started && !IsSceneChanging) {
        // The scene the game started in: a level there is the current one, as if the director had loaded it.
        LookUpCurrentLevelBySceneName();
        if (currentLevel) CurrentSceneState = SceneState::Level;
    } else if (!IsSceneChanging) {
        // The LoadScene component gets here, for example, since it loads through the engine
        // directly. The level is found by name, while CurrentSceneState keeps its value.
        engine::Logger::Warning("Level change was unexpected.");
        LookUpCurrentLevelBySceneName();
    }
    LoadOperation.reset();
    IsSceneChanging = false;
    syncLoadScene.clear();
    // Forgetting the last warning lets the same misuse be reported again in the new scene.
    lastMisuse.clear();
}

void SceneManager::Update() {
    // A scene that could not be read never arrives; without this the director would refuse every later change.
    // A load asked for at a frame's end (from a creation call of an arriving scene) lands one frame later.
    if (IsSceneChanging && !syncLoadScene.empty() && engine::Time::FrameCount() > syncLoadFrame + 1) {
        // A load requested in frame 100 may still arrive in frame 101; frame 102 is the first to
        // give it up. Asynchronous loads leave syncLoadScene empty, so this limit does not apply
        // to them.
        engine::Logger::Error("Scene '" + syncLoadScene + "' did not load; the director stays where it is.");
        IsSceneChanging = false;
        syncLoadScene.clear();
    }
}

// The flag is ignored, so either value saves; Save returns at once when nothing is marked.
void SceneManager::OnApplicationPause(bool) { Save(true); }

void SceneManager::OnApplicationQuit() { Save(true); }

// ---------------------------------------------------------------- scene changes

void SceneManager::WarnMisuse(const std::string& text) const {
    // A caller that repeats its request every frame (a fader's follow-up) would write the same line each frame.
    if (text == lastMisuse) return;
    // Only the latest text is remembered, so two different warnings that alternate are written
    // each time.
    lastMisuse = text;
    engine::Logger::Warning(text);
}

// The gate of the public load calls. The Do... methods do not repeat it, because they call one
// another within a single request that has already passed.
bool SceneManager::RefuseWhileChanging(const char* operation) const {
    if (!IsSceneChanging) return false;
    WarnMisuse(std::string(operation) + " ignored: a scene change is already under way.");
    return true;
}

void SceneManager::LoadMenu() {
    if (RefuseWhileChanging("LoadMenu")) return;
    DoLoadMenu();
}

void SceneManager::DropLevelTarget() {
    // A level (or its cutscene) still pending would win over the new target at the loading scene, and the scene
    // target would be left behind for the end of that level.
    TargetLevel = nullptr;
    // Scene and Level need no reset, since DoLoadLevel accepts both as the start of a new journey.
    if (CurrentSceneState == SceneState::LoadCutscene || CurrentSceneState == SceneState::CutScene ||
        CurrentSceneState == SceneState::LoadLevel)
        CurrentSceneState = SceneState::Scene;
}

void SceneManager::DoLoadMenu() {
    Log::Debug("Load Menu");
    currentLevel = nullptr;
    DropLevelTarget();
    // The name outlasts the change to the loading scene; DoLoadTarget uses it there once no level
    // target is pending.
    TargetScene = MAIN_MENU;
    DoLoadLoading();
}

void SceneManager::LoadCredits() {
    if (RefuseWhileChanging("LoadCredits")) return;
    DoLoadCredits();
}

void SceneManager::DoLoadCredits() {
    Log::Debug("Load Credits");
    currentLevel = nullptr;
    DropLevelTarget();
    TargetScene = CREDITS;
    DoLoadLoading();
}

void SceneManager::LoadLevel(int worldID, int levelID) {
    if (RefuseWhileChanging("LoadLevel")) return;
    // An ID pair without a level gives null, and DoLoadLevel then does nothing.
    DoLoadLevel(GetLevel(worldID, levelID), false);
}

void SceneManager::LoadLevel(::Level* level) {
    if (RefuseWhileChanging("LoadLevel")) return;
    DoLoadLevel(level, false);
}

void SceneManager::LoadLevel(::Level* level, bool isRestart) {
    if (RefuseWhileChanging("LoadLevel")) return;
    DoLoadLevel(level, isRestart);
}

// Each call takes one step of a level's journey. With a cutscene the scenes are loading, cutscene,
// loading, level, and the state goes from Scene or Level to LoadCutscene, CutScene, LoadLevel and
// Level. Without a cutscene, or on a restart, the first step goes straight to LoadLevel, so the
// loading scene appears once. The state moves on before the load is requested.
void SceneManager::DoLoadLevel(::Level* level, bool isRestart) {
    if (!level) return;
    switch (CurrentSceneState) {
        case SceneState::Scene:
        case SceneState::Level:
            // TargetLevel holds the destination across the scene changes, because DoLoadLoading
            // clears currentLevel.
            TargetLevel = level;
            CurrentSceneState =
                !isRestart && level->Cutscene.has_value() ? SceneState::LoadCutscene : SceneState::LoadLevel;
            DoLoadLoading();
            break;
        case SceneState::LoadCutscene:
            CurrentSceneState = SceneState::CutScene;
            // The state was entered above after has_value() held for the level stored in
            // TargetLevel; the dereference needs the level passed here to have a cutscene as well.
            DoLoadSceneAsync(*level->Cutscene);
            break;
        case SceneState::CutScene:
            // The cutscene is over, so the loading scene comes up a second time, now with the
            // level itself as its next step.
            CurrentSceneState = SceneState::LoadLevel;
            DoLoadLoading();
            break;
        case SceneState::LoadLevel:
            CurrentSceneState = SceneState::Level;
            // The level becomes current at the request, not at its arrival. TargetLevel is cleared
            // so that the next LoadNextLevel moves on from this level; level is a separate copy of
            // the pointer and stays usable.
            currentLevel = level;
            TargetLevel = nullptr;
            DoLoadSceneAsync(level->Name);
            break;
        default: {
            std::string name(engine::NameOf(SCENE_STATE_NAMES, CurrentSceneState));
            // A value with no name in the table is logged as its number.
            if (name.empty()) name = std::to_string(static_cast<int>(CurrentSceneState));
            engine::Logger::Error("Unexpected scenestate: " + name + " while loading level.");
            break;
        }
    }
}

void SceneManager::ReloadCurrentLevel() {
    if (RefuseWhileChanging("ReloadCurrentLevel")) return;
    Log::Debug("Reload");
    if (!currentLevel) {
        WarnMisuse("Attempting to run ReloadCurrentLevel in a scene which isn't a level.");
        return;
    }
    // The journey begins with the loading scene, whose synchronous load does not reset the world
    // states, so they are reset here.
    WorldState::ResetAllStates();
    // The restart flag skips the cutscene. The pointer is passed by value and stored in
    // TargetLevel before DoLoadLoading clears currentLevel.
    DoLoadLevel(currentLevel, true);
}

void SceneManager::LoadNextLevel() {
    if (RefuseWhileChanging("LoadNextLevel")) return;
    DoLoadNextLevel();
}

// Tries in order a pending target, the credits after a lead-in scene, the following level, the
// final cutscene and, last, the credits. On the loading scene and in a level's cutscene the
// pending target applies, so the call continues a journey already begun.
void SceneManager::DoLoadNextLevel() {
    Log::Debug("Load next level");
    if (HasTarget()) {
        DoLoadTarget();
        return;
    }
    const std::string scene = ActiveSceneName();
    // This test comes before the check of currentLevel because the final cutscene is loaded with
    // currentLevel cleared and would be refused there.
    if (scene == FINAL_CUTSCENE || scene == LEGACY_CREDITS_LEAD_IN) {
        DoLoadCredits();
        return;
    }
    if (!currentLevel) {
        WarnMisuse("Attempting to run LoadNextLevel in a scene which isn't a level, loading screen nor a cutscene.");
        return;
    }
    ::Level* current = currentLevel;
    ::Level* next = GameLevelCollection.GetNextLevel(current->ID, current->WorldID);
    const World* world = GetWorld(current->WorldID);
    const bool endsWithCredits = world && world->EndWithcredits;
    // A next level in the same world is taken as it is; one in another world is taken only if the
    // world being left does not end with credits.
    if (next && (next->WorldID == current->WorldID || !endsWithCredits)) {
        DoLoadLevel(next, false);
        return;
    }
    // Level 14 of world 1 or 3 leads to the final cutscene, and the next LoadNextLevel call there
    // leads to the credits. Other levels that get this far go to the credits directly.
    if (current->ID == 14 && (current->WorldID == 1 || current->WorldID == 3)) {
        currentLevel = nullptr;
        TargetLevel = nullptr;
        // The level leaves in FadeOut and this load (unlike the asynchronous ones) keeps the level states: the
        // film's own fader would take that for its scene's end and cut the film short after its fade.
        WorldState::ResetAllStates();
        DoLoadScene(FINAL_CUTSCENE);
        return;
    }
    DoLoadCredits();
}

void SceneManager::LoadTarget() {
    if (RefuseWhileChanging("LoadTarget")) return;
    DoLoadTarget();
}

void SceneManager::DoLoadTarget() {
    Log::Debug("Load Target");
    // A level target wins over a scene target; with neither set, nothing is loaded.
    if (TargetLevel) {
        DoLoadLevel(TargetLevel, false);
    } else if (!TargetScene.empty()) {
        CurrentSceneState = SceneState::Scene;
        currentLevel = nullptr;
        const std::string scene = std::move(TargetScene);
        // The target is used once. The explicit clear is needed because a moved-from string has an
        // unspecified value.
        TargetScene.clear();
        DoLoadSceneAsync(scene);
    }
}

void SceneManager::LoadLoading() {
    if (RefuseWhileChanging("LoadLoading")) return;
    DoLoadLoading();
}

void SceneManager::DoLoadLoading() {
    Log::Debug("Load Loading");
    currentLevel = nullptr;
    // Emptied before the loading scene comes up, so that a name found there later belongs to a
    // request made since.
    RequestedScene.clear();
    // Entering the loading scene is a save point, and the write is attempted before the scene is
    // requested.
    Save(true);
    DoLoadScene(LOAD);
}

void SceneManager::LoadScene(const std::string& scene) {
    if (RefuseWhileChanging("LoadScene")) return;
    DoLoadScene(scene);
}

void SceneManager::DoLoadScene(const std::string& scene) {
    Log::Debug("Load Scene " + scene);
    if (!engine::Scenes::Exists(scene)) {
        // Nothing would arrive to end the change, and every later request would be refused.
        engine::Logger::Error("Scene '" + scene + "' is not part of the build; the director stays where it is.");
        return;
    }
    // The flag, name and frame are set before the engine is called, so they are in place whenever
    // the arrival is handled.
    IsSceneChanging = true;
    syncLoadScene = scene;
    syncLoadFrame = engine::Time::FrameCount();
    engine::Scenes::Load(scene, engine::LoadSceneMode::Single);
}

void SceneManager::LoadSceneAsync(const std::string& scene) {
    if (RefuseWhileChanging("LoadSceneAsync")) return;
    DoLoadSceneAsync(scene);
}

void SceneManager::DoLoadSceneAsync(const std::string& scene) {
    Log::Debug("Load Scene Async " + scene);
    WorldState::ResetAllStates();
    // Recorded before the existence check, so it names the wanted scene even when no load starts.
    RequestedScene = scene;
    if (!engine::Scenes::Exists(scene)) {
        engine::Logger::Error("Scene '" + scene + "' is not part of the build; the director stays where it is.");
        LoadOperation.reset();
        return;
    }
    IsSceneChanging = true;
    LoadOperation = engine::Scenes::LoadAsync(scene, engine::LoadSceneMode::Single);
    // The scene loads in the background but cannot replace the running one until activation is
    // allowed through LoadOperation. A null operation means no load will arrive, so the change is
    // called off at once.
    if (LoadOperation) LoadOperation->SetAllowSceneActivation(false);
    else IsSceneChanging = false;
}

// The shared path of the fixed screens below: it loads at once, without the loading scene or a
// stored target. The trace text also names the operation in the refusal warning.
void SceneManager::LoadDirect(const char* trace, const char* scene) {
    if (RefuseWhileChanging(trace)) return;
    Log::Debug(trace);
    currentLevel = nullptr;
    DoLoadScene(scene);
}

void SceneManager::LoadInitScene() { LoadDirect("Load Init Scene", INIT_SCENE); }
void SceneManager::LoadSplashScreen() { LoadDirect("Load Splash Screen", SPLASH); }
void SceneManager::LoadChooseUserScreen() { LoadDirect("Load Choose User Screen", CHOOSE_USER); }
void SceneManager::LoadControllerScreen() { LoadDirect("Load Controller Splash Screen", CONTROLLER_SPLASH); }
void SceneManager::LoadAppleTVRemoteScreen() {
    LoadDirect("Load Apple TV Remote Splash Screen", APPLE_TV_REMOTE_SPLASH);
}
void SceneManager::LoadXboxOneEngagementScreen() { LoadDirect("Load Xbox One Engagement Screen", XBOX_ONE_ENGAGEMENT); }
void SceneManager::LoadTidewell() { LoadDirect("Load Tidewell", TIDEWELL); }
void SceneManager::LoadParvo() { LoadDirect("Load Parvo", PARVO); }
void SceneManager::LoadQuenbySplashScreen() { LoadDirect("Load Quenby Splash Screen", QUENBY_SPLASH); }

// ---------------------------------------------------------------- progress

bool SceneManager::MarkAsComplete() {
    if (!currentLevel) {
        // Having no current level is expected in the credits, so no warning is given there.
        if (!IsCredits())
            engine::Logger::Warning("Attempting to run MarkAsComplete in a scene which isn't a level nor a cutscene.");
        return false;
    }
    // The level is marked first, because the whole-world achievement checks below must count it
    // too.
    currentLevel->State = ::Level::LevelState::Complete;
    GameLevelCollection.Update();
    CheckCompletionAchievements();
    saveDirty = true;
    return true;
}

// Needs a current level, which MarkAsComplete has checked. Completing a level again runs the same
// tests again, so one achievement may be activated repeatedly.
void SceneManager::CheckCompletionAchievements() {
    AchievementManager* achievements = AchievementManager::Instance();
    const int worldID = currentLevel->WorldID;
    const int levelID = currentLevel->ID;
    if (worldID == 0 && levelID == 2) achievements->ActivateAchievement(AchievementType::UnderstandingTheBasics);
    if (worldID == 0 && levelID == 14) achievements->ActivateAchievement(AchievementType::DeeperIntoTheDream);
    if (worldID == 1 && levelID == 14) {
        achievements->ActivateAchievement(AchievementType::Ulorra);
        AchievementUnlocker::CheckSpeedrun();
    }
    // Any level of worlds 2 and 3 qualifies, so the flag keeps later ones from activating it again
    // until ResetStatics clears it.
    if ((worldID == 2 || worldID == 3) && !openSesameGranted) {
        openSesameGranted = true;
        achievements->ActivateAchievement(AchievementType::OpenSesame);
    }
    if (worldID == 0 && levelID == 7) AchievementUnlocker::CheckConservingYourResourcesAchievement();
    if (worldID == 1 && levelID == 7) AchievementUnlocker::CheckSmartGuyAchievement();
    const auto allComplete = [this](int id) {
        const World* world = GetWorld(id);
        if (!world) return true;
        for (const ::Level& level : world->Levels)
            if (level.State != ::Level::LevelState::Complete) return false;
        return true;
    };
    // Tested after every completed level, whatever its world; a single level that is not Complete
    // withholds the achievement.
    if (allComplete(2)) achievements->ActivateAchievement(AchievementType::HaveWeBeenHereBefore);
    if (allComplete(3)) achievements->ActivateAchievement(AchievementType::SoMuchEasierTheFirstTime);
}

// Marks a level by its IDs without updating the collection or checking achievements. It returns
// false if there is no such level.
bool SceneManager::MarkAsComplete(int worldID, int levelID) {
    ::Level* level = GetLevel(worldID, levelID);
    if (!level) return false;
    level->State = ::Level::LevelState::Complete;
    saveDirty = true;
    return true;
}

void SceneManager::UnlockAll() {
    for (World& world : GameLevelCollection.Worlds)
        for (::Level& level : world.Levels) MarkAsComplete(level.WorldID, level.ID);
    // One update after the loop covers all the levels, since marking by IDs does not do it.
    GameLevelCollection.Update();
}

// ReplaceCollection keeps currentLevel on the same level of the fresh table, so a reset inside a
// level does not lose its place. The write waits for the next save point.
void SceneManager::ResetGame() {
    ReplaceCollection(GenerateLevels());
    saveDirty = true;
}

// Progress not yet saved is replaced by what the auto save holds, or by a fresh table if that
// cannot be used. A pending level journey is dropped.
void SceneManager::ResetState() {
    LoadLevelCollection();
    TargetLevel = nullptr;
    IsSceneChanging = false;
    CurrentSceneState = SceneState::Scene;
}

// With instant false the call only marks the progress for later; with true it writes, provided
// something is marked.
void SceneManager::Save(bool instant) {
    if (!instant) {
        saveDirty = true;
        return;
    }
    if (!saveDirty) return;
    // The mark stays until a write succeeds, so a failed write is tried again at the next save point.
    if (PersistenceManager::GameData().AutoSave(GameLevelCollection)) {
        saveDirty = false;
    } else {
        engine::Logger::Warning("The progress could not be saved; it will be written at the next save point.");
    }
}

// ---------------------------------------------------------------- lookups and tests

::Level* SceneManager::GetLevel(int worldID, int levelID) { return GameLevelCollection.GetLevel(worldID, levelID); }

World* SceneManager::GetWorld(int worldID) { return GameLevelCollection.GetWorld(worldID); }

// Returns copies, so changing them does not reach the table; the overload without arguments gives
// pointers into it.
std::vector<::Level> SceneManager::GetLevels(int worldID) const {
    const World* world = GameLevelCollection.GetWorld(worldID);
    return world ? world->Levels : std::vector<::Level>();
}

int SceneManager::GetLevelCount(int worldID) const {
    const World* world = GameLevelCollection.GetWorld(worldID);
    return world ? static_cast<int>(world->Levels.size()) : 0;
}

// The pointers must not be kept across ReplaceCollection, which discards the levels they name.
std::vector<::Level*> SceneManager::GetLevels() {
    std::vector<::Level*> out;
    for (::Level& level : GameLevelCollection.GetLevels()) out.push_back(&level);
    return out;
}

std::string SceneManager::GetWorldName(int worldID) const {
    const World* world = GameLevelCollection.GetWorld(worldID);
    return world ? world->Name : std::string();
}

bool SceneManager::IsCredits() { return ActiveSceneName() == CREDITS; }

// The answer follows from the current level's world, so it is false on the loading scene, where
// currentLevel is null.
bool SceneManager::IsHard() {
    SceneManager* director = Instance();
    const ::Level* level = director->currentLevel;
    if (!level) return false;
    const World* world = director->GetWorld(level->WorldID);
    return world && world->Hard;
}

bool SceneManager::IsLevelOne() {
    const ::Level* level = Instance()->currentLevel;
    return level && level->WorldID == 0 && level->ID == 0;
}

bool SceneManager::IsLastLevel() {
    const ::Level* level = Instance()->currentLevel;
    // The comparison is by name, so a hard level that reuses this scene counts as well.
    return level && level->Name == LAST_LEVEL_NAME;
}

// Statics outlive the scene objects; once they are cleared, the next Instance() call searches for
// a director or creates one.
void SceneManager::ResetStatics() {
    openSesameGranted = false;
    instance = nullptr;
}

// Exposes a few load calls that take no arguments; no fields are registered here.
void SceneManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<SceneState>("SceneManager.SceneState", SCENE_STATE_NAMES);
    registry.Register<SceneManager, Behaviour>("SceneManager")
        .Method("LoadMenu", &SceneManager::LoadMenu)
        .Method("LoadCredits", &SceneManager::LoadCredits)
        .Method("LoadChooseUserScreen", &SceneManager::LoadChooseUserScreen)
        .Method("LoadNextLevel", &SceneManager::LoadNextLevel)
        .Method("ReloadCurrentLevel", &SceneManager::ReloadCurrentLevel);
}
