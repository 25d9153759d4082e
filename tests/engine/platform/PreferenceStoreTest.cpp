#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Logger.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

void WriteAll(const fs::path& path, const std::string& data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << data;
}

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/prefs-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        PreferenceStore::Reset();
    }
    void TearDown() override {
        PreferenceStore::Reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Forgets everything in memory and loads the folder again, as a new process would.
    bool Reopen() {
        PreferenceStore::Reset();
        return PreferenceStore::Open(dir_.string());
    }

    fs::path File() const { return dir_ / "prefs"; }

    fs::path root_;
    fs::path dir_ = "";
};

TEST_F(PreferenceStoreTest, OddKeysAndValuesSurviveANewProcess) {
    dir_ = root_ / "nested" / "ulorra";  // created on first use
    ASSERT_TRUE(PreferenceStore::Open(dir_.string()));

    std::string allBytes;
    for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
    std::string big(1400000, 'A');
    for (std::size_t i = 0; i < big.size(); i += 77) big[i] = "+/=\n"[i % 4];
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"Autosave (default_user)", big},
        {"PlayerPrefsHeaders", ""},
        {"", "empty key"},
        {"line\nbreak: 3:x", "end 1\n"},
        {std::string("nul\0key", 7), allBytes},
        {"unicode \xc3\x9f\xe6\x97\xa5", "\xd0\x96 value with spaces  "},
    };
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"Audio", 1}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"minus one", -1}, {"zero", 0}};
    for (const auto& [key, value] : strings) PreferenceStore::SetString(key, value);
    for (const auto& [key, value] : ints) PreferenceStore::SetInt(key, value);
    ASSERT_TRUE(PreferenceStore::Save());

    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PreferenceStore::Directory(), dir_.string());
    for (const auto& [key, value] : strings) {
        std::string out;
        ASSERT_TRUE(PreferenceStore::TryGetString(key, out)) << key;
        EXPECT_TRUE(out == value) << key;
    }
    for (const auto& [key, value] : ints) {
        int32_t out = 12345;
        ASSERT_TRUE(PreferenceStore::TryGetInt(key, out)) << key;
        EXPECT_EQ(out, value) << key;
    }
    EXPECT_FALSE(fs::exists(dir_ / "prefs.tmp"));

    // Deletions are saved too.
    EXPECT_TRUE(PreferenceStore::DeleteKey("Audio"));
    EXPECT_FALSE(PreferenceStore::DeleteKey("Audio"));
    ASSERT_TRUE(PreferenceStore::Save());
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(PreferenceStore::HasKey("Audio"));
    EXPECT_TRUE(PreferenceStore::HasKey("max"));
    PreferenceStore::DeleteAll();
    ASSERT_TRUE(PreferenceStore::Save());
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(PreferenceStore::HasKey("max"));
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneKind) {
    PreferenceStore::SetInt("Language", 3);
    std::string text = "unchanged";
    EXPECT_TRUE(PreferenceStore::HasKey("Language"));
    EXPECT_FALSE(PreferenceStore::TryGetString("Language", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(PreferenceStore::GetString("Language", "default"), "default");
    EXPECT_EQ(PreferenceStore::GetInt("Language", 9), 3);

    PreferenceStore::SetString("Language", "de");
    int32_t number = 77;
    EXPECT_FALSE(PreferenceStore::TryGetInt("Language", number));
    EXPECT_EQ(number, 77);
    EXPECT_EQ(PreferenceStore::GetInt("Language", 5), 5);
    EXPECT_EQ(PreferenceStore::GetString("Language"), "de");
    EXPECT_EQ(PreferenceStore::GetInt("missing"), 0);
}

TEST_F(PreferenceStoreTest, MemoryOnlyStoreSavesNothing) {
    PreferenceStore::SetInt("a", 1);
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(PreferenceStore::Directory(), "");
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    dir_ = root_;
    struct Case {
        const char* what;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"foreign", "<xml>not ours</xml>\n"},
        {"newer format", "ulorra-prefs 2\nend 0\n"},
        {"wrong count", "ulorra-prefs 1\ni 1:a 5\nend 2\n"},
        {"duplicate key", "ulorra-prefs 1\ni 1:a 5\ni 1:a 6\nend 2\n"},
        {"int overflow", "ulorra-prefs 1\ni 1:a 2147483648\nend 1\n"},
        {"length past the end", "ulorra-prefs 1\ns 1:a 999:abc\nend 1\n"},
        {"junk after trailer", "ulorra-prefs 1\nend 0\nmore"},
        {"unknown entry", "ulorra-prefs 1\nf 1:a 1.5\nend 1\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(File(), c.content);
        LogCapture log;
        PreferenceStore::SetInt("stale", 1);
        EXPECT_FALSE(Reopen());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
        EXPECT_FALSE(PreferenceStore::HasKey("stale"));
        fs::path aside = root_ / ("prefs.damaged-" + std::to_string(++n));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadAll(aside), c.content);
        EXPECT_FALSE(fs::exists(File()));
    }

    // The next save starts a fresh file and leaves the kept copies alone.
    PreferenceStore::SetInt("fresh", 2);
    ASSERT_TRUE(PreferenceStore::Save());
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PreferenceStore::GetInt("fresh"), 2);
    EXPECT_EQ(ReadAll(root_ / "prefs.damaged-1"), "");
}

