/*
 * Plays a game without a window, driven by a script or at random, in virtual time. runHeadless
 * parses the options, puts the services and the world together, loads the first scene and hands
 * over to a HeadlessRunner. There each script line is parsed and executed, and input commands turn
 * into frames with made-up touches, clicks or keys. These frames go through frame(), which steps
 * the world and leaves in last_ the picture a later shot draws. Failed commands are counted and
 * the script goes on; a line that cannot be parsed stops it.
 */
#include "platform/headless/runner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "core/settings_store.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/engine/world.h"
#include "platform/headless/script.h"
#include "platform/headless/software_renderer.h"
#include "platform/host/host_services.h"
#include "platform/imaging/png_writer.h"
#include "platform/services/calendar.h"
#include "platform/services/debug_log.h"
#include "platform/services/phone_platform.h"

namespace shunter {

const char* const RunnerUsage =
    "usage: shunter --headless [options]\n"
    "  --scene NAME      the scene to start (default: the game's first scene)\n"
    "  --settings FILE   the settings store file, created if missing (default: in memory)\n"
    "  --dt SECONDS      virtual time a frame (default 1/60)\n"
    "  --script FILE|-   the script to run, - for standard input (default: none)\n"
    "  --shots DIR       where `shot` saves screenshots (default: .)\n"
    "  --size WxH        the virtual screen in pixels (default 1280x720)\n"
    "  --fonts DIR       the folder of the DejaVu fonts\n"
    "  --soak SECONDS    play at random for that much virtual time, checking as it goes (no script)\n"
    "  --seed N          the soak's random choices (default 1)\n"
    "  --data-folder DIR where the game writes the player's files: analytics, generated levels\n"
    "                    (default: kept in memory)\n"
    "  --today DATE      the day it is, YYYY-MM-DD (default: the system's clock)\n"
    "script lines: frames N | wait SECONDS | dt SECONDS | tap NAME | tap-at X Y | click NAME |\n"
    "  swipe up|down|left|right | drag X1 Y1 X2 Y2 SECONDS |\n"
    "  key back | size WxH | set KEY VALUE | load SCENE | shot FILE.png | dump | settings | quit | # comment\n";

namespace {

// The frames a load may take before the runner gives up on it.
constexpr int MaxLoadFrames = 600;

// A day of the Gregorian calendar written YYYY-MM-DD, the years the daily
// puzzle knows (1970 to 9999).
bool isCalendarDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // With every other place known to be a digit, the std::stoi calls below cannot throw.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int year = std::stoi(text.substr(0, 4));
    const auto day = std::chrono::year{year} / std::chrono::month{unsigned(std::stoi(text.substr(5, 2)))} /
                     std::chrono::day{unsigned(std::stoi(text.substr(8, 2)))};
    // day.ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    return year >= 1970 && day.ok();
}

// Writes `out` before checking the range, so a refused number has still replaced the old value;
// parseRunnerArgs then throws its options away.
bool parseSeconds(const std::string& text, double& out) {
    std::optional<double> seconds = parseNumber(text);
    if (!seconds) return false;
    out = *seconds;
    return out >= MinFrameStep && out <= MaxFrameStep;
}

}  // namespace

// Takes both `--dt 0.02` and `--dt=0.02`. The first error ends the parsing, and an option given
// twice keeps its last value.
RunnerArgs parseRunnerArgs(const std::vector<std::string>& args) {
    RunnerOptions o;
    auto error = [](std::string message) { return RunnerArgs{std::nullopt, std::move(message), false}; };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only, so a value may hold more of them: `--scene=a=b` names the
        // scene a=b.
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        if (flag == "--help" || flag == "-h") return {std::nullopt, {}, true};
        bool known = flag == "--scene" || flag == "--settings" || flag == "--dt" || flag == "--script" ||
                     flag == "--shots" || flag == "--size" || flag == "--fonts" || flag == "--soak" ||
                     flag == "--seed" || flag == "--today";
        // Tested before a value is taken, so a misspelt last option is called unknown rather than
        // short of a value.
        if (!known) return error("unknown option '" + args[i] + "'");
        if (!inlineValue) {
            if (i + 1 >= args.size()) return error(flag + " needs a value");
            value = args[++i];
        }
        if (value.empty()) return error(flag + " needs a value");
        if (flag == "--scene") o.scene = value;
        else if (flag == "--settings") o.settingsFile = value;
        else if (flag == "--script") o.script = value;
        else if (flag == "--shots") o.shotsDir = value;
        else if (flag == "--fonts") o.fontsDir = value;
        else if (flag == "--today") {
            if (!isCalendarDay(value))
                return error("--today needs a date YYYY-MM-DD from 1970 on, not '" + value + "'");
            o.today = value;
        } else if (flag == "--soak") {
            std::optional<double> seconds = parseNumber(value);
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too.
            if (!seconds || !(*seconds > 0 && *seconds <= 1e6))
                return error("--soak needs a number of seconds above 0, at most 1000000, not '" + value + "'");
            o.soakSeconds = *seconds;
        } else if (flag == "--seed") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.seed);
            // The whole value must be used up: for 12x the parsing stops at the x, short of the
            // end, and the seed is refused.
            if (ec != std::errc{} || end != value.data() + value.size())
                return error("--seed needs a whole number from 0 up, not '" + value + "'");
        } else if (flag == "--dt" && !parseSeconds(value, o.dt))
            return error("--dt needs a number of seconds from 0.0001 to 10, not '" + value + "'");
        else if (flag == "--size") {
            std::optional<ScreenSize> size = parseScreenSize(value, MinScreenSide, MaxScreenSide);
            if (!size) return error("--size needs WIDTHxHEIGHT in pixels (1 to 4096), not '" + value + "'");
            o.width = size->width;
            o.height = size->height;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (o.soakSeconds > 0 && !o.script.empty()) return error("--soak plays without a script: give one or the other");
    return {o, {}, false};
}

