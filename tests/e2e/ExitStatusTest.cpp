// How a run ends: each fault has its own exit status (README lists them) and says why in one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/Process.h"

namespace fs = std::filesystem;

namespace {

// A copy of the game's assets for a test to break: the scenes and settings copied (with the given scene files
// written over them), the resources shared, or copied too when the test breaks some of them.
std::string AssetsCopy(const std::string& prefix, const std::map<std::string, std::string>& scenes,
                       bool copyResources = false) {
    const fs::path source = ULORRA_SOURCE_ASSETS;
    const fs::path copy = e2e::MakeTempDir(prefix);
    fs::copy(source / "scenes", copy / "scenes");
    fs::copy_file(source / "project.yaml", copy / "project.yaml");
    if (copyResources) fs::copy(source / "resources", copy / "resources", fs::copy_options::recursive);
    else fs::create_directory_symlink(source / "resources", copy / "resources");
    for (const auto& [name, text] : scenes) std::ofstream(copy / "scenes" / (name + ".yaml"), std::ios::trunc) << text;
    return copy.string();
}

// The statuses a run ends with for faults it finds before its first frame, each with the one line that says why.
TEST(ExitStatus, EachFaultAtTheStartHasItsStatusAndOneLine) {
    const std::string data = e2e::MakeTempDir("ulorra-status");
    const std::string assets = AssetsCopy("ulorra-status-assets", {{"Empty", "# nothing here yet\n"}});
    const std::string emptyStart = AssetsCopy("ulorra-status-start", {{"Initialize", ""}});
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{"--screenshot", data + "/missing/shot.png"},
         2,
         "Error: The screenshot cannot be written to '" + data + "/missing/shot.png': No such file or directory."},
        {{"--assets", data + "/no-assets"},
         3,
         "Error: The assets folder " + data + "/no-assets cannot be used: it does not exist."},
        {{"--scene", "No Such Scene"},
         3,
         "Error: Scene 'No Such Scene' couldn't be loaded because it has not been added to the build settings or "
         "the scene file could not be found."},
        {{"--assets", assets, "--scene", "Empty"},
         3,
         "Error: Scene 'Empty' couldn't be loaded: " + assets + "/scenes/Empty.yaml: the scene makes no objects"},
        {{"--assets", emptyStart},
         3,
         "Error: Scene 'Initialize' couldn't be loaded: " + emptyStart +
             "/scenes/Initialize.yaml: the scene makes no objects"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto r = e2e::RunGame(args);
        EXPECT_EQ(r.exitCode, c.status) << r.output;
        EXPECT_EQ(e2e::ErrorLines(r.output), std::vector<std::string>{c.line}) << r.output;
    }
    EXPECT_FALSE(fs::exists(data + "/missing/shot.png"));

    // An option where a value belongs is refused, not taken for a folder's name.
    const std::string cwd = e2e::MakeTempDir("ulorra-status-cwd");
    const fs::path before = fs::current_path();
    fs::current_path(cwd);
    auto r = e2e::RunGame({"--headless", "--data-dir", "--scene", "Load"});
    fs::current_path(before);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(r.output.rfind("--data-dir needs a value, not the option --scene\nUsage", 0), 0u) << r.output;
    EXPECT_TRUE(fs::is_empty(cwd)) << "no folder named --scene";
    fs::remove_all(assets);
    fs::remove_all(emptyStart);
}

// The loading scene that cannot bring up the scene it was sent to ends the run: the game cannot go on.
TEST(ExitStatus, AScenePlayThatCannotBeLoadedEndsTheRunWithStatusThree) {
    const std::string assets = AssetsCopy("ulorra-status-menu", {{"MainMenu", "objects:\n  - name: [broken\n"}});
    const std::string data = e2e::MakeTempDir("ulorra-status-menu-data");
    auto r = e2e::RunGame({"--headless", "--frames", "6000", "--assets", assets, "--data-dir", data});
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("Error: Loading MainMenu failed."), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(data + "/prefs")) << "the run's end still wrote the progress";
    fs::remove_all(assets);
}

// The asset check loads every kind of file the game reads and fails on any error, naming each broken file.
TEST(ExitStatus, TheAssetCheckFindsEveryKindOfBrokenFile) {
    const std::string assets = AssetsCopy("ulorra-check", {{"W1 02 - filler", ""}}, true);
    const fs::path resources = fs::path(assets) / "resources";
    std::ofstream(resources / "Textures/Block.png", std::ios::trunc) << "\x89PNG\r\n";
    std::ofstream(resources / "Audio/Click1.ogg", std::ios::trunc) << "OggS not really";
    std::ofstream(resources / "Meshes/PortalPicture.mesh", std::ios::trunc) << "# nothing left\n";
    const std::string video = e2e::ReadAll((resources / "Video/CutScene03.webm").string());
    std::ofstream(resources / "Video/CutScene03.webm", std::ios::trunc | std::ios::binary)
        << video.substr(0, video.size() / 2);
    // The string table with one id twice, and a lookup whose count is not what it holds.
    std::string locale = e2e::ReadAll((resources / "Locale.csv").string());
    const size_t second = locale.find('\n') + 1;
    locale.insert(second, locale.substr(second, locale.find('\n', second) + 1 - second));
    std::ofstream(resources / "Locale.csv", std::ios::trunc | std::ios::binary) << locale;
    std::ofstream(resources / "AssetManager/AssetLookup.txt", std::ios::trunc) << "2\nguid-1\nTextures/Block\nbase\n";

    auto r = e2e::RunGame({"--check-assets", "--assets", assets});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    for (const std::string& named :
         {std::string("resources/Textures/Block.png:1: not a PNG or JPEG picture"),
          std::string("resources/Audio/Click1.ogg"), std::string("W1 02 - filler.yaml: the scene makes no objects"),
          std::string("resources/Meshes/PortalPicture.mesh:2: the mesh has no faces"),
          std::string("resources/Video/CutScene03.webm:1: the picture stream breaks off"),
          std::string("resources/Locale.csv: The string table holds id"),
          std::string("resources/AssetManager/AssetLookup.txt:1: the count says 2 assets, the lookup holds 1")}) {
        EXPECT_NE(r.output.find(named), std::string::npos) << named << "\n" << r.output;
    }
    EXPECT_NE(r.output.find("Some assets failed to load."), std::string::npos);
    EXPECT_EQ(r.output.find("All assets loaded."), std::string::npos);
    fs::remove_all(assets);
}

}  // namespace
