#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/Process.h"
#include "engine/platform/Files.h"
#include "engine/rendering/textures/Texture2D.h"

namespace {

// Skips where no GL context can be made (the game says so and fails).
TEST(Screenshot, WritesTheSameFrameOnEveryRunAndExits) {
    const std::string dir = e2e::MakeTempDir("ulorra-shot");
    std::vector<uint8_t> pictures[2];
    for (int run = 0; run < 2; ++run) {
        const std::string file = dir + "/shot" + std::to_string(run) + ".png";
        auto r = e2e::RunGame({"--screenshot", file, "--frames", "20", "--data-dir", dir + "/data"});
        if (r.exitCode != 0 && r.output.find("No picture can be drawn here") != std::string::npos)
            GTEST_SKIP() << "no OpenGL context here: " << r.output;
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_TRUE(engine::ReadFileBytes(file, pictures[run]));
    }
    EXPECT_EQ(pictures[0], pictures[1]) << "the virtual clock makes runs repeatable";
    engine::Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(pictures[0]));
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);

    // A file that cannot be written fails the run with a reason.
    auto bad = e2e::RunGame({"--screenshot", dir + "/no/such/folder/shot.png", "--data-dir", dir + "/data"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find("cannot be written"), std::string::npos) << bad.output;

    // So does a full disk, which a small picture meets only when the file is closed.
    auto full = e2e::RunGame({"--size", "16x16", "--screenshot", "/dev/full", "--data-dir", dir + "/data"});
    EXPECT_NE(full.exitCode, 0);
    EXPECT_NE(full.output.find("cannot be written"), std::string::npos) << full.output;
}

}  // namespace
