// The desktop game: a resizable window with the GPU renderer at the display's
// real pixel size, SDL's audio device, the settings store in the player's data
// folder, and the frame loop. The loop's body is DesktopLoop::frame, called
// once per displayed frame and never blocking, so that a browser build can
// hand the same function to its animation callback instead of looping.
//
// Keys: Escape (or the back action) is the game's Back key; F12 saves a
// screenshot into the player's data folder.
#pragma once

#include <string>
#include <vector>

#include "platform/game_description.h"

namespace shunter {

struct DesktopOptions {
    int width = 1280, height = 720;  // the window at start, in screen points
    std::string fontsDir;            // empty: $SHUNTER_FONTS or the system's DejaVu folder
    std::string settingsFile;        // empty: settings.json in the player's data folder
    std::string scene;               // empty: the game's first scene
};

struct DesktopArgs {
    bool ok = false;
    bool help = false;
    DesktopOptions options;
    std::string error;
};

DesktopArgs parseDesktopArgs(const std::vector<std::string>& args);
extern const char* const DesktopUsage;

// Opens the window and plays until it is closed; the exit status. Without a
// display it says so (and how to run headless) and returns 1.
int runDesktop(const DesktopOptions& options, const GameDescription& game);

}  // namespace shunter
