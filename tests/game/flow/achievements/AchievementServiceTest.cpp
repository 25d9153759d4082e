/*
 * Reports go through AchievementManager to a replaceable back end, and these tests check what that
 * back end stores, logs and answers through callbacks. The local back end keeps progress in
 * PreferenceStore as whole steps and refuses reports until ConnectUser has been called, while the
 * logging one accepts whatever it is given here. Results are read from the stored steps, from the
 * fixture's log and, for the achievements screen, from the text of the recorded draw commands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiRenderer.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameFixture.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/achievements/AchievementUtility.h"
#include "game/flow/achievements/AchievementsScreen.h"
#include "game/flow/achievements/LocalAchievements.h"
#include "game/flow/achievements/LogAchievements.h"
#include "game/ui/input/ControllerHandler.h"

namespace {

using engine::LogLevel;
using engine::PreferenceStore;

class AchievementServiceTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // In a release build debug lines are written only with this setting, and several tests
        // below look for such lines in the log.
        PreferenceStore::SetInt("Debug", 1);
    }
    // For tests that need reports to be accepted. Those about the unconnected state or another
    // back end call Instance() themselves.
    AchievementManager* Connected() {
        AchievementManager* manager = AchievementManager::Instance();
        manager->ConnectUser();
        return manager;
    }
};

TEST_F(AchievementServiceTest, IncrementsBecomeWholeStepsOfTheFullCount) {
    struct Case {
        std::vector<float> amounts;
        int32_t steps;
    };
    // Amounts are percentages and 100 percent is 10000 steps, so one percent is 100 steps. 0.004
    // gives 0.4 and rounds to 0, 0.006 gives 0.6 and rounds to 1, and 3.4333332 gives 343. A total
    // above the full count, such as 60 + 60, stops at 10000, and negative or zero amounts add
    // nothing.
    const Case cases[] = {
        {{0.004f}, 0},           {{0.006f}, 1},      {{2.5f}, 250},       {{150.0f}, 10000},
        {{60.0f, 60.0f}, 10000}, {{-5.0f, 0.0f}, 0}, {{3.4333332f}, 343}, {{1.0f, 2.0f}, 300},
    };
    AchievementManager* manager = Connected();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amounts.size() << " x " << c.amounts.front());
        // The cases share one achievement whose steps are stored, so its key is deleted or the
        // previous case would be added in.
        PreferenceStore::DeleteKey("Achievement ulorra.checkmate");
        for (float amount : c.amounts) manager->IncreaseAchievementProgress(AchievementType::Checkmate, amount);
        EXPECT_EQ(c.steps, LocalAchievements::Steps(AchievementType::Checkmate));
    }
    // An amount worth no step sends and traces nothing; a refused amount says so.
    log.Clear();
    manager->IncreaseAchievementProgress(AchievementType::Checkmate, 0.004f);
    EXPECT_TRUE(log.Lines().empty());
    manager->IncreaseAchievementProgress(AchievementType::Checkmate, -5.0f);
    EXPECT_TRUE(log.Contains("[Local Achievements] Unable to increase achievement Checkmate by -5"));
}

TEST_F(AchievementServiceTest, ProgressIsClampedAndNeverGoesDown) {
    AchievementManager* manager = Connected();
    // A value below the range is treated as 0 instead of being refused, unlike a negative
    // increase.
    manager->SetAchievementProgress(AchievementType::Elitist, -5.0f);
    EXPECT_EQ(0, LocalAchievements::Steps(AchievementType::Elitist));
    EXPECT_TRUE(log.Contains("progress set to 0"));
    manager->SetAchievementProgress(AchievementType::Elitist, 40.0f);
    // Setting 10 after 40 changes nothing: 40 percent, or 4000 steps, stays. The 250 below is cut
    // to 100, which unlocks.
    manager->SetAchievementProgress(AchievementType::Elitist, 10.0f);
    EXPECT_EQ(4000, LocalAchievements::Steps(AchievementType::Elitist));
    manager->SetAchievementProgress(AchievementType::Elitist, 250.0f);
    EXPECT_TRUE(LocalAchievements::IsUnlocked(AchievementType::Elitist));
}

TEST_F(AchievementServiceTest, EveryReportIsRefusedBeforeTheUserIsConnected) {
    AchievementManager* manager = AchievementManager::Instance();
    EXPECT_FALSE(manager->IsConnected());
    std::vector<bool> answers;
    // The callback runs before the call returns, since its answer is compared right after with no
    // frame in between.
    manager->ActivateAchievement(AchievementType::Elitist, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(std::vector<bool>{false}, answers);
    manager->IncreaseAchievementProgress(AchievementType::Checkmate, 20.0f);
    manager->SetAchievementProgress(AchievementType::Checkmate, 50.0f);
    manager->ShowAchievementsUI();
    // A refused report leaves no stored progress behind.
    EXPECT_EQ(0, LocalAchievements::Steps(AchievementType::Elitist));
    EXPECT_EQ(0, LocalAchievements::Steps(AchievementType::Checkmate));
    EXPECT_FALSE(AchievementsScreen::IsShown());
    EXPECT_TRUE(log.Contains("Unable to grant achievement Elitist"));
    EXPECT_TRUE(log.Contains("Unable to increase achievement Checkmate by 20"));
    EXPECT_TRUE(log.Contains("Unable to set progress for Checkmate to 50"));

    manager->ConnectUser();
    manager->ActivateAchievement(AchievementType::Elitist, [&](bool ok) { answers.push_back(ok); });
    // Two answers, one per call, so connecting does not repeat the refused report. The extra
    // parentheses keep the preprocessor from splitting the macro argument at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<bool>{false, true}), answers);
    EXPECT_TRUE(log.Contains("[Local Achievements] Activating achievement: Elitist (ulorra.elitist)"));
    manager->ShowAchievementsUI();
    EXPECT_TRUE(AchievementsScreen::IsShown());
}

TEST_F(AchievementServiceTest, InvalidTypesAndAMissingBackEndAreRefused) {
    AchievementManager* manager = Connected();
    std::vector<bool> answers;
    // Valid types run from 0 to 19, so 20 is the first value past the end.
    const auto invalid = static_cast<AchievementType>(20);
    manager->ActivateAchievement(invalid, [&](bool ok) { answers.push_back(ok); });
    std::string identifier = "unchanged";
    EXPECT_FALSE(AchievementUtility::ToIdentifier(invalid, identifier));
    // On failure the output string is left as it was.
    EXPECT_EQ("unchanged", identifier);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "20 is not a valid achievement type"));

    // Without a back end the mode becomes None, whatever mode is passed along with the null.
    manager->SetPlatform(nullptr, AchievementPlatformMode::Logger);
    EXPECT_EQ(AchievementPlatformMode::None, manager->AchievementPlatform());
    manager->ActivateAchievement(AchievementType::Elitist, [&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(manager->IsConnected());
    // The callback is still called when there is no platform, with false, so a caller waiting for
    // an answer gets one.
    EXPECT_EQ((std::vector<bool>{false, false}), answers);
    EXPECT_TRUE(log.Contains("[AchievementManager] No Platform active!"));
}

TEST_F(AchievementServiceTest, TheLogBackEndTakesEverythingAndSaysSo) {
    AchievementManager* manager = AchievementManager::Instance();
    // ConnectUser is not called in this test; the logging back end counts as connected without it.
    manager->SetPlatform(std::make_unique<LogAchievements>(), AchievementPlatformMode::Logger);
    std::vector<bool> answers;
    manager->ActivateAchievement(AchievementType::Ulorra, [&](bool ok) { answers.push_back(ok); });
    // This back end does not reject an invalid type: it logs the number and a placeholder for the
    // identifier.
    manager->IncreaseAchievementProgress(static_cast<AchievementType>(-1), 2.5f);
    EXPECT_TRUE(manager->IsConnected());
    EXPECT_EQ(std::vector<bool>{true}, answers);
    EXPECT_TRUE(log.Contains("[Log Achievements] Initialize"));
    EXPECT_TRUE(log.Contains("[Log Achievements] Grant achievement: Ulorra (ulorra.ulorra)"));
    EXPECT_TRUE(log.Contains("[Log Achievements] Increase Achievement Progress for -1 (NO IDENTIFIER) by 2.5"));
    EXPECT_TRUE(log.Contains("Check Achievements Connection"));
}

TEST_F(AchievementServiceTest, UnlocksAndProgressSurviveARestart) {
    // The process id in the name keeps test processes that run at the same time apart, and the
    // deletion below clears what an earlier run may have left.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ulorra-achievements-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The store has to be opened on the folder before the first report, or the progress would not
    // be written there.
    ASSERT_TRUE(PreferenceStore::Open(folder.string()));
    AchievementManager* manager = Connected();
    manager->ActivateAchievement(AchievementType::OpenSesame);
    manager->IncreaseAchievementProgress(AchievementType::NowYouAreThinkingWith, 3.4333332f);

    // A new run on the same data folder.
    TearDown();
    SetUp();
    ASSERT_TRUE(PreferenceStore::Open(folder.string()));
    // Read without connecting a user: the stored values alone must give the answer.
    EXPECT_TRUE(LocalAchievements::IsUnlocked(AchievementType::OpenSesame));
    EXPECT_EQ(343, LocalAchievements::Steps(AchievementType::NowYouAreThinkingWith));
    EXPECT_FALSE(LocalAchievements::IsUnlocked(AchievementType::Elitist));
    PreferenceStore::Reset();
    std::filesystem::remove_all(folder);
}

TEST_F(AchievementServiceTest, TheScreenListsEveryAchievementUntilClosed) {
    engine::GuiSystem::Get();
    AchievementManager* manager = Connected();
    manager->ActivateAchievement(AchievementType::Checkmate);
    manager->IncreaseAchievementProgress(AchievementType::Elitist, 42.0f);
    manager->ShowAchievementsUI();
    Frames(1);
    // The cast is unchecked, so the GUI system must be running with the recording renderer. As a
    // reference, recorder shows the commands of later frames too, which the last check relies on.
    const auto& recorder = static_cast<engine::RecordingGuiRenderer&>(engine::GuiSystem::Get().Renderer());
    std::vector<std::string> texts;
    // Copies the texts of this frame, so the checks below do not depend on what later frames draw.
    for (const engine::GuiDrawCommand& command : recorder.Commands()) texts.push_back(command.text);
    const auto shown = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    for (int i = 0; i < AchievementUtility::COUNT; ++i)
        EXPECT_TRUE(shown(AchievementUtility::DisplayName(static_cast<AchievementType>(i)))) << i;
    // The unlocked achievement shows a star, and the one in progress shows its percentage.
    EXPECT_TRUE(shown("\u2605"));  // Checkmate
    EXPECT_TRUE(shown("42 %"));
    // Back is held for a single frame, in which the screen closes. One further frame is needed
    // before the command list is empty.
    ControllerHandler::Back = true;
    Frames(1);
    ControllerHandler::Back = false;
    EXPECT_FALSE(AchievementsScreen::IsShown());
    Frames(1);
    EXPECT_TRUE(recorder.Commands().empty());
}

TEST_F(AchievementServiceTest, IdentifiersAreUniqueAndMapBack) {
    // The map is keyed by identifier, so two types sharing one would leave fewer than 20 entries.
    ASSERT_EQ(20u, AchievementUtility::IDENTIFIER_TO_ACHIEVEMENT_TYPE().size());
    for (int i = 0; i < AchievementUtility::COUNT; ++i) {
        const auto type = static_cast<AchievementType>(i);
        std::string identifier;
        ASSERT_TRUE(AchievementUtility::ToIdentifier(type, identifier));
        // Lookup with at() throws for a missing key, so an identifier absent from the map fails
        // the test.
        EXPECT_EQ(type, AchievementUtility::IDENTIFIER_TO_ACHIEVEMENT_TYPE().at(identifier));
    }
}

}  // namespace
