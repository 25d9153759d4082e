#include "e2e/Process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

// In the child after fork: becomes the game, or ends with 127.
[[noreturn]] void ExecGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string binary = ULORRA_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
}

}  // namespace

ProcessResult RunGame(const std::vector<std::string>& args, const RunOptions& options) {
    ProcessResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (const auto& [name, value] : options.env) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        ExecGame(args);
    }
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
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
    if (game.pid <= 0 || waitpid(game.pid, &status, 0) != game.pid) return result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(game.outputFile, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    result.output = text.str();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(game.outputFile).parent_path(), ignored);
    return result;
}

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

}  // namespace e2e
