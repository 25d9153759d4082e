#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/flow/achievements/AchievementType.h"

namespace engine {
class TypeRegistry;
}

class SleepwalkerStateChangedEventArgs;
class Level;

// The achievement rules that need memory across frames or levels. One instance, on the achievement manager's
// object, sees every scene load of the run; the other subsystems reach the rules through the static entry points.
// Nothing here is saved: after a restart the counts start again, while the achievement service keeps the unlocks.
class AchievementUnlocker : public engine::Behaviour {
public:
    // Per run.
    static inline uint16_t retryAmount = 0;
    static inline float lastFastforwardTime = 0.0f;
    static constexpr unsigned neededFastforwardTimeForAchievement = 300;
    static constexpr unsigned neededSecondsForGrownAttachedAchievement = 600;
    static constexpr unsigned secondsbetweenUpdates = 5;
    static inline float fastforwardBuffer = 0.0f;
    static inline bool unlockSpeedrun = false;
    static inline float speedrunStartTime = 0.0f;
    static constexpr unsigned speedrunTimelimit = 2700;
    static inline int aDogAWhaleProgress = 0;
    static inline float timeToCheckForElitist = 0.0f;
    static constexpr float secondsBetweenElitistCheck = 5.0f;
    static inline bool elitistTriggered = false;
    // The first object picked up in world 0, level 7 (compared by identity only).
    static inline const void* conservingYourResourcesApple = nullptr;
    static inline bool unlockConservingYourResources = true;
    static inline bool smartGuyAchievement = true;
    // The local wall clock as hour and minute; tests replace it.
    static inline std::function<void(int& hour, int& minute)> localClock;

    // Per instance.
    bool isLevel = false;
    // World and level id of the level loaded before, if any.
    std::optional<std::pair<int, int>> previousLevel;
    bool grownAttachedTriggered = false;
    uint16_t fallsToDeath = 0;

    static void IncreaseRetryAmount();
    // Fast forward switched off inside a level; startTime is the real time at which it was switched on.
    static void IncreaseFastforwardAmount(float startTime);
    static void CheckSpeedrun();
    static void UpdateADogAWhaleAchievement(ADogAWhaleAchievementType type);
    static void UpdateConservingYourResourcesApple(const void* apple);
    static void CheckConservingYourResourcesAchievement();
    static void DisableSmartGuyAchievement();
    static void CheckSmartGuyAchievement();
    static void ResetAchievementProgress();
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    // The bookkeeping of a finished load, done at the next frame so that the director has taken the new scene in
    // whatever order the load notifications run.
    void TakeSceneLoad();
    void SubscribeToSleepwalker();
    void SleepwalkerStateChanged(engine::Object* sender, const SleepwalkerStateChangedEventArgs& args);
    static bool CurrentLevelIs(int worldID, int levelID);

    bool sceneLoadPending = false;
    static inline engine::Ref<AchievementUnlocker> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