// The world, renderer, store and streams are held by reference and must outlive the runner; audio
// may be null. dt_ starts from the options, and a `dt` line changes it later.
HeadlessRunner::HeadlessRunner(World& world, SoftwareRenderer& renderer, SettingsStore& store, RunnerOptions options,
                               std::ostream& out, std::ostream& err, HeadlessAudio* audio)
    : world_(world), renderer_(renderer), store_(store), options_(std::move(options)), out_(out), err_(err),
      audio_(audio), dt_(options_.dt) {}

// One step of virtual time for the world and the audio alike. The size is read from the renderer
// each time, which is how a `size` line reaches the world.
void HeadlessRunner::frame(const InputState& input) {
    world_.frame(float(dt_), input, renderer_.pixelWidth(), renderer_.pixelHeight(), last_);
    if (audio_) audio_->advance(dt_);
    flushSettings(store_);
}

// Runs at least one frame, even for a scene that is already up. Both tests must hold after the
// same frame: a scene that has given way to another by then does not count, and after 600 frames,
// 10 virtual seconds at a step of 1/60, the load has failed.
bool HeadlessRunner::loadScene(const std::string& name) {
    if (!world_.loadScene(name)) return false;
    for (int i = 0; i < MaxLoadFrames; ++i) {
        frame();
        if (!world_.isLoading() && world_.sceneName() == name) return true;
    }
    return false;
}

// Only counts and reports; run() turns any failure into exit status 1 at the end.
void HeadlessRunner::fail(int lineNumber, const std::string& message) {
    ++failures_;
    err_ << "line " << lineNumber << ": " << message << std::endl;
}

// Presses in one frame and releases in the next, at the same pixel. A point off the screen gives
// false without running a frame.
bool HeadlessRunner::tapAt(Vec2 world, bool mouse) {
    Vec2 pixel = world_.camera().worldToScreen(Vec3::from(world));
    // A finger cannot touch beyond the glass.
    if (!(pixel.x >= 0 && pixel.x < float(renderer_.pixelWidth()) && pixel.y >= 0 &&
          pixel.y < float(renderer_.pixelHeight())))
        return false;
    InputState down, up;
    if (mouse) {
        down.mouseDownThisFrame = true;
        down.mouseHeld = true;
        down.mousePosition = pixel;
        up.mousePosition = pixel;
    } else {
        down.touches.push_back({0, TouchPhase::Began, pixel, {}, 0});
        up.touches.push_back({0, TouchPhase::Ended, pixel, {}, float(dt_)});
    }
    frame(down);
    frame(up);
    return true;
}

// Takes screen pixels, not world units. Runs one frame for the touch, one for each step and one
// for the release: 0.1 s at a step of 1/60 is 6 steps, so 8 frames.
bool HeadlessRunner::dragPixels(Vec2 from, Vec2 to, double seconds) {
    auto onGlass = [&](Vec2 p) {
        return p.x >= 0 && p.x < float(renderer_.pixelWidth()) && p.y >= 0 && p.y < float(renderer_.pixelHeight());
    };
    if (!onGlass(from) || !onGlass(to)) return false;
    // At least one step, so a drag of zero or very short time still moves, and the division below
    // is never by zero.
    const int steps = std::max(1, int(std::lround(seconds / dt_)));
    InputState down;
    down.touches.push_back({0, TouchPhase::Began, from, {}, 0});
    frame(down);
    Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
        // Worked out from the start point each time, so rounding errors do not add up along the
        // way.
        const Vec2 next = from + (to - from) * (float(i) / float(steps));
        InputState move;
        move.touches.push_back({0, TouchPhase::Moved, next, next - at, float(dt_)});
        frame(move);
        at = next;
    }
    InputState up;
    up.touches.push_back({0, TouchPhase::Ended, to, {}, float(dt_)});
    frame(up);
    return true;
}

