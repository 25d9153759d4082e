#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "engine/core/Logger.h"
#include "engine/platform/PreferenceFile.h"

namespace engine {
namespace {

// Far above anything the game writes (a save slot is about 1.4 MB); a bigger file is not ours.
constexpr std::size_t MAX_FILE_SIZE = 256u * 1024u * 1024u;

using Value = PreferenceFile::Value;

struct StoreState {
    std::mutex mutex;
    PreferenceFile::Entries entries;
    std::string directory;
    // The open lock file while this process holds the folder; -1 when it does not (no folder, an unusable one,
    // or one that another game holds). Only the holder writes into the folder.
    int lockFd = -1;
    // A damaged file that could not be moved aside: writing now would destroy it, so Save refuses until it moves.
    bool damagedInPlace = false;
    // A file that could not be read (permissions, an I/O error) may still hold the player's data: it stays where
    // it is and Save never replaces it.
    bool unreadableInPlace = false;
    // Saves refused or failed since the last one that was written.
    int failedSavesInARow = 0;
};

StoreState& StoreData() {
    static StoreState state;
    return state;
}

std::string FilePath(const std::string& directory, const char* name) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Missing: no file yet. TooLarge: read far enough to know it is not ours (it counts as damaged). Failed: the
// file is there but could not be read, so nothing is known about its content.
enum class ReadResult { Ok, Missing, TooLarge, Failed };

ReadResult ReadFile(const std::string& path, std::string& out, std::string& error) {
    // Non-blocking, so a FIFO planted as the file cannot hang the start-up; a regular file ignores the flag.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = ErrnoText(errno);
        return ReadResult::Failed;
    }
    auto finish = [&](ReadResult result, std::string why) {
        ::close(fd);
        error = std::move(why);
        return result;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return finish(ReadResult::Failed, ErrnoText(errno));
    if (S_ISDIR(info.st_mode)) return finish(ReadResult::Failed, "it is a folder");
    if (!S_ISREG(info.st_mode)) return finish(ReadResult::Failed, "it is not a regular file");
    if (static_cast<uint64_t>(info.st_size) > MAX_FILE_SIZE) return finish(ReadResult::TooLarge, "file too large");
    out.clear();
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return finish(ReadResult::Failed, ErrnoText(errno));
        }
        if (got == 0) break;
        if (out.size() + static_cast<std::size_t>(got) > MAX_FILE_SIZE) {
            return finish(ReadResult::TooLarge, "file too large");
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return finish(ReadResult::Ok, "");
}

void ReleaseFolder(StoreState& state) {
    if (state.lockFd >= 0) ::close(state.lockFd);
    state.lockFd = -1;
}

// Makes the folder (when missing) and takes its lock, so that two games never write into one folder. The lock
// file doubles as the proof that files can be made there. False with one error line that says why.
bool ClaimFolder(StoreState& state) {
    const std::string& directory = state.directory;
    auto refuse = [&](const std::string& why) {
        Logger::Error("Cannot use the data folder " + directory + ": " + why + ".");
        return false;
    };
    std::error_code error;
    // A link to nowhere would otherwise be reported as the folder already being there.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(directory, error)) &&
        !std::filesystem::exists(directory, error)) {
        return refuse("it is a link to " + std::filesystem::read_symlink(directory, error).string() +
                      ", which does not exist");
    }
    error.clear();
    std::filesystem::create_directories(directory, error);
    std::error_code statError;
    auto status = std::filesystem::status(directory, statError);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return refuse("it is not a folder");
    if (error) {
        if (error == std::errc::not_a_directory) return refuse("a part of its path is a file");
        return refuse(error.message());
    }
    if (!std::filesystem::is_directory(status)) return refuse(statError ? statError.message() : "it is not a folder");