TEST_F(PreferenceStoreTest, EveryTruncationIsDetected) {
    dir_ = root_ / "source";
    ASSERT_TRUE(PreferenceStore::Open(dir_.string()));
    PreferenceStore::SetInt("VSync", 12);
    PreferenceStore::SetString("Autosave (default_user)", "QUJD\nREVG");
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string whole = ReadAll(File());

    dir_ = root_ / "cut";
    fs::create_directories(dir_);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteAll(File(), whole.substr(0, length));
        LogCapture log;
        EXPECT_FALSE(Reopen());
        EXPECT_TRUE(fs::exists(dir_ / "prefs.damaged-1"));
        EXPECT_FALSE(PreferenceStore::HasKey("VSync"));
    }
}

TEST_F(PreferenceStoreTest, TempFileLeftByACrashIsIgnored) {
    dir_ = root_;
    ASSERT_TRUE(PreferenceStore::Open(dir_.string()));
    PreferenceStore::SetInt("Audio", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    WriteAll(root_ / "prefs.tmp", "ulorra-prefs 1\ni 5:Audio 0\n");  // a save cut off mid-way

    LogCapture log;
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PreferenceStore::GetInt("Audio"), 1);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_FALSE(fs::exists(root_ / "prefs.tmp"));

    // A crash before the very first rename leaves only the temporary file: the store starts empty.
    fs::path other = root_ / "first-run";
    fs::create_directories(other);
    WriteAll(other / "prefs.tmp", "ulorra-prefs 1\ni 5:Audio 0\nend 1\n");
    PreferenceStore::Reset();
    ASSERT_TRUE(PreferenceStore::Open(other.string()));
    EXPECT_FALSE(PreferenceStore::HasKey("Audio"));
}

// Only a file that was read and does not parse is damaged. One that cannot be read may hold the player's data:
// it stays where it is, untouched, and no save replaces it.
TEST_F(PreferenceStoreTest, UnreadableFileStaysWhereItIsAndIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    std::vector<Case> cases = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        // Reading a process's memory at address 0 fails with an I/O error.
        {"an I/O error", [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); }},
    };
    if (::geteuid() != 0) {  // permissions do not stop root
        cases.push_back({"no permission", [](const fs::path& file) {
                             WriteAll(file, "ulorra-prefs 1\ni 5:Audio 1\nend 1\n");
                             fs::permissions(file, fs::perms::none);
                         }});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir_ = root_ / c.what;
        fs::create_directories(dir_);
        c.make(File());
        const auto before = fs::symlink_status(File()).type();
        LogCapture log;
        EXPECT_FALSE(Reopen());
        EXPECT_TRUE(PreferenceStore::HoldsFolder());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read the preference file " + File().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as it is"));
        EXPECT_FALSE(log.Contains("damaged"));

        EXPECT_FALSE(PreferenceStore::CanSave()) << "the game does not start on it";
        PreferenceStore::SetInt("Audio", 0);
        EXPECT_FALSE(PreferenceStore::Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not written over"));
        EXPECT_EQ(fs::symlink_status(File()).type(), before);
        EXPECT_FALSE(fs::exists(dir_ / "prefs.damaged-1"));
    }
    EXPECT_TRUE(fs::is_directory(root_ / "a folder" / "prefs" / "inside"));
    EXPECT_EQ(fs::read_symlink(root_ / "an I/O error" / "prefs"), "/proc/self/mem");
}

