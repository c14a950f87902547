// The headless runner's script language: one command a line, read and carried
// out one at a time so that another program can drive the game through a pipe.
//
//   frames N          run N frames
//   wait SECONDS      run frames until that much virtual time has passed
//   dt SECONDS        from now on, step the virtual clock by SECONDS a frame
//   tap NAME          touch the centre of the first active object with that
//                     name or tag: down in one frame, up in the next
//   tap-at X Y        the same at a world point
//   click NAME        the same with the mouse instead of a touch
//   swipe DIRECTION   a quick finger flick (up, down, left or right) across
//                     the middle of the screen
//   drag X1 Y1 X2 Y2 SECONDS
//                     a finger put down at one world point, moved steadily
//                     to the other over SECONDS, then lifted
//   key back          the Back key, for one frame
//   size WxH          resize the virtual window (1 to 4096 pixels a side)
//   set KEY VALUE     write the settings store (an integer when VALUE is one)
//   load SCENE        load a scene through the loader
//   shot FILE.png     save a screenshot into the shots folder
//   dump              print the scene as one JSON line
//   settings          print the settings store as one JSON object
//   quit              stop
//
// Blank lines and lines starting with '#' are skipped. Parsing is pure: no
// engine, no files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math_types.h"

namespace shunter {

struct ScriptCommand {
    enum class Kind { Frames, Wait, Step, Tap, TapAt, Click, Swipe, Drag, KeyBack, Set, Load, Shot, Dump, Settings, Quit, Size };
    Kind kind = Kind::Frames;
    int frames = 0;           // Frames
    double seconds = 0;       // Wait, Step; Drag: how long the finger moves
    std::string name;         // Tap, Click: object name or tag; Swipe: direction; Load: scene; Shot: file; Set: key
    Vec2 at;                  // TapAt, Drag's start, world units
    Vec2 to;                  // Drag's end, world units
    std::string text;         // Set: the value as written
    std::optional<int32_t> number;  // Set: the value when it is an integer
    int width = 0, height = 0;      // Size: pixels
};

struct ScriptLine {
    std::optional<ScriptCommand> command;  // empty for blank lines, comments and errors
    std::string error;                     // non-empty when the line is not understood
};

ScriptLine parseScriptLine(std::string_view line);

// The virtual clock's step, for `dt` and the runner's --dt: a step too small
// to move the clock would make `wait` spin for ever, so it is 0.1 ms to 10 s.
inline constexpr double MinFrameStep = 1e-4, MaxFrameStep = 10;
// The longest `wait`, a day of virtual time: a longer one would keep the
// runner busy for hours while a pipe waits on it.
inline constexpr double MaxWaitSeconds = 86400;
// The longest drag: a finger held on the glass for a minute.
inline constexpr double MaxDragSeconds = 60;
// The sides of a virtual window, for `size` and the runner's --size.
inline constexpr int MinScreenSide = 1, MaxScreenSide = 4096;

// The most frames one line may run, `frames` or `wait` (at a small `dt`, a
// day's wait would be close to a billion frames): ten million.
inline constexpr int MaxLineFrames = 10'000'000;

// A script line as a message quotes it: at most a few hundred characters, so
// a huge line gives a readable message, not a copy of itself.
std::string quotedLine(std::string_view line);

// A whole decimal 32-bit integer with an optional sign, nothing else.
std::optional<int32_t> parseInt32(std::string_view text);
// A finite decimal number that is the whole text (no sign '+', no spaces).
std::optional<double> parseNumber(std::string_view text);

// "WIDTHxHEIGHT", each side a whole number from lo to hi (the runner's and the
// desktop's --size, the script's `size`).
struct ScreenSize {
    int width = 0, height = 0;
};
std::optional<ScreenSize> parseScreenSize(std::string_view text, int lo, int hi);

}  // namespace shunter