// Draws what the last frame left behind and runs no frame of its own, so taking a picture does not
// move the game on.
void HeadlessRunner::shot(const std::string& file, int lineNumber) {
    renderer_.render(last_);
    std::optional<Image> image = renderer_.readPixels();
    std::filesystem::path path = std::filesystem::path(options_.shotsDir) / file;
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, writing the file fails
    // next and gives the message.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string problem = image ? writePngFile(*image, path.string()) : "the renderer gave no picture";
    if (!problem.empty()) fail(lineNumber, "shot: " + problem);
}

void HeadlessRunner::execute(const ScriptCommand& c, int lineNumber) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::Frames:
        for (int i = 0; i < c.frames; ++i) frame();
        break;
    case Kind::Wait: {
        // Whole frames until at least that much virtual time has gone by.
        if (c.seconds / dt_ > double(MaxLineFrames)) {
            fail(lineNumber, "wait: " + std::to_string(c.seconds) + " seconds at a step of " + std::to_string(dt_) +
                                 " would run more than " + std::to_string(MaxLineFrames) + " frames");
            break;
        }
        // Sixty steps of 1/60 may add up to a hair under one second; without the slack, a wait of
        // 1 would then run a 61st frame.
        double until = world_.time() + c.seconds - 1e-6;  // a microsecond of slack for float steps
        // The count bounds the loop even if the world's time does not move on.
        for (int i = 0; i <= MaxLineFrames && world_.time() < until; ++i) frame();
        break;
    }
    case Kind::Step:
        dt_ = c.seconds;
        break;
    case Kind::Tap:
    case Kind::Click: {
        ObjectHandle h = world_.findTappable(c.name);
        GameObject* o = world_.get(h);
        // Looked up when the line runs, so an object must be there by then; an earlier `wait` or
        // `frames` line can give it time to appear.
        if (!o) {
            fail(lineNumber, (c.kind == Kind::Tap ? "tap" : "click") + std::string(": no active object named or tagged '") +
                                 c.name + "'");
            break;
        }
        if (!tapAt(World::tapTarget(*o), c.kind == Kind::Click))
            fail(lineNumber, (c.kind == Kind::Tap ? "tap: '" : "click: '") + c.name + "' is off the screen");
        break;
    }
    case Kind::TapAt:
        if (!tapAt(c.at, false)) fail(lineNumber, "tap-at: the point is off the screen");
        break;
    case Kind::Swipe: {
        // A flick of a quarter of the shorter side in a tenth of a second,
        // across the middle of the screen.
        const Vec2 middle{float(renderer_.pixelWidth()) / 2, float(renderer_.pixelHeight()) / 2};
        // An eighth to each side of the middle makes the quarter. At 1280x720 reach is 90, so a
        // swipe up runs from (640, 270) to (640, 450); y grows upwards. Both ends lie on the
        // screen at any size, so the result of dragPixels needs no check.
        const float reach = float(std::min(renderer_.pixelWidth(), renderer_.pixelHeight())) / 8;
        Vec2 way;
        if (c.name == "up") way = {0, reach};
        else if (c.name == "down") way = {0, -reach};
        else if (c.name == "left") way = {-reach, 0};
        else way = {reach, 0};
        dragPixels(middle - way, middle + way, 0.1);
        break;
    }
    case Kind::Drag:
        // Both ends are turned into pixels before the first frame, so the finger's path stays
        // fixed on the screen even if the camera moves during the drag.
        if (!dragPixels(world_.camera().worldToScreen(Vec3::from(c.at)), world_.camera().worldToScreen(Vec3::from(c.to)),
                        c.seconds))
            fail(lineNumber, "drag: a point is off the screen");
        break;
    case Kind::KeyBack: {
        InputState back;
        back.backPressed = true;
        frame(back);
        break;
    }
    case Kind::Set:
        // A value that was parsed as a number is stored as an integer, anything else as a string.
        if (c.number) store_.setInt(c.name, *c.number);
        else store_.setString(c.name, c.text);
        flushSettings(store_);
        break;
    case Kind::Load:
        // An unknown name is told apart first, so it fails at once instead of running out the
        // frames of a load.
        if (!world_.hasScene(c.name)) fail(lineNumber, "load: no scene named '" + c.name + "'");
        else if (!loadScene(c.name)) fail(lineNumber, "load: the scene '" + c.name + "' did not come up");
        break;
    case Kind::Shot:
        shot(c.name, lineNumber);
        break;
    case Kind::Dump:
        out_ << world_.dumpJson() << std::endl;
        break;
    case Kind::Settings:
        out_ << settingsJson(store_) << std::endl;
        break;
    case Kind::Size:
        // The next frame is the first at the new size, as a window's is.
        renderer_.resize(c.width, c.height);
        break;
    // executeLine returns on quit before it gets here; the case only completes the switch.
    case Kind::Quit:
        break;
    }
}

