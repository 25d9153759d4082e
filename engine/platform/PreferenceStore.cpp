#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <variant>

#include "engine/core/Logger.h"

namespace engine {
namespace {

// File layout (all lengths are byte counts in decimal, so keys and values may hold any bytes, newlines included):
//   ulorra-prefs 1\n
//   i <key length>:<key> <int32>\n
//   s <key length>:<key> <value length>:<value>\n
//   end <entry count>\n
// The trailer makes a file cut short by a full disk or a copy tool detectable.
constexpr std::string_view HEADER = "ulorra-prefs 1\n";
// Far above anything the game writes (a save slot is about 1.4 MB); a bigger file is not ours.
constexpr std::size_t MAX_FILE_SIZE = 256u * 1024u * 1024u;

using Value = std::variant<int32_t, std::string>;

struct StoreState {
    std::mutex mutex;
    std::map<std::string, Value> entries;
    std::string directory;
    // A damaged file that could not be moved aside: writing now would destroy it, so Save refuses until it moves.
    bool damagedInPlace = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

std::string FilePath(const std::string& directory, const char* name) {
    std::string path = directory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

std::string ErrnoText(int error) { return std::strerror(error); }

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    bool Literal(std::string_view text) {
        if (data_.substr(pos_, text.size()) != text) return false;
        pos_ += text.size();
        return true;
    }

    bool Length(std::size_t& out) {
        std::size_t start = pos_;
        uint64_t value = 0;
        while (pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '9') {
            if (pos_ - start >= 12) return false;
            value = value * 10 + static_cast<uint64_t>(data_[pos_] - '0');
            ++pos_;
        }
        if (pos_ == start || value > data_.size()) return false;
        out = static_cast<std::size_t>(value);
        return true;
    }

    bool Bytes(std::size_t count, std::string& out) {
        if (count > data_.size() - pos_) return false;
        out.assign(data_.substr(pos_, count));
        pos_ += count;
        return true;
    }

    bool Int(int32_t& out) {
        std::size_t end = pos_;
        if (end < data_.size() && data_[end] == '-') ++end;
        while (end < data_.size() && data_[end] >= '0' && data_[end] <= '9') ++end;
        const char* first = data_.data() + pos_;
        const char* last = data_.data() + end;
        auto result = std::from_chars(first, last, out);
        if (result.ec != std::errc() || result.ptr != last) return false;
        pos_ = end;
        return true;
    }

    char Peek() const { return pos_ < data_.size() ? data_[pos_] : '\0'; }
    bool AtEnd() const { return pos_ == data_.size(); }
    std::size_t Position() const { return pos_; }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// Parses a whole file; on failure says where, and leaves out untouched.
bool Parse(std::string_view data, std::map<std::string, Value>& out, std::string& error) {
    Reader reader(data);
    if (!reader.Literal(HEADER)) {
        error = "unknown header";
        return false;
    }
    std::map<std::string, Value> entries;
    while (true) {
        std::size_t at = reader.Position();
        auto fail = [&](const char* what) {
            error = std::string(what) + " at byte " + std::to_string(at);
            return false;
        };
        if (reader.Literal("end ")) {
            std::size_t count = 0;
            if (!reader.Length(count) || !reader.Literal("\n") || !reader.AtEnd()) return fail("bad trailer");
            if (count != entries.size()) return fail("entry count does not match");
            out = std::move(entries);
            return true;
        }
        char kind = reader.Peek();
        if (kind != 'i' && kind != 's') {
            return fail(reader.AtEnd() ? "file ends before its trailer" : "unknown entry");
        }
        reader.Literal(kind == 'i' ? "i " : "s ");
        std::size_t keyLength = 0;
        std::string key;
        if (!reader.Length(keyLength) || !reader.Literal(":") ||
            !reader.Bytes(keyLength, key) || !reader.Literal(" ")) {
            return fail("bad key");
        }
        Value value;
        if (kind == 'i') {
            int32_t number = 0;
            if (!reader.Int(number)) return fail("bad int value");
            value = number;
        } else {
            std::size_t valueLength = 0;
            std::string text;
            if (!reader.Length(valueLength) || !reader.Literal(":") || !reader.Bytes(valueLength, text)) {
                return fail("bad string value");
            }
            value = std::move(text);
        }
        if (!reader.Literal("\n")) return fail("entry not terminated");
        if (!entries.emplace(std::move(key), std::move(value)).second) return fail("duplicate key");
    }
}

std::string Serialise(const std::map<std::string, Value>& entries) {
    std::size_t size = HEADER.size() + 32;
    for (const auto& [key, value] : entries) {
        size += key.size() + 40;
        if (const auto* text = std::get_if<std::string>(&value)) size += text->size();
    }
    std::string out;
    out.reserve(size);
    out += HEADER;
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            out += "i ";
            out += std::to_string(key.size());
            out += ':';
            out += key;
            out += ' ';
            out += std::to_string(*number);
        } else {
            const auto& text = std::get<std::string>(value);
            out += "s ";
            out += std::to_string(key.size());
            out += ':';
            out += key;
            out += ' ';
            out += std::to_string(text.size());
            out += ':';
            out += text;
        }
        out += '\n';
    }
    out += "end ";
    out += std::to_string(entries.size());
    out += '\n';
    return out;
}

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

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadFile(const std::string& path, std::string& out, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = ErrnoText(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    if (static_cast<uint64_t>(info.st_size) > MAX_FILE_SIZE) {
        error = "file too large";
        ::close(fd);
        return ReadResult::Failed;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (got == 0) break;
        if (out.size() + static_cast<std::size_t>(got) > MAX_FILE_SIZE) {
            error = "file too large";
            ::close(fd);
            return ReadResult::Failed;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadResult::Ok;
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
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.entries.count(key) != 0;
}

bool PreferenceStore::TryGetInt(const std::string& key, int32_t& out) {
    auto& state = State();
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
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.entries[key] = value;
}

bool PreferenceStore::TryGetString(const std::string& key, std::string& out) {
    auto& state = State();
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
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.entries[key] = std::move(value);
}

bool PreferenceStore::DeleteKey(const std::string& key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.entries.erase(key) != 0;
}

void PreferenceStore::DeleteAll() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.entries.clear();
}

bool PreferenceStore::Save() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.directory.empty()) return true;
    if (state.damagedInPlace && !MoveAside(state)) {
        Logger::Error("Preferences were not saved: the damaged file in " + state.directory + " is in the way.");
        return false;
    }

    const std::string path = FilePath(state.directory, FILE_NAME);
    const std::string temp = FilePath(state.directory, TEMP_FILE_NAME);
    auto fail = [&](const std::string& step, int error, int fd) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Logger::Error("Could not save preferences to " + path + " (" + step + "): " + ErrnoText(error));
        return false;
    };

