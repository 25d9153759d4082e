/*
 * Runs the game binary as a child process and hands its exit code and output to the tests. RunGame
 * forks, prepares the child's output, environment, limits and user, and reads a pipe until the
 * game ends. StartGame and WaitGame split that work for a game running beside the test:
 * RunningGame carries the pid and the output file between them, and WaitGame reaps the process and
 * deletes the file's folder. HoldsLock and Ended watch a live game through /proc.
 */
#include "e2e/Process.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/PreferenceStore.h"
#include "support/WaitFor.h"

namespace e2e {
namespace {

// In the child after fork: becomes the game, or ends with 127.
[[noreturn]] void ExecGame(const std::vector<std::string>& args) {
    // The pointers lead into binary and copy, so both must stay alive and unchanged until execv;
    // the null entry ends the list.
    std::vector<char*> argv;
    std::string binary = ULORRA_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the test program's exit handlers and the stdio
    // buffers copied by the fork.
    _exit(127);
}

}  // namespace

ProcessResult RunGame(const std::vector<std::string>& args, const RunOptions& options) {
    ProcessResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    // Closed before the fork, so neither process holds a reading end and the game's first write
    // already meets a broken pipe.
    if (options.closedOutput) close(pipeFds[0]);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        if (!options.closedOutput) close(pipeFds[0]);
        close(pipeFds[1]);
        // The test program may ignore SIGPIPE itself; the game starts as a shell would start it.
        signal(SIGPIPE, SIG_DFL);
        for (const auto& [name, value] : options.env) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        if (options.fileSizeLimit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        }
        // The groups change first and the user last: once setuid has given up root, the process
        // may no longer change its groups.
        if (options.uid >= 0 && (setgroups(0, nullptr) != 0 || setgid(options.uid) != 0 || setuid(options.uid) != 0))
            _exit(127);
        ExecGame(args);
    }
    // read reports the end only when every copy of the writing end is closed; keeping this one
    // open would hang the loop below.
    close(pipeFds[1]);
    if (options.closedOutput) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    // The pipe is emptied before waitpid: a game that filled it would block in its write and never
    // exit.
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool CanRunAs(int uid) {
    // Tried in a child because the test program could not get root back after giving it up.
    pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(1);
        const bool open = access(ULORRA_BINARY, X_OK) == 0 && access(ULORRA_SOURCE_ASSETS "/project.yaml", R_OK) == 0;
        _exit(open ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

RunningGame StartGame(const std::vector<std::string>& args) {
    RunningGame game;
    game.outputFile = MakeTempDir("ulorra-output") + "/output.txt";
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(game.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) _exit(127);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
        ExecGame(args);
    }
    game.pid = pid;
    return game;
}

ProcessResult WaitGame(const RunningGame& game) {
    ProcessResult result;
    int status = 0;
    // A pid of 0 or below would make waitpid take some other child. Waiting again for a game
    // already reaped gives the default result, with exit code -1.
    if (game.pid <= 0 || waitpid(game.pid, &status, 0) != game.pid) return result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = ReadAll(game.outputFile);
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(game.outputFile).parent_path(), ignored);
    return result;
}

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Error: ", 0) == 0) lines.push_back(line);
    return lines;
}

bool HoldsLock(int pid, const std::string& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    // The last field of a lock's line is major:minor:inode. The colon in front makes the whole
    // inode number count: for inode 234, ":234" ends 08:01:234 but not 08:01:1234.
    const std::string inode = ":" + std::to_string(info.st_ino);
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, holder, where;
        words >> number >> kind >> mode >> access >> holder >> where;
        // A process still queueing for a lock has "->" in the kind column, so it does not pass for
        // the holder.
        if (kind == "FLOCK" && holder == std::to_string(pid) && where.size() > inode.size() &&
            where.compare(where.size() - inode.size(), inode.size(), inode) == 0) {
            return true;
        }
    }
    return false;
}

namespace {

// Whether the process has ended (it stays a zombie until the test waits for it).
bool Ended(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    std::size_t name = line.rfind(')');  // the state follows the command's name in parentheses
    return name == std::string::npos || line.compare(name, 3, ") Z") == 0;
}

}  // namespace

RunningGame StartHoldingGame(const std::string& data) {
    RunningGame game = StartGame({"--frames", "3600", "--data-dir", data});
    // The start-up is over once the game holds its folder's lock and the launcher has started after the splash
    // (the store's file itself is written only when the launcher's screen is left, or at the quit).
    auto ready = [&] {
        return HoldsLock(game.pid, data + "/prefs.lock") &&
               ReadAll(game.outputFile).find("[RemoteSetting] Path:") != std::string::npos;
    };
    // Ended cuts the wait short when the game dies early; the second ready() then makes that a
    // failure.
    EXPECT_TRUE(testsupport::WaitFor([&] { return ready() || Ended(game.pid); }) && ready()) << "the game neither held "
                                                                                                "its folder's lock nor "
                                                                                                "reached the launcher";
    return game;
}

std::string DataDirWithDebugTrace(const std::string& prefix) {
    std::string dir = MakeTempDir(prefix);
    // The store's state is shared by the whole test process, so it is reset before and after; the
    // game gets the setting through the folder.
    engine::PreferenceStore::Reset();
    EXPECT_TRUE(engine::PreferenceStore::Open(dir));
    engine::PreferenceStore::SetInt("Debug", 1);
    EXPECT_TRUE(engine::PreferenceStore::Save());
    engine::PreferenceStore::Reset();
    return dir;
}

}  // namespace e2e