// Tells a line that cannot be parsed (BadLine, which ends the run) from a command that fails while
// running (counted, then Continue). Lines that hold no command do nothing.
HeadlessRunner::Outcome HeadlessRunner::executeLine(std::string_view line, int lineNumber) {
    ScriptLine parsed = parseScriptLine(line);
    if (!parsed.error.empty()) {
        err_ << "line " << lineNumber << ": " << parsed.error << ": " << quotedLine(line) << std::endl;
        return Outcome::BadLine;
    }
    if (!parsed.command) return Outcome::Continue;
    if (parsed.command->kind == ScriptCommand::Kind::Quit) return Outcome::Quit;
    try {
        execute(*parsed.command, lineNumber);
    } catch (const std::exception& e) {
        // Whatever a scene throws is that line's failure; the run goes on.
        fail(lineNumber, std::string(e.what()));
    }
    return Outcome::Continue;
}

// Returns 2 at the first line that cannot be parsed, whatever failed before it, else 1 if a
// command failed, else 0. A quit keeps the failures counted so far. Lines are numbered from 1,
// with blank ones counted, to match an editor.
int HeadlessRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        Outcome outcome = executeLine(line, ++number);
        if (outcome == Outcome::BadLine) return 2;
        if (outcome == Outcome::Quit) break;
    }
    return failures_ > 0 ? 1 : 0;
}

// Returns 0 for help and 1 when the setup fails, before any script line has run; otherwise the
// status of the script or the soak.
int runHeadless(const std::vector<std::string>& args, const GameDescription& game) {
    RunnerArgs parsed = parseRunnerArgs(args);
    if (parsed.help) {
        std::cout << RunnerUsage;
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "shunter: " << parsed.error << "\n" << RunnerUsage;
        return 1;
    }
    const RunnerOptions& o = *parsed.options;

    // The script first: a wrong name fails before the game is painted.
    std::ifstream file;
    // Stands in when no script is named: run() finds no lines, so the program just loads the scene
    // and ends.
    std::istringstream none;
    std::istream* script = &none;
    if (o.script == "-") {
        script = &std::cin;
    } else if (!o.script.empty()) {
        file.open(o.script);
        if (!file) {
            std::cerr << "shunter: cannot read the script '" << o.script << "'\n";
            return 1;
        }
        script = &file;
    }

    // The log, store, renderer and audio are declared before the world, so they are destroyed
    // after it and still exist while its objects go.
    StderrFileLog log;
    std::unique_ptr<SettingsStore> store = openSettings(o.settingsFile, std::cerr, &log);
    if (!store) return 1;
    TextServices text = openText(o.fontsDir, std::cerr);
    SoftwareRenderer renderer(o.width, o.height, text.rasterise);
    HeadlessAudio audio;
    World world(&renderer, audio.output());
    // Empty when the fonts could not be opened; the world then keeps its own way of measuring.
    if (text.measure) world.setTextMeasure(text.measure);
    world.provide<SettingsStore>(store.get());
    world.provide<DebugLog>(&log);
    // A fixed system language, so that a first run plays the same anywhere.
    RecordingPhonePlatform phone(buildPackageIdentifier(), "EN");
    world.provide<PhonePlatform>(&phone);
    // Comes before the scene is looked up, so scenes added here can be found.
    if (game.install) game.install(world);
    // After the game's own: the day on the command line wins over the clock.
    FixedCalendar today(o.today);
    if (!o.today.empty()) world.provide<Calendar>(&today);

    std::string scene = o.scene.empty() ? game.firstScene : o.scene;
    if (!world.hasScene(scene)) {
        std::cerr << "shunter: no scene named '" << scene << "'\n";
        return 1;
    }
    HeadlessRunner runner(world, renderer, *store, o, std::cout, std::cerr, &audio);
    if (!runner.loadScene(scene)) {
        std::cerr << "shunter: the scene '" << scene << "' did not come up\n";
        return 1;
    }

    // parseRunnerArgs refuses a soak together with a script, so no script is passed over here.
    int status = o.soakSeconds > 0 ? runner.soak(o.soakSeconds, o.seed, world.sceneNames(), game.soakCheck)
                                   : runner.run(*script);
    flushSettings(*store);
    return status;
}

}  // namespace shunter