// A save never opens a file that is already there: a link planted under a temporary file's name receives
// nothing, and the link itself goes with the next start.
TEST_F(PreferenceStoreTest, SavesWriteANewTemporaryFileAndFollowNoLink) {
    dir_ = root_ / "data";
    ASSERT_TRUE(PreferenceStore::Open(dir_.string()));
    const fs::path victim = root_ / "victim";
    WriteAll(victim, "someone else's file");
    fs::create_symlink(victim, dir_ / "prefs.tmp");
    fs::create_symlink(root_ / "absent", dir_ / "prefs.tmp-000000");

    PreferenceStore::SetString("Autosave (default_user)", "progress");
    ASSERT_TRUE(PreferenceStore::Save());
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(ReadAll(victim), "someone else's file");
    EXPECT_FALSE(fs::exists(root_ / "absent"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PreferenceStore::GetString("Autosave (default_user)"), "progress");

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs", "prefs.lock"})) << "no temporary file or planted link stays";
    EXPECT_EQ(ReadAll(victim), "someone else's file");
}

// Two games on one folder would write over each other's saves: the second is refused and writes nothing.
TEST_F(PreferenceStoreTest, AFolderHeldByAnotherGameIsRefused) {
    dir_ = root_ / "shared";
    ASSERT_TRUE(PreferenceStore::Open(dir_.string()));
    PreferenceStore::SetInt("Audio", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string stored = ReadAll(File());
    PreferenceStore::Reset();

    // The other game: its own open of the lock file, held.
    int other = ::open((dir_ / "prefs.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    {
        LogCapture log;
        EXPECT_FALSE(PreferenceStore::Open(dir_.string()));
        EXPECT_FALSE(PreferenceStore::HoldsFolder());
        EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"The data folder " + dir_.string() +
                                                                        " is in use by another running game; only one "
                                                                        "game may use a data "
                                                                        "folder at a time."}));
        EXPECT_FALSE(PreferenceStore::HasKey("Audio")) << "the other game's file is not read either";
        PreferenceStore::SetInt("Audio", 0);
        EXPECT_FALSE(PreferenceStore::Save());
        EXPECT_EQ(ReadAll(File()), stored);
    }
    ::close(other);

    // Once the other game has gone, the folder is free again.
    ASSERT_TRUE(PreferenceStore::Open(dir_.string()));
    EXPECT_TRUE(PreferenceStore::HoldsFolder());
    EXPECT_EQ(PreferenceStore::GetInt("Audio"), 1);
}

