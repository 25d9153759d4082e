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
    // The game's output goes to a pipe whose reading end is already closed (`ulorra | head` once head has gone);
    // the result's output is then empty.
    bool closedOutput = false;
    // Run as this user and group (a test running as root); -1: as the test.
    int uid = -1;
    // The largest file the game may write, in bytes (RLIMIT_FSIZE, with SIGXFSZ ignored so a write past it fails
    // as on a full disk); -1: no limit.
    long long fileSizeLimit = -1;
};

// Runs the game binary with the arguments (no shell) and waits for it.
ProcessResult RunGame(const std::vector<std::string>& args, const RunOptions& options = {});

// Whether the game can be run as that user (a test running as root): the binary and the assets are open to it.
bool CanRunAs(int uid);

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
// A whole file's bytes; empty when it cannot be read.
std::string ReadAll(const std::string& path);

// The error lines of a run's output.
std::vector<std::string> ErrorLines(const std::string& output);
// Whether the process holds an flock on the file, read from the kernel's lock table (taking the lock to find out
// could refuse the game it is waiting for).
bool HoldsLock(int pid, const std::string& file);
// Starts a real-time game on the folder and waits until it holds the folder's lock and has run a second. It ends
// on its own after a minute should a test fail before stopping it.
RunningGame StartHoldingGame(const std::string& data);
// A fresh data folder whose store has the setting "Debug" on, so the director's trace lines appear; written
// through the engine's own store, as a player editing the setting would.
std::string DataDirWithDebugTrace(const std::string& prefix);

}  // namespace e2e
