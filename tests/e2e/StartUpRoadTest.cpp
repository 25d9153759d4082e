/*
 * Checks the way from the splash screen to the main menu by running the headless game for a fixed
 * number of frames and reading its trace lines. Each test makes its own data folder with the trace
 * switched on, since without those lines there is nothing to compare.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/Process.h"

namespace {

// Each line in order in the output (other lines may come between); names the first one missing.
std::string MissingInOrder(const std::string& output, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        // The search resumes behind the last match, which enforces the order. In "Load Menu\nLoad
        // Loading\n", "Load Menu" moves at to 9 and "Load Loading" is found at 10; asked for the
        // other way round, "Load Menu" is returned as missing.
        size_t found = output.find(line, at);
        if (found == std::string::npos) return line;
        at = found + line.size();
    }
    return "";
}

const std::vector<std::string> ROAD_TO_MENU = {
    "Load Splash Screen", "Load Scene SplashScreen", "Load Menu",   "Load Loading",
    "Load Scene Load",    "Load next level",         "Load Target", "Load Scene Async MainMenu",
};

void ExpectCleanRun(const e2e::ProcessResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Error"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Level change was unexpected."), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ignored: a scene change is already under way"), std::string::npos) << r.output;
}

TEST(StartUpRoad, TheSplashEndsWithItsClipAndTheLoadingSceneOpensTheMainMenu) {
    const std::string data = e2e::DataDirWithDebugTrace("ulorra-road");
    // The clip lasts 2 s (120 frames): before its end the splash is still showing.
    auto early = e2e::RunGame({"--headless", "--frames", "100", "--data-dir", data});
    ExpectCleanRun(early);
    EXPECT_NE(early.output.find("Load Scene SplashScreen"), std::string::npos) << early.output;
    EXPECT_EQ(early.output.find("Load Menu"), std::string::npos) << early.output;

    // Long enough for the watchdog to have spoken had the menu not arrived 20 s after activation was allowed.
    auto full = e2e::RunGame({"--headless", "--frames", "1600", "--data-dir", data});
    ExpectCleanRun(full);
    EXPECT_EQ(MissingInOrder(full.output, ROAD_TO_MENU), "") << full.output;
    EXPECT_EQ(full.output.find("failed"), std::string::npos) << full.output;
}

TEST(StartUpRoad, EscapeSkipsTheSplash) {
    const std::string data = e2e::DataDirWithDebugTrace("ulorra-skip");
    const std::string input = data + "/skip.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(input) << "# Escape while the splash clip plays\n20 key tap escape\n";
    // 100 frames are fewer than the clip's 120, so the menu can be reached only if the key ends
    // the splash.
    auto r = e2e::RunGame({"--headless", "--frames", "100", "--data-dir", data, "--input", input});
    ExpectCleanRun(r);
    EXPECT_EQ(MissingInOrder(r.output, ROAD_TO_MENU), "") << r.output;
}

TEST(StartUpRoad, TheProgressIsSavedAndTheNextStartReadsIt) {
    const std::string data = e2e::DataDirWithDebugTrace("ulorra-save");
    auto first = e2e::RunGame({"--headless", "--frames", "300", "--data-dir", data});
    ExpectCleanRun(first);
    EXPECT_EQ(first.output.find("Loaded saved progress"), std::string::npos) << first.output;
    // The same folder again: the first run had to leave the progress there, and 10 frames are
    // enough because both expected lines come at the start.
    auto second = e2e::RunGame({"--headless", "--frames", "10", "--data-dir", data});
    ExpectCleanRun(second);
    EXPECT_EQ(MissingInOrder(second.output, {"Loaded saved progress", "Load Splash Screen"}), "") << second.output;
}

}  // namespace
