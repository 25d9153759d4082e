/*
 * Decides when the achievements that depend on counts, times or level order are earned, and
 * reports them through AchievementManager. Other code pushes events into the static methods, while
 * the live component watches scene loads, sleepwalker state changes and the clock. A scene load
 * only sets a flag; the next Update does the bookkeeping, comparing the new level with the
 * previous one and clearing the counters that belong to a single load. Most running values are
 * static and outlast the component, so ResetStatics must put them back for a new runtime.
 */
#include "game/flow/achievements/AchievementUnlocker.h"

#include <ctime>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/common/Log.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/achievements/AchievementUtility.h"
#include "game/flow/director/Level.h"
#include "game/flow/director/SceneManager.h"

namespace {

// Goes through Instance, so a grant creates the manager if there is none yet.
void Grant(AchievementType type, IAchievementPlatform::Callback callback = {}) {
    AchievementManager::Instance()->ActivateAchievement(type, std::move(callback));
}

void LocalTime(int& hour, int& minute) {
    if (AchievementUnlocker::localClock) {
        AchievementUnlocker::localClock(hour, minute);
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    hour = local.tm_hour;
    minute = local.tm_min;
}

}  // namespace

void AchievementUnlocker::ResetStatics() {
    retryAmount = 0;
    lastFastforwardTime = 0.0f;
    fastforwardBuffer = 0.0f;
    unlockSpeedrun = false;
    speedrunStartTime = 0.0f;
    aDogAWhaleProgress = 0;
    timeToCheckForElitist = 0.0f;
    elitistTriggered = false;
    conservingYourResourcesApple = nullptr;
    unlockConservingYourResources = true;
    smartGuyAchievement = true;
    // With no replacement clock, LocalTime reads the system clock again.
    localClock = nullptr;
    instance = nullptr;
}

// Answers false when there is no director or no current level, so the checks built on it grant
// nothing outside levels.
bool AchievementUnlocker::CurrentLevelIs(int worldID, int levelID) {
    const SceneManager* director = SceneManager::Existing();
    const ::Level* level = director ? director->CurrentLevel() : nullptr;
    return level && level->IsLevel(worldID, levelID);
}

void AchievementUnlocker::IncreaseRetryAmount() {
    ++retryAmount;
    // Tested for equality so that the fifth retry grants and later ones do not. TakeSceneLoad
    // zeroes the count when a different level loads, so the five must fall on one level.
    if (retryAmount == 5) Grant(AchievementType::IfAtFirstYouDontSucceed);
}

void AchievementUnlocker::IncreaseFastforwardAmount(float startTime) {
    // The stretch as a percentage of the 300 seconds needed: 6 seconds of real time give 2
    // percent.
    const float percent = (engine::Time::RealtimeSinceStartup() - startTime) /
                          static_cast<float>(neededFastforwardTimeForAchievement) * 100.0f;
    // Only stretches that start well after the last reported one are reported; the rest wait in the buffer.
    if (startTime - lastFastforwardTime > static_cast<float>(secondsbetweenUpdates)) {
        AchievementManager::Instance()->IncreaseAchievementProgress(AchievementType::TheButtonIsStuck,
                                                                    percent + fastforwardBuffer);
        fastforwardBuffer = 0.0f;
        lastFastforwardTime = startTime;
    } else {
        fastforwardBuffer += percent;
    }
}

void AchievementUnlocker::CheckSpeedrun() {
    const float runtime = engine::Time::RealtimeSinceStartup() - speedrunStartTime;
    // The limit of 2700 seconds is exclusive: a run of exactly that length earns nothing.
    if (!unlockSpeedrun || runtime >= static_cast<float>(speedrunTimelimit)) return;
    Log::Debug("Unlocked achievement with runtime of " + AchievementUtility::Number(runtime));
    Grant(AchievementType::Speedrunner);
}

void AchievementUnlocker::UpdateADogAWhaleAchievement(ADogAWhaleAchievementType type) {
    const int all = static_cast<int>(ADogAWhaleAchievementType::All);
    if (aDogAWhaleProgress == all) return;
    // Each cause is its own bit, so repeats change nothing and order is free: Dog, Clock, Dog,
    // Hole gives 1, 5, 5, 13, and Whale then completes 15. The early return above keeps the
    // finished set from granting again until it is reset.
    aDogAWhaleProgress |= static_cast<int>(type);
    if (aDogAWhaleProgress == all) Grant(AchievementType::ADogAWhale);
}

void AchievementUnlocker::UpdateConservingYourResourcesApple(const void* apple) {
    // Using the same object again is allowed; a second, different one spoils the achievement until
    // the next scene load.
    if (!conservingYourResourcesApple) conservingYourResourcesApple = apple;
    else if (conservingYourResourcesApple != apple) unlockConservingYourResources = false;
}

void AchievementUnlocker::CheckConservingYourResourcesAchievement() {
    if (CurrentLevelIs(0, 7) && unlockConservingYourResources) Grant(AchievementType::ConservingYourResources);
}

void AchievementUnlocker::DisableSmartGuyAchievement() { smartGuyAchievement = false; }

void AchievementUnlocker::CheckSmartGuyAchievement() {
    if (CurrentLevelIs(1, 7) && smartGuyAchievement) Grant(AchievementType::SmartGuyHuh);
}

void AchievementUnlocker::ResetAchievementProgress() {
    // The one value here that belongs to the instance, so it is cleared only if a component is
    // alive.
    if (AchievementUnlocker* live = instance.Get()) live->grownAttachedTriggered = false;
    unlockSpeedrun = false;
    aDogAWhaleProgress = 0;
    elitistTriggered = false;
    fastforwardBuffer = 0.0f;
}

void AchievementUnlocker::Awake() {
    // A duplicate leaves before subscribing; otherwise each scene load would be handled twice.
    if (instance && instance.Get() != this && !instance->IsDestroyRequested()) {
        engine::Logger::Warning("Multiple Achievement Unlockers in scene.");
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
    engine::Scenes::SceneLoaded().Subscribe({this, &AchievementUnlocker::HandleSceneLoaded});
}

void AchievementUnlocker::Start() {
    // Covers the scene already running when the component is made, without waiting for another
    // load. The test keeps out a duplicate that Awake rejected.
    if (instance.Get() == this) SubscribeToSleepwalker();
}

void AchievementUnlocker::OnDestroy() {
    // A rejected duplicate must not clear the reference to the live component.
    if (instance.Get() != this) return;
    engine::Scenes::SceneLoaded().Unsubscribe({this, &AchievementUnlocker::HandleSceneLoaded});
    SleepwalkerState::StateChanged.Unsubscribe({this, &AchievementUnlocker::SleepwalkerStateChanged});
    instance = nullptr;
}

void AchievementUnlocker::HandleSceneLoaded(engine::Scene*, engine::LoadSceneMode) {
    // The sleepwalker's state clears its event when it is made, so the subscription is renewed at once.
    SubscribeToSleepwalker();
    sceneLoadPending = true;
}

void AchievementUnlocker::SubscribeToSleepwalker() {
    // Removing first keeps a single subscription however often this runs; with two, one fall would
    // count as two.
    SleepwalkerState::StateChanged.Unsubscribe({this, &AchievementUnlocker::SleepwalkerStateChanged});
    SleepwalkerState::StateChanged.Subscribe({this, &AchievementUnlocker::SleepwalkerStateChanged});
}

void AchievementUnlocker::TakeSceneLoad() {
    // Loads that finish between two updates are handled as one, using the level that is current
    // now.
    sceneLoadPending = false;
    const SceneManager* director = SceneManager::Existing();
    const ::Level* current = director ? director->CurrentLevel() : nullptr;
    isLevel = current != nullptr;
    if (current) {
        if (current->IsLevel(0, 0)) {
            Log::Debug("Speedrun enabled");
            unlockSpeedrun = true;
            speedrunStartTime = engine::Time::RealtimeSinceStartup();
        }
        // The first level seen counts as its own predecessor, so it passes as unchanged. Scenes
        // without a level skip this block and leave previousLevel alone, so a visit to one between
        // two levels does not break the sequence.
        if (!previousLevel) previousLevel = std::make_pair(current->WorldID, current->ID);
        const auto [previousWorld, previousID] = *previousLevel;
        const bool same = current->IsLevel(previousWorld, previousID);
        if (!same) retryAmount = 0;
        // Normally the successor is the next ID in the same world, so (0, 3) leads to (0, 4). ID
        // 14 ends a world: (0, 14) leads to (1, 0), and (1, 14) has no successor.
        const bool next = previousID == 14 ? previousWorld == 0 && current->IsLevel(1, 0)
                                           : current->IsLevel(previousWorld, previousID + 1);
        if (!next && !same) {
            Log::Debug("Speedrun disabled");
            unlockSpeedrun = false;
        }
        previousLevel = std::make_pair(current->WorldID, current->ID);
    }
    // These are judged per load, so they start afresh even when the same level is loaded again.
    unlockConservingYourResources = true;
    smartGuyAchievement = true;
    conservingYourResourcesApple = nullptr;
    fallsToDeath = 0;
}

void AchievementUnlocker::Update() {
    // Comes first so that the rules below see the new scene's isLevel.
    if (sceneLoadPending) TakeSceneLoad();
    const float sceneTime = engine::Time::TimeSinceLevelLoad();
    // Scene time restarts with each load, so the 600 seconds must pass within one stay in a level.
    if (isLevel && !grownAttachedTriggered &&
        sceneTime > static_cast<float>(neededSecondsForGrownAttachedAchievement)) {
        grownAttachedTriggered = true;
        Grant(AchievementType::GrownAttached);
    }
    // The check time carries over scene loads, so a new scene waits until its own time passes the old mark.
    if (!elitistTriggered && sceneTime > timeToCheckForElitist) {
        int hour = 0;
        int minute = 0;
        LocalTime(hour, minute);
        if (hour == 13 && minute == 37) {
            Grant(AchievementType::Elitist, [](bool success) {
                // Only a confirmed grant stops the checks. After a failure the clock is tried
                // again about every five seconds while 13:37 lasts. The flag is static, so the
                // callback needs no live component.
                if (success) elitistTriggered = true;
                Log::Debug("Received achievement callback for achievement '" +
                           AchievementUtility::Name(AchievementType::Elitist) +
                           "'. Success = " + (success ? "True" : "False"));
            });
        }
        timeToCheckForElitist = sceneTime + secondsBetweenElitistCheck;
    }
}

void AchievementUnlocker::SleepwalkerStateChanged(engine::Object*, const SleepwalkerStateChangedEventArgs& args) {
    if (args.CurrentState != SleepwalkerState::State::FallingToDeath) return;
    const uint16_t before = fallsToDeath++;
    // The value before the increment is compared, so 9 means the tenth fall since the last scene
    // load.
    if (before == 9) Grant(AchievementType::GroundhogNight);
}

void AchievementUnlocker::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AchievementUnlocker, Behaviour>("AchievementUnlocker");
}
