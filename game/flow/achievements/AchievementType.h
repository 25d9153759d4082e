#pragma once

// The game's achievements, in the order of the game service's identifier table.
enum class AchievementType : int {
    UnderstandingTheBasics = 0,
    DeeperIntoTheDream = 1,
    Ulorra = 2,
    HaveWeBeenHereBefore = 3,
    SoMuchEasierTheFirstTime = 4,
    GrownAttached = 5,
    GroundhogNight = 6,
    IfAtFirstYouDontSucceed = 7,
    TheButtonIsStuck = 8,
    JustFiveMoreMinutes = 9,
    PatienceIsAVirtue = 10,
    NoTimeToExplain = 11,
    Speedrunner = 12,
    OpenSesame = 13,
    ADogAWhale = 14,
    Checkmate = 15,
    Elitist = 16,
    NowYouAreThinkingWith = 17,
    ConservingYourResources = 18,
    SmartGuyHuh = 19,
};

// What has woken the sleepwalker so far in this run.
enum class ADogAWhaleAchievementType : int { Dog = 1, Whale = 2, Clock = 4, Hole = 8, All = 15 };
