#pragma once

#include <string>
#include <vector>

namespace e2e {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs the game binary with the arguments (no shell) and waits for it.
ProcessResult RunGame(const std::vector<std::string>& args);

// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix);

}  // namespace e2e