    const std::string lockPath = FilePath(directory, PreferenceStore::LOCK_FILE_NAME);
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) {
        int why = errno;
        // The folder may be fine and only the lock file in the way: say which.
        struct stat info {};
        if (::lstat(lockPath.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) return refuse("its lock file " + lockPath + " is a folder");
            if (S_ISLNK(info.st_mode)) return refuse("its lock file " + lockPath + " is a link");
            if (info.st_uid != ::geteuid()) {
                return refuse("its lock file " + lockPath + " belongs to another user (" + ErrnoText(why) + ")");
            }
            return refuse("its lock file " + lockPath + " cannot be opened (" + ErrnoText(why) + ")");
        }
        return refuse("cannot create files in it (" + ErrnoText(why) + ")");
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            Logger::Error("The data folder " + directory +
                          " is in use by another running game; only one game may "
                          "use a data folder at a time.");
            return false;
        }
        return refuse("cannot lock it (" + ErrnoText(why) + ")");
    }
    state.lockFd = fd;
    return true;
}

// Temporary files of saves that a crash interrupted. Only the folder's holder writes them, so once the lock is
// held every one of them is stale; none is ever read.
void RemoveStaleTempFiles(const std::string& directory) {
    std::error_code error;
    const std::string_view prefix = PreferenceStore::TEMP_FILE_PREFIX;
    const std::string_view bare = prefix.substr(0, prefix.size() - 1);  // "prefs.tmp", from older builds
    for (auto it = std::filesystem::directory_iterator(directory, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name == bare || name.rfind(prefix, 0) == 0) ::unlink(it->path().c_str());
    }
}

// Renames the damaged file to the first free "prefs.damaged-<n>". Caller holds the lock.
bool MoveAside(StoreState& state) {
    std::string path = FilePath(state.directory, PreferenceStore::FILE_NAME);
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".damaged-" + std::to_string(n);
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            Logger::Error("Preference file " + path + " is kept as " + target + "; starting with empty preferences.");
            state.damagedInPlace = false;
            return true;
        }
        Logger::Error("Could not move the damaged preference file " + path + " aside: " + ErrnoText(errno) +
                      "; it will not be overwritten.");
        state.damagedInPlace = true;
        return false;
    }
    Logger::Error("Could not move the damaged preference file " + path + " aside: too many damaged copies.");
    state.damagedInPlace = true;
    return false;
}

// Save's work, with the store locked.
bool SaveLocked(StoreState& state) {
    if (state.directory.empty()) return true;
    const std::string path = FilePath(state.directory, PreferenceStore::FILE_NAME);
    if (state.lockFd < 0) {
        Logger::Error("Could not save preferences to " + path + ": the data folder is not ours to write.");
        return false;
    }
    if (state.unreadableInPlace) {
        Logger::Error("Could not save preferences to " + path +
                      ": the file could not be read, so it is kept as it is and not written over.");
        return false;
    }
    if (state.damagedInPlace && !MoveAside(state)) {
        Logger::Error("Preferences were not saved: the damaged file in " + state.directory + " is in the way.");
        return false;
    }

    // The new content goes to a file of its own first; only a complete, synced file replaces the old one. The
    // name is new each time and the file is created exclusively, so nothing planted under a name (a link
    // elsewhere, say) is ever opened or written through.
    std::string temp = FilePath(state.directory, PreferenceStore::TEMP_FILE_PREFIX) + "XXXXXX";
    auto fail = [&](const std::string& step, int error, int fd) {
        if (fd >= 0) ::close(fd);
        if (step != "create") ::unlink(temp.c_str());
        Logger::Error("Could not save preferences to " + path + " (" + step + "): " + ErrnoText(error));
        return false;
    };
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("create", errno, -1);
    if (!WriteAll(fd, PreferenceFile::Serialise(state.entries))) return fail("write", errno, fd);
    if (::fsync(fd) != 0) return fail("sync", errno, fd);
    if (::close(fd) != 0) return fail("close", errno, -1);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno, -1);

    // The rename itself is only durable once the folder is synced.
    int dirFd = ::open(state.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        Logger::Error("Could not sync the preference folder " + state.directory + ": " + ErrnoText(errno));
        return false;
    }
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        int error = errno;
        ::close(dirFd);
        Logger::Error("Could not sync the preference folder " + state.directory + ": " + ErrnoText(error));
        return false;
    }
    ::close(dirFd);
    return true;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

}  // namespace

