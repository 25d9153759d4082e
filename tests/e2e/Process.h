#pragma once

#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

struct RunOptions {
    // Environment changes for the game: a variable with an empty value is removed.
    std::vector<std::pair<std::string, std::string>> env;
};

// Runs the game binary with the arguments (no shell) and waits for it.
ProcessResult RunGame(const std::vector<std::string>& args, const RunOptions& options = {});

// A game started in the background; its output goes to a file, so it never waits on a full pipe.
struct RunningGame {
    int pid = -1;
    std::string outputFile;
};
RunningGame StartGame(const std::vector<std::string>& args);
// Waits for the game to end; exitCode is -1 when a signal killed it.
ProcessResult WaitGame(const RunningGame& game);

// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix);

}  // namespace e2e
