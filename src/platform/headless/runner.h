// The headless runner: `shunter --headless` runs any scene on a virtual clock,
// with no window, driven by a script (see script.h), for tests, tools and
// anyone automating the game. Each script line is carried out as soon as it is
// read and what it prints is flushed at once, so another program can play the
// game through a pipe, one line at a time, deciding its next tap from the last
// dump.
//
// With --soak SECONDS --seed N there is no script: the runner plays at random
// for that much virtual time (taps, swipes, Back, resizes, scene changes) and
// checks on every frame that nothing throws, that no frame uses more than
// 50 ms of the main thread's processor time, that the game reaches for no
// object through a stale handle (World::staleHandleUses), that the game's own
// invariants hold (GameDescription::soakCheck), and at the end that the
// resident size stayed within 10% of what it was after warm-up. It prints one
// JSON line, {"soak": {...}}, with the counts and the findings; the same seed
// plays the same game on the same day (--today fixes the day the daily
// puzzle is of). Exit status 1 when anything was found.
//
// Exit status: 0 after `quit` or the end of the script; 2 when a line is not
// understood (the run stops there, with a message naming the line); 1 when
// the options are wrong, or when a command could not be carried out (a tap on
// an object that is not there or off the screen, an unknown scene, a
// screenshot that could not be written): those are reported on standard error
// and the run goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_list.h"
#include "platform/game_description.h"
#include "platform/headless/script.h"
#include "platform/input_state.h"

namespace shunter {

class HeadlessAudio;
class SettingsStore;
class SoftwareRenderer;
class World;

struct RunnerOptions {
    std::string scene;          // empty: the game's first scene
    std::string settingsFile;   // empty: a store in memory
    double dt = 1.0 / 60.0;     // seconds of virtual time a frame
    std::string script;         // a file, "-" for standard input, empty for none
    std::string shotsDir = ".";
    int width = 1280, height = 720;
    std::string fontsDir;       // empty: the default font folder
    double soakSeconds = 0;     // > 0: a soak of that much virtual time instead of a script
    uint64_t seed = 1;          // the soak's random choices
    std::string today;          // "YYYY-MM-DD" the calendar says; empty: the game's own calendar
};

struct RunnerArgs {
    std::optional<RunnerOptions> options;  // empty on an error or for --help
    std::string error;
    bool help = false;
};

// The options after `--headless`.
RunnerArgs parseRunnerArgs(const std::vector<std::string>& args);
extern const char* const RunnerUsage;

class HeadlessRunner {
public:
    enum class Outcome { Continue, Quit, BadLine };

    // Everything is borrowed and must outlive the runner. `out` gets the
    // dumps and settings, `err` the messages. The audio, when given, follows
    // the virtual clock.
    HeadlessRunner(World& world, SoftwareRenderer& renderer, SettingsStore& store, RunnerOptions options,
                   std::ostream& out, std::ostream& err, HeadlessAudio* audio = nullptr);

    // Loads a scene through the loader and runs frames until it is up.
    bool loadScene(const std::string& name);
    // Carries out one script line (numbered from 1, for messages).
    Outcome executeLine(std::string_view line, int lineNumber);
    // Reads and carries out lines until `quit`, a bad line or the end.
    int run(std::istream& script);

    // Plays at random for `seconds` of virtual time, loading scenes from the
    // list now and then, with `check` (may be empty) asked after every frame;
    // prints the summary line. 0 when nothing was found, else 1.
    int soak(double seconds, uint64_t seed, const std::vector<std::string>& scenes,
             const std::function<std::string(World&)>& check);

    // Runs one frame with the given input.
    void frame(const InputState& input = {});
    // Commands that could not be carried out so far.
    int failures() const { return failures_; }

private:
    void execute(const ScriptCommand& command, int lineNumber);
    void fail(int lineNumber, const std::string& message);
    // False, and nothing happens, for a point outside the screen.
    bool tapAt(Vec2 world, bool mouse);
    // A finger down at one pixel, moved in even steps to the other over that
    // long, lifted; false, and nothing happens, when either is off the screen.
    bool dragPixels(Vec2 from, Vec2 to, double seconds);
    void shot(const std::string& file, int lineNumber);

    World& world_;
    SoftwareRenderer& renderer_;
    SettingsStore& store_;
    RunnerOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    HeadlessAudio* audio_;
    double dt_;
    int failures_ = 0;
    DrawList last_;  // drawn only when a screenshot asks for it
};

// Runs the game headless with the options after `--headless`; the exit status.
int runHeadless(const std::vector<std::string>& args, const GameDescription& game);

}  // namespace shunter
