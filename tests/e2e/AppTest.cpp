#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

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
    for (auto args : std::vector<std::vector<std::string>>{{"--frames"}, {"--frames", "x"}, {"--bogus"}}) {
        auto r = e2e::RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("Usage"), std::string::npos);
    }
    EXPECT_EQ(e2e::RunGame({"--help"}).exitCode, 0);
}

}  // namespace

namespace {

TEST(App, OpensAWindowByDefaultAndSaysInOneLineWhenThereIsNoDisplay) {
    std::string data = e2e::MakeTempDir("ulorra-window");
    // The tests' offscreen display stands in for a real one.
    auto r = e2e::RunGame({"--frames", "5", "--size", "800x600", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Window open: 800x600 pixels"), std::string::npos) << r.output;

    e2e::RunOptions noDisplay;
    noDisplay.env = {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    r = e2e::RunGame({"--frames", "5", "--data-dir", data}, noDisplay);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no display could be opened"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_EQ(e2e::RunGame({"--headless", "--frames", "5", "--data-dir", data}, noDisplay).exitCode, 0);

    for (auto args : std::vector<std::vector<std::string>>{{"--size", "800"}, {"--size", "0x600"}, {"--size", "-8x6"}}) {
        EXPECT_EQ(e2e::RunGame(args).exitCode, 2) << args[1];
    }
}

TEST(App, TerminatingAWindowedRunQuitsLikeClosingTheWindow) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::string data = e2e::MakeTempDir("ulorra-signal");
        e2e::RunOptions options;
        options.signal = signal;
        options.signalAfterSeconds = 1.0;
        auto r = e2e::RunGame({"--data-dir", data}, options);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(std::filesystem::exists(data + "/prefs")) << "the quit writes the preference store";
    }
}

}  // namespace