bool PreferenceStore::HasKey(const std::string& key) {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    return state.entries.count(key) != 0;
}

bool PreferenceStore::TryGetInt(const std::string& key, int32_t& out) {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    auto it = state.entries.find(key);
    if (it == state.entries.end()) return false;
    const auto* number = std::get_if<int32_t>(&it->second);
    if (number == nullptr) return false;
    out = *number;
    return true;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) {
    int32_t value = defaultValue;
    return TryGetInt(key, value) ? value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    state.entries[key] = value;
}

bool PreferenceStore::TryGetString(const std::string& key, std::string& out) {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    auto it = state.entries.find(key);
    if (it == state.entries.end()) return false;
    const auto* text = std::get_if<std::string>(&it->second);
    if (text == nullptr) return false;
    out = *text;
    return true;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::string value;
    return TryGetString(key, value) ? value : defaultValue;
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    state.entries[key] = std::move(value);
}

bool PreferenceStore::DeleteKey(const std::string& key) {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    return state.entries.erase(key) != 0;
}

void PreferenceStore::DeleteAll() {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    state.entries.clear();
}

bool PreferenceStore::Save() {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    const bool written = SaveLocked(state);
    state.failedSavesInARow = written ? 0 : state.failedSavesInARow + 1;
    return written;
}

int PreferenceStore::FailedSavesInARow() {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    return state.failedSavesInARow;
}

bool PreferenceStore::CanSave() {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    return state.lockFd >= 0 && !state.unreadableInPlace && !state.damagedInPlace;
}

bool PreferenceStore::Open(const std::string& directory) {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    ReleaseFolder(state);
    state.entries.clear();
    state.damagedInPlace = false;
    state.unreadableInPlace = false;
    state.failedSavesInARow = 0;
    state.directory = directory;
    if (directory.empty()) {
        Logger::Error("Preference folder is empty; preferences stay in memory.");
        return false;
    }
    if (!ClaimFolder(state)) return false;
    RemoveStaleTempFiles(directory);

    const std::string path = FilePath(directory, FILE_NAME);
    std::string data;
    std::string problem;
    switch (ReadFile(path, data, problem)) {
        case ReadResult::Missing: return true;
        case ReadResult::Failed:
            // Nothing is known about what it holds, so it is neither moved nor replaced.
            Logger::Error("Cannot read the preference file " + path + ": " + problem +
                          "; it is kept as it is and preferences will not be saved over it.");
            state.unreadableInPlace = true;
            return false;
        case ReadResult::TooLarge:
            Logger::Error("Preference file " + path + " is damaged: " + problem);
            MoveAside(state);
            return false;
        case ReadResult::Ok: break;
    }
    PreferenceFile::Entries entries;
    if (!PreferenceFile::Parse(data, entries, problem)) {
        Logger::Error("Preference file " + path + " is damaged: " + problem);
        MoveAside(state);
        return false;
    }
    state.entries = std::move(entries);
    return true;
}

bool PreferenceStore::HoldsFolder() {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    return state.lockFd >= 0;
}

std::string PreferenceStore::Directory() {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    return state.directory;
}

std::string PreferenceStore::DefaultDirectory() {
    // Relative values are invalid for XDG variables and are ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/ulorra";
    std::string home = HomeDirectory();
    if (home.empty()) {
        Logger::Warning("No home folder; preferences go to ./ulorra-data.");
        return "ulorra-data";
    }
    if (home.back() == '/') home.pop_back();
    return home + "/.local/share/ulorra";
}

void PreferenceStore::Reset() {
    auto& state = StoreData();
    std::lock_guard lock(state.mutex);
    ReleaseFolder(state);
    state.entries.clear();
    state.directory.clear();
    state.damagedInPlace = false;
    state.unreadableInPlace = false;
    state.failedSavesInARow = 0;
}

}  // namespace engine
