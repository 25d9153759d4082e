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

// The pieces of Main's start-up road, for a caller that runs the frames itself (the whole-game test runs the
// game in its own process with them). StartGame brings up the engine on the options' folders with every type and
// the video decoder; false, with the engine stopped, when the data folder cannot be held (the store has said why).
// settingsOk is false when the project settings could not be read.
bool StartGame(const Options& options, bool& settingsOk);
// The sound device (not headless, not while checking assets), opened once the window is: without one the game
// runs silent.
void OpenSound(const Options& options);
// The asset system and the first scene (the build's first unless options.scene names one); false, with everything
// stopped, when it cannot be loaded.
bool OpenFirstScene(const Options& options);
// The end of a run: components hear of the quit (the progress is written), then everything goes.
void StopGame();

}  // namespace app
