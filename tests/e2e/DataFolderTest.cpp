// What a run does when its data folder or its output is in trouble: it refuses to start rather than lose saves,
// says why in one line, and never loses what was saved before.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/Process.h"

namespace fs = std::filesystem;

namespace {

constexpr int NOBODY = 65534;

// The store a short run leaves in a fresh folder: the progress and settings it saved when it ended.
std::string SavedByAShortRun(const std::string& data) {
    auto r = e2e::RunGame({"--headless", "--frames", "300", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return e2e::ReadAll(data + "/prefs");
}

std::vector<std::string> FolderNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// `ulorra | head`: once head has gone, every log line hits a closed pipe. The run goes on and saves at its end.
TEST(DataFolder, AClosedOutputPipeNeitherEndsTheRunNorLosesItsSave) {
    const std::string data = e2e::DataDirWithDebugTrace("ulorra-pipe");  // the trace writes lines at once
    const std::string before = e2e::ReadAll(data + "/prefs");
    e2e::RunOptions closed;
    closed.closedOutput = true;
    auto r = e2e::RunGame({"--headless", "--frames", "300", "--data-dir", data}, closed);
    EXPECT_EQ(r.exitCode, 0) << "-1: the run was killed by SIGPIPE";
    EXPECT_NE(e2e::ReadAll(data + "/prefs"), before) << "the run's end wrote its progress";
}

// A preference file the store cannot read may hold the player's progress: every save would be refused, so the game
// does not start on it. One line says why, and the file stays as it is.
TEST(DataFolder, AStoreFileThatCannotBeReadRefusesTheStartAndStaysAsItIs) {
    const std::string root = e2e::MakeTempDir("ulorra-unreadable");
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    struct Case {
        std::string what;
        std::function<void(const std::string& file)> make;
        std::string reason;
        int uid = -1;
    };
    std::vector<Case> cases = {
        {"a folder", [](const std::string& file) { fs::create_directories(file + "/inside"); }, "it is a folder"},
        {"a FIFO", [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a device", [](const std::string& file) { fs::create_symlink("/dev/zero", file); },
         "it is not a regular file"},
        // Reading a process's memory at address 0 fails as a disk's bad sector does.
        {"an I/O error", [](const std::string& file) { fs::create_symlink("/proc/self/mem", file); },
         "Input/output error"},
    };
    // Permissions do not stop root: as root the game runs as another user, on a folder of its own that holds
    // root's file (where that user may run the game at all: a checkout under root's own home is closed to it).
    Case noPermission{"no permission",
                      [](const std::string& file) {
                          std::ofstream(file) << "ulorra-prefs 1\ni 5:Audio 1\nend 1\n";
                          fs::permissions(
                              file, geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
                      },
                      "Permission denied", geteuid() == 0 ? NOBODY : -1};
    if (noPermission.uid < 0 || e2e::CanRunAs(noPermission.uid)) cases.push_back(noPermission);
    else std::printf("The game cannot be run as user %d here: the case of no permission is left out.\n", NOBODY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = root + "/" + c.what;
        fs::create_directories(data);
        if (c.uid >= 0) {
            ASSERT_EQ(chown(data.c_str(), c.uid, c.uid), 0);
        }
        const std::string file = data + "/prefs";
        c.make(file);
        const auto type = fs::symlink_status(file).type();
        const std::string content = type == fs::file_type::regular ? e2e::ReadAll(file) : "";

        e2e::RunOptions as;
        as.uid = c.uid;
        auto r = e2e::RunGame({"--headless", "--frames", "60", "--data-dir", data}, as);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_EQ(e2e::ErrorLines(r.output),
                  std::vector<std::string>{"Error: Cannot read the preference file " + file + ": " + c.reason +
                                           "; it is kept as it is and preferences will not be saved over it."})
            << r.output;
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        if (type == fs::file_type::regular) {
            EXPECT_EQ(e2e::ReadAll(file), content);
        }
        EXPECT_EQ(FolderNames(data), (std::vector<std::string>{"prefs", "prefs.lock"}));
    }
    fs::remove_all(root);
}

// Mounts a small memory file system for as long as it lives; Mounted() is false where this process may not mount.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& dir)
        : dir_(dir), mounted_(geteuid() == 0 && mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16m") == 0) {}
    ~SmallDisk() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    // Writes a file until the disk has no room left.
    void Fill(const std::string& file) const {
        std::ofstream out(file, std::ios::binary);
        const std::string block(64 * 1024, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

private:
    std::string dir_;
    bool mounted_;
};

// A save that finds the disk full fails before it replaces anything: the run says its progress is not saved and
// ends with status 4, and the file keeps the last progress that was written, which the next run reads.
TEST(DataFolder, AFullDiskKeepsTheLastSaveAndTheRunSaysItsProgressIsNotSaved) {
    const std::string root = e2e::MakeTempDir("ulorra-full");
    {
        SmallDisk disk(root);
        const std::string data = root + "/data";
        const std::string saved = SavedByAShortRun(data);
        ASSERT_FALSE(saved.empty());
        e2e::RunOptions full;
        std::string reason = "No space left on device";
        if (disk.Mounted()) {
            disk.Fill(root + "/filler");
        } else {
            // Where no file system can be mounted, a limit on file sizes fails the write the same way.
            full.fileSizeLimit = static_cast<long long>(saved.size() / 2);
            reason = "File too large";
        }
        auto r = e2e::RunGame({"--headless", "--frames", "300", "--data-dir", data}, full);
        EXPECT_EQ(r.exitCode, 4) << r.output;
        const auto errors = e2e::ErrorLines(r.output);
        ASSERT_FALSE(errors.empty()) << r.output;
        EXPECT_NE(r.output.find("Could not save preferences to " + data + "/prefs (write): " + reason),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(errors.back().rfind("Error: The progress of this run is not saved: the last", 0), 0u) << r.output;
        EXPECT_EQ(e2e::ReadAll(data + "/prefs"), saved);
        EXPECT_EQ(FolderNames(data), (std::vector<std::string>{"prefs", "prefs.lock"})) << "no half-written file";

        fs::remove(root + "/filler");
        auto next = e2e::RunGame({"--headless", "--frames", "10", "--data-dir", data});
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(next.output.find("Error"), std::string::npos) << next.output;
    }
    fs::remove_all(root);
}

// A game killed outright leaves its lock file behind, held by no one: the next game starts on the folder and reads
// the progress saved before.
TEST(DataFolder, AKilledGamesLockFileIsNoObstacle) {
    const std::string data = e2e::DataDirWithDebugTrace("ulorra-stale");
    SavedByAShortRun(data);
    e2e::RunningGame killed = e2e::StartHoldingGame(data);
    ASSERT_EQ(kill(killed.pid, SIGKILL), 0);
    EXPECT_EQ(e2e::WaitGame(killed).exitCode, -1);
    ASSERT_TRUE(fs::exists(data + "/prefs.lock"));

    auto r = e2e::RunGame({"--headless", "--frames", "10", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Error"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Loaded saved progress"), std::string::npos) << r.output;
}

}  // namespace
