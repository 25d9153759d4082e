#pragma once

#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool checkAssets = false;
    int frames = -1;
    std::string dataDir;
    std::string scene;
    std::string inputScript;
    std::string assetsDir;
    std::string screenshot;
    // The window: full screen or not (unset: windowed), and its size in desktop units (0: the default).
    bool fullScreen = false;
    int width = 0;
    int height = 0;
};

// Reads the command line; false with an error text for a bad one.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
std::string Usage();
int Main(int argc, char** argv);

}  // namespace app