    // The new content goes to a file of its own first; only a complete, synced file replaces the old one.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("create", errno, -1);
    if (!WriteAll(fd, Serialise(state.entries))) return fail("write", errno, fd);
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

bool PreferenceStore::Open(const std::string& directory) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.entries.clear();
    state.damagedInPlace = false;
    state.directory = directory;
    if (directory.empty()) {
        Logger::Error("Preference folder is empty; preferences stay in memory.");
        return false;
    }

    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory, error)) {
        Logger::Error("Cannot use the preference folder " + directory + ": " +
                      (error ? error.message() : std::string("not a folder")));
        return false;
    }

    // A left-over "prefs.tmp" is an interrupted save; the real file is still the last complete one, so it is not read.
    const std::string path = FilePath(directory, FILE_NAME);
    std::string data;
    std::string problem;
    switch (ReadFile(path, data, problem)) {
        case ReadResult::Missing:
            return true;
        case ReadResult::Failed:
            Logger::Error("Cannot read the preference file " + path + ": " + problem);
            MoveAside(state);
            return false;
        case ReadResult::Ok:
            break;
    }
    std::map<std::string, Value> entries;
    if (!Parse(data, entries, problem)) {
        Logger::Error("Preference file " + path + " is damaged: " + problem);
        MoveAside(state);
        return false;
    }
    state.entries = std::move(entries);
    return true;
}

std::string PreferenceStore::Directory() {
    auto& state = State();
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
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.entries.clear();
    state.directory.clear();
    state.damagedInPlace = false;
}

}  // namespace engine
