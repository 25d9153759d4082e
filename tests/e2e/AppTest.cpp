#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/Process.h"

namespace {

TEST(App, RunsHeadlessForAGivenNumberOfFramesAndExitsCleanly) {
    std::string data = e2e::MakeTempDir("ulorra-app");
    auto r = e2e::RunGame({"--headless", "--frames", "120", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Error"), std::string::npos) << r.output;
}

TEST(App, ARealTimeRunKeepsToTheFrameRateAndWritesTheStoreWhenItEnds) {
    std::string data = e2e::MakeTempDir("ulorra-realtime");
    auto started = std::chrono::steady_clock::now();
    auto r = e2e::RunGame({"--frames", "30", "--data-dir", data});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_GE(seconds, 0.4) << "30 frames at 60 per second take half a second";
    EXPECT_TRUE(std::filesystem::exists(data + "/prefs")) << "the quit writes the preference store";
}

TEST(App, ABrokenSceneFileFailsWithItsFileAndLine) {
    std::string assets = e2e::MakeTempDir("ulorra-assets");
    std::filesystem::create_directories(assets + "/scenes");
    std::filesystem::copy_file(std::string(ULORRA_SOURCE_ASSETS) + "/project.yaml", assets + "/project.yaml");
    std::ofstream(assets + "/scenes/Initialize.yaml") << "objects:\n  - name: A\n    components:\n"
                                                         "      - type: NoSuchComponent\n";
    auto r = e2e::RunGame({"--headless", "--frames", "3", "--assets", assets, "--data-dir", assets});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("scenes/Initialize.yaml:4"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("NoSuchComponent"), std::string::npos) << r.output;
}

TEST(App, RejectsABadCommandLine) {
    for (auto args : std::vector<std::vector<std::string>>{
             {"--frames"},
             {"--frames", "x"},
             {"--bogus"},
             {"--data-dir", ""},
             {"--scene", ""},
             // The launcher's server: http, https or file only, and something after the scheme.
             {"--launcher-server", "ftp://host/v2"},
             {"--launcher-server", "/var/content"},
             {"--launcher-server", "https://"},
             {"--launcher-server", "http://a b/v2"}}) {
        auto r = e2e::RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("Usage"), std::string::npos);
    }
    EXPECT_EQ(e2e::RunGame({"--help"}).exitCode, 0);
    // A good address is taken for the run, without its trailing "/".
    auto taken = e2e::RunGame({"--headless", "--scene", "SplashScreen", "--frames", "3", "--data-dir",
                               e2e::MakeTempDir("ulorra-server"), "--launcher-server", "file:///nowhere/v2/"});
    EXPECT_EQ(taken.exitCode, 0) << taken.output;
    EXPECT_NE(taken.output.find("[RemoteSetting] Path: file:///nowhere/v2\n"), std::string::npos) << taken.output;
}

// A closed terminal, Ctrl+C and a kill all end the run the way closing the window does: the progress is written.
TEST(App, SignalsEndTheRunLikeClosingTheWindow) {
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        std::string data = e2e::MakeTempDir("ulorra-signal");
        e2e::RunningGame game = e2e::StartHoldingGame(data);
        // The game keeps its store in memory: what the quit writes is all that will be there.
        std::filesystem::remove(data + "/prefs");
        ASSERT_EQ(kill(game.pid, signal), 0);
        auto r = e2e::WaitGame(game);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(std::filesystem::exists(data + "/prefs")) << "the quit writes the preference store";
    }
}

// Two games on one data folder would write over each other's saves: the second is told so and does not start.
TEST(App, ASecondGameOnTheSameDataFolderIsRefused) {
    std::string data = e2e::MakeTempDir("ulorra-twice");
    e2e::RunningGame first = e2e::StartHoldingGame(data);
    auto second = e2e::RunGame({"--headless", "--frames", "30", "--data-dir", data});
    EXPECT_EQ(second.exitCode, 2) << second.output;
    EXPECT_EQ(e2e::ErrorLines(second.output), std::vector<std::string>{"Error: The data folder " + data +
                                                                       " is in use by another running game; only one "
                                                                       "game may use a data folder at "
                                                                       "a time."});
    ASSERT_EQ(kill(first.pid, SIGTERM), 0);
    auto r = e2e::WaitGame(first);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Error"), std::string::npos) << r.output;
}

// A run that could save nothing is refused before it starts, with one line that says why.
TEST(App, AnUnusableDataFolderIsRefusedAtStartUp) {
    std::string root = e2e::MakeTempDir("ulorra-unusable");
    std::ofstream(root + "/file") << "x";
    for (const auto& [folder, reason] :
         std::vector<std::pair<std::string, std::string>>{{root + "/file", "it is not a folder"},
                                                          {root + "/file/ulorra", "a part of its path is a file"},
                                                          {"/sys", "cannot create files in it"}}) {
        SCOPED_TRACE(folder);
        auto r = e2e::RunGame({"--headless", "--frames", "200", "--data-dir", folder});
        EXPECT_EQ(r.exitCode, 2) << r.output;
        auto errors = e2e::ErrorLines(r.output);
        ASSERT_EQ(errors.size(), 1u) << r.output;
        EXPECT_EQ(errors[0].rfind("Error: Cannot use the data folder " + folder + ": " + reason, 0), 0u) << r.output;
    }
    std::filesystem::remove_all(root);
}

// A script that cannot be used stops the run at once, and says why once.
TEST(App, ABadInputScriptIsRefusedWithOneLine) {
    std::string data = e2e::MakeTempDir("ulorra-script");
    std::ofstream(data + "/overflow.txt") << "2147483647 key tap a\n";
    for (const auto& [script, line] : std::vector<std::pair<std::string, std::string>>{
             {data + "/overflow.txt", "Input script line 1: the frame must be a number from 0 to 100000000"},
             {data, "Cannot read the input script " + data + ": it is a folder."}}) {
        SCOPED_TRACE(script);
        auto r = e2e::RunGame({"--headless", "--frames", "10", "--data-dir", data, "--input", script});
        EXPECT_EQ(r.exitCode, 2) << r.output;
        size_t first = r.output.find(line);
        ASSERT_NE(first, std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(line, first + 1), std::string::npos) << "printed twice: " << r.output;
    }
}

TEST(App, OpensAWindowByDefaultAndSaysInOneLineWhenThereIsNoDisplay) {
    std::string data = e2e::MakeTempDir("ulorra-window");
    // The tests' offscreen display stands in for a real one.
    auto r = e2e::RunGame({"--frames", "5", "--size", "800x600", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Window open: 800x600 pixels"), std::string::npos) << r.output;

    e2e::RunOptions noDisplay;
    // The sound library's own drivers too: on a machine without a sound card they have their say, which must not
    // come before (or instead of) the one line.
    noDisplay.env = {{"SDL_VIDEODRIVER", ""},
                     {"DISPLAY", ""},
                     {"WAYLAND_DISPLAY", ""},
                     {"ALSOFT_DRIVERS", ""},
                     {"SDL_AUDIODRIVER", ""}};
    r = e2e::RunGame({"--frames", "5", "--data-dir", data}, noDisplay);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("no display could be opened"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--data-dir", data}, noDisplay).exitCode, 0);

    for (auto args :
         std::vector<std::vector<std::string>>{{"--size", "800"}, {"--size", "0x600"}, {"--size", "-8x6"}}) {
        EXPECT_EQ(e2e::RunGame(args).exitCode, 2) << args[1];
    }
    // Without a window no GPU says how large a picture can be: the screen stays within the documented cap.
    r = e2e::RunGame({"--headless", "--frames", "2", "--size", "16384x600", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Warning: A run without a window lays the screen out at most 8192 pixels a side: "
                            "16384x600 becomes 8192x600."),
              std::string::npos)
        << r.output;
}

}  // namespace
