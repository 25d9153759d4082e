#include <gtest/gtest.h>

#include <chrono>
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
