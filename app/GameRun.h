#pragma once
// One run of the game: the engine over a data folder, the build list from index 0, and the frame
// loop on a real clock (at the display's rate in a window, else paced to 60 frames a second) or
// a virtual one (headless: as fast as it goes). A window opens when not headless and a display is
// there; without one the game runs on unseen. With a script the run follows its steps on the
// virtual clock and ends with them: exit 0 when every step passed, 1 at a failed one.
#include <string>
#include <vector>

namespace app {

struct RunOptions {
    bool headless = false;   // virtual clock: frames follow each other without waiting
    int frames = -1;         // stop after this many frames; -1: until the game quits
    std::string dataDir;     // empty: the user's data folder
    bool editor = false;     // the editor stand-in (keyboard steering, simulated installs)
    std::string assetsDir;   // empty: the build's asset folder
    std::string shotPath;    // save the last frame drawn as a picture (PNG, or JPG by extension)
    std::string scriptPath;  // play this script of steps on the virtual clock (see app/Script.h), then end
    std::vector<std::string> installedPackages;  // package ids the stand-in phone reports as installed
    std::string testScene;  // open this developer test scene (see app/TestScenes.h) instead of build index 0
};

// Returns the process exit status.
int Run(const RunOptions& options);

// The usual per-user data folder: $XDG_DATA_HOME/cityworks or ~/.local/share/cityworks.
std::string DefaultDataDir();

}  // namespace app
