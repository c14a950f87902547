// The desktop game: a resizable window with the GPU renderer at the display's
// real pixel size, SDL's audio device, the settings store in the player's data
// folder, and the frame loop. The loop's body is DesktopLoop::frame, called
// once per displayed frame and never blocking, so that a browser build can
// hand the same function to its animation callback instead of looping.
//
// Keys: Escape (or the back action) is the game's Back key; F12 saves a
// screenshot into the player's data folder.
#pragma once

#include <memory>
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

class SettingsStore;
class World;

// One window's game: the window and renderer, the settings store, the fonts,
// the audio device and the world with its first scene loaded, held on the heap
// so that a browser's loop, which returns to the page between frames, can keep
// it. Frames are played one at a time by frame().
class DesktopSession {
public:
    // Null after a message on stderr (and how to run headless, without a
    // display) when the window, the store or the first scene cannot be had.
    static std::unique_ptr<DesktopSession> open(const DesktopOptions& options, const GameDescription& game);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // One displayed frame, settings flushed after it; false once the player
    // has closed the window. Never blocks.
    bool frame();
    // Between frames: paints the sprites again once the view has grown well
    // past the size they were painted for.
    void repaintIfGrown();
    // The window keeps its pixels from one frame to the next (a browser
    // canvas that preserves its drawing buffer): frames draw only what changed.
    void keepLastFrame(bool on);
    // The display's frame time, the pace of a loop that must pace itself.
    double frameSeconds() const;
    // Writes the settings when they changed; true when something was written.
    bool flushSettingsNow();
    // Whether the last frame's flush wrote the settings file.
    bool frameWroteSettings() const;

    World& world();

    struct Parts;

private:
    explicit DesktopSession(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

// Opens the window and plays until it is closed; the exit status. Without a
// display it says so (and how to run headless) and returns 1.
int runDesktop(const DesktopOptions& options, const GameDescription& game);

}  // namespace shunter