// A folder the store cannot write into is refused when it is opened, with one line that says why.
TEST_F(PreferenceStoreTest, UnusableFoldersAreRefusedWithTheirReason) {
    WriteAll(root_ / "file", "x");
    fs::create_directories(root_ / "read-only");
    fs::permissions(root_ / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory_symlink(root_ / "nowhere", root_ / "dangling");
    // A good folder whose lock file is in the way.
    fs::create_directories(root_ / "lock-folder" / "prefs.lock");
    fs::create_directories(root_ / "lock-link");
    WriteAll(root_ / "elsewhere", "");
    fs::create_symlink(root_ / "elsewhere", root_ / "lock-link" / "prefs.lock");
    struct Case {
        std::string folder;
        std::string reason;
    };
    std::vector<Case> cases = {
        {(root_ / "file").string(), "it is not a folder"},
        {(root_ / "file" / "ulorra").string(), "a part of its path is a file"},
        {"/sys", "cannot create files in it"},  // read-only even for root
        {(root_ / "dangling").string(), "it is a link to " + (root_ / "nowhere").string() + ", which does not exist"},
        {(root_ / "lock-folder").string(),
         "its lock file " + (root_ / "lock-folder" / "prefs.lock").string() + " is a folder"},
        {(root_ / "lock-link").string(),
         "its lock file " + (root_ / "lock-link" / "prefs.lock").string() + " is a link"},
    };
    if (::geteuid() != 0) cases.push_back({(root_ / "read-only").string(), "cannot create files in it"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        LogCapture log;
        EXPECT_FALSE(PreferenceStore::Open(c.folder));
        EXPECT_FALSE(PreferenceStore::HoldsFolder());
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_EQ(errors[0].rfind("Cannot use the data folder " + c.folder + ": " + c.reason, 0), 0u) << errors[0];
    }
    fs::permissions(root_ / "read-only", fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(root_ / "nowhere")) << "the link's target is not made";
    EXPECT_EQ(ReadAll(root_ / "elsewhere"), "");
}

// Runs the function in a child process as another user and returns what it printed (a test running as root).
std::string RunAsNobody(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string out = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? body() : "setuid failed";
        (void)!::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return out;
}

// A lock file another user made (a game once run by someone else on this folder) cannot be opened: the line says
// whose it is, not that the folder takes no files.
TEST_F(PreferenceStoreTest, AnotherUsersLockFileIsNamedAsTheObstacle) {
    if (::geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
    fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
    dir_ = root_ / "shared";
    fs::create_directories(dir_);
    ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
    WriteAll(dir_ / "prefs.lock", "");
    fs::permissions(dir_ / "prefs.lock", fs::perms::owner_read | fs::perms::owner_write);
    const std::string line = RunAsNobody([this] {
        LogCapture log;
        PreferenceStore::Open(dir_.string());
        const auto errors = log.Texts(LogLevel::Error);
        return errors.size() == 1 ? errors[0] : std::to_string(errors.size()) + " error lines";
    });
    EXPECT_EQ(line, "Cannot use the data folder " + dir_.string() + ": its lock file " +
                        (dir_ / "prefs.lock").string() + " belongs to another user (Permission denied).");
}

// A game killed in the middle of a save (power cut, kill -9) leaves the last complete save or the new one, never
// a damaged file nor an older one: each process below saves a counter over and over until it is killed at a
// random moment, and the next one must find a whole store holding the latest counter it can have seen.
TEST_F(PreferenceStoreTest, ASaveKilledAtAnyMomentLeavesTheLastCompleteOne) {
    dir_ = root_ / "killed";
    const std::string padding(1400000, 'p');  // as long as a save slot, so kills land inside the writes
    std::srand(static_cast<unsigned>(::getpid()));
    int lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            PreferenceStore::Reset();
            if (!PreferenceStore::Open(dir_.string()) && !PreferenceStore::CanSave()) ::_exit(1);
            for (int32_t counter = PreferenceStore::GetInt("counter") + 1;; ++counter) {
                PreferenceStore::SetInt("counter", counter);
                PreferenceStore::SetString("Autosave (default_user)", std::to_string(counter) + padding);
                if (!PreferenceStore::Save()) ::_exit(1);
                // Tells the parent the counter is on disk.
                if (::write(fds[1], &counter, sizeof counter) != sizeof counter) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // Once the first save of this process is on disk, the kill comes at any moment of the ones after it.
        int32_t first = 0;
        if (::read(fds[0], &first, sizeof first) != static_cast<ssize_t>(sizeof first)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            FAIL() << "the saving process saved nothing";
        }
        lastSeen = first;
        ::usleep(static_cast<useconds_t>(std::rand() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended on its own";
        for (int32_t counter; ::read(fds[0], &counter, sizeof counter) == sizeof counter;) lastSeen = counter;
        ::close(fds[0]);

        LogCapture log;
        PreferenceStore::Reset();
        ASSERT_TRUE(PreferenceStore::Open(dir_.string())) << testing::PrintToString(log.AllTexts());
        const int32_t stored = PreferenceStore::GetInt("counter");
        EXPECT_GE(stored, lastSeen) << "a save that was reported done is on disk";
        EXPECT_LE(stored, lastSeen + 1) << "at most the one save under way when the kill came";
        const std::string slot = PreferenceStore::GetString("Autosave (default_user)");
        EXPECT_TRUE(slot == std::to_string(stored) + padding)
            << "the slot of save " << stored << " holds " << slot.size() << " bytes: " << slot.substr(0, 12);
        lastSeen = stored;
        PreferenceStore::Reset();
    }
    EXPECT_GT(lastSeen, 0);
    EXPECT_FALSE(fs::exists(dir_ / "prefs.damaged-1"));
}

TEST_F(PreferenceStoreTest, FailedWritesReportFalseAndKeepTheValues) {
    // Tests run as root, so permissions cannot stop a write; a regular file in the path can.
    WriteAll(root_ / "blocker", "x");
    dir_ = root_ / "blocker" / "ulorra";
    {
        LogCapture log;
        EXPECT_FALSE(PreferenceStore::Open(dir_.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot use the data folder"));
    }
    PreferenceStore::SetString("Autosave (default_user)", "payload");
    {
        LogCapture log;
        EXPECT_FALSE(PreferenceStore::Save());
        EXPECT_FALSE(PreferenceStore::Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save preferences"));
    }
    EXPECT_EQ(PreferenceStore::GetString("Autosave (default_user)"), "payload");
    EXPECT_EQ(PreferenceStore::FailedSavesInARow(), 2) << "the run's end reports the progress as not saved";

    // A folder that disappears after a good start: the save fails, the old file is untouched elsewhere.
    dir_ = root_ / "gone";
    ASSERT_TRUE(PreferenceStore::Open(dir_.string()));
    EXPECT_EQ(PreferenceStore::FailedSavesInARow(), 0);
    PreferenceStore::SetInt("Audio", 0);
    ASSERT_TRUE(PreferenceStore::Save());
    fs::remove_all(dir_);
    WriteAll(dir_, "now a file");
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save preferences"));
    EXPECT_EQ(PreferenceStore::GetInt("Audio", 5), 0);
    EXPECT_EQ(ReadAll(dir_), "now a file");
    EXPECT_EQ(PreferenceStore::FailedSavesInARow(), 1);
    // Once a save goes through again, the folder is up to date.
    fs::remove(dir_);
    fs::create_directories(dir_);
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(PreferenceStore::FailedSavesInARow(), 0);
}

TEST_F(PreferenceStoreTest, DefaultDirectoryFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), "/data/home/ulorra");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), "/home/player/.local/share/ulorra");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::DefaultDirectory(), "/home/player/.local/share/ulorra");

    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
}

}  // namespace
