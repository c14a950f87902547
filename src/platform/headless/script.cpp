/*
 * Turns one line of text into a ScriptCommand or an error message, without keeping state between
 * calls. The line is trimmed and its first word picks a branch, which checks what follows and
 * fills the fields that command uses. Splitting works on views into the caller's text, and names
 * and values are copied into strings before the result is returned, so a command outlives its
 * line. The number and size readers report failure as an empty optional, which the branches turn
 * into messages.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

namespace shunter {

namespace {

// The '\r' lets a line with Windows line endings read the same: "quit\r" is still "quit".
constexpr std::string_view Blanks = " \t\r\n";

std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(Blanks);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(Blanks);
    return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
    size_t end = s.find_first_of(Blanks);
    std::string_view word = s.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
    return word;
}

// Each rest comes back trimmed, so a run of blanks between words yields no empty entries.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        std::string_view rest;
        out.push_back(firstWord(s, rest));
        s = rest;
    }
    return out;
}

// The message must not be empty: an empty one with no command means a skipped line.
ScriptLine fail(std::string message) { return {std::nullopt, std::move(message)}; }

ScriptLine ok(ScriptCommand command) { return {std::move(command), {}}; }

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "1.5x", and isfinite refuses "inf" and "nan",
    // which from_chars reads as numbers.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
#else
    // The browser build's standard library reads no floating-point numbers
    // with from_chars; a stream in the classic locale reads the same forms.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    std::istringstream in{std::string(text)};
    // Keeps the decimal point a dot, whatever the global locale is.
    in.imbue(std::locale::classic());
    if (!(in >> value) || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
#endif
    return value;
}

std::string quotedLine(std::string_view line) {
    constexpr std::size_t Most = 200;
    if (line.size() <= Most) return std::string(line);
    return std::string(line.substr(0, Most)) + "... (" + std::to_string(line.size()) + " bytes)";
}

std::optional<int32_t> parseInt32(std::string_view text) {
    // from_chars takes no plus sign, so one is dropped first: "+7" reads as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value past 32 bits, such as 2147483648, sets ec; "12a" stops early and fails the end
    // check.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<ScreenSize> parseScreenSize(std::string_view text, int lo, int hi) {
    // Splits at the first 'x', so "800x600x2" leaves "600x2" as the height, which is no integer
    // and fails.
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    std::optional<int32_t> w = parseInt32(text.substr(0, x)), h = parseInt32(text.substr(x + 1));
    if (!w || !h || *w < lo || *w > hi || *h < lo || *h > hi) return std::nullopt;
    return ScreenSize{*w, *h};
}

ScriptLine parseScriptLine(std::string_view raw) {
    std::string_view line = trim(raw);
    // Only a '#' at the start makes a comment; in "tap #3" it belongs to the name.
    if (line.empty() || line.front() == '#') return {};

    std::string_view rest;
    std::string_view verb = firstWord(line, rest);
    // Commands that count their arguments use args; those whose name or value may hold blanks use
    // rest.
    std::vector<std::string_view> args = words(rest);
    using Kind = ScriptCommand::Kind;
    ScriptCommand cmd;

    auto noArgs = [&](Kind kind) {
        if (!args.empty()) return fail(std::string(verb) + " takes nothing after it");
        cmd.kind = kind;
        return ok(cmd);
    };
    // Takes the rest of the line as one name, inner blanks included: "tap Big Door" looks for "Big
    // Door".
    auto oneName = [&](Kind kind, const char* what) {
        if (rest.empty()) return fail(std::string(verb) + " needs " + what);
        cmd.kind = kind;
        cmd.name = std::string(rest);
        return ok(cmd);
    };
    auto seconds = [&](Kind kind, double lo, double hi, const char* range) {
        std::optional<double> s = args.size() == 1 ? parseNumber(args[0]) : std::nullopt;
        // Both limits are allowed. NaN would slip through these comparisons, but parseNumber has
        // already refused it.
        if (!s || *s < lo || *s > hi) return fail(std::string(verb) + " needs a number of seconds, " + range);
        cmd.kind = kind;
        cmd.seconds = *s;
        return ok(cmd);
    };

    if (verb == "frames") {
        std::optional<int32_t> n = args.size() == 1 ? parseInt32(args[0]) : std::nullopt;
        if (!n || *n < 0 || *n > MaxLineFrames) return fail("frames needs a whole number of frames, 0 to 10000000");
        cmd.kind = Kind::Frames;
        cmd.frames = *n;
        return ok(cmd);
    }
    // The ranges in the messages are written out by hand, so a changed limit in script.h needs its
    // text changed here too.
    if (verb == "wait") return seconds(Kind::Wait, 0, MaxWaitSeconds, "0 to 86400");
    if (verb == "dt") return seconds(Kind::Step, MinFrameStep, MaxFrameStep, "0.0001 to 10");
    if (verb == "tap") return oneName(Kind::Tap, "the name or tag of an object");
    if (verb == "click") return oneName(Kind::Click, "the name or tag of an object");
    if (verb == "load") return oneName(Kind::Load, "the name of a scene");
    if (verb == "tap-at") {
        std::optional<double> x = args.size() == 2 ? parseNumber(args[0]) : std::nullopt;
        std::optional<double> y = args.size() == 2 ? parseNumber(args[1]) : std::nullopt;
        if (!x || !y) return fail("tap-at needs two numbers: X Y in world units");
        cmd.kind = Kind::TapAt;
        cmd.at = {float(*x), float(*y)};
        return ok(cmd);
    }
    if (verb == "swipe") {
        const bool known = args.size() == 1 && (args[0] == "up" || args[0] == "down" || args[0] == "left" ||
                                                 args[0] == "right");
        if (!known) return fail("swipe needs a direction: up, down, left or right");
        cmd.kind = Kind::Swipe;
        cmd.name = std::string(args[0]);
        return ok(cmd);
    }
    if (verb == "drag") {
        std::optional<double> n[5];
        bool good = args.size() == 5;
        // Stops at the first bad number; with a wrong argument count it never runs, so args is not
        // read past its end.
        for (size_t i = 0; good && i < 5; ++i) good = (n[i] = parseNumber(args[i])).has_value();
        // n[4] is read only when all five numbers parsed.
        if (!good || *n[4] < MinFrameStep || *n[4] > MaxDragSeconds)
            return fail("drag needs X1 Y1 X2 Y2 in world units and SECONDS from 0.0001 to 60");
        cmd.kind = Kind::Drag;
        cmd.at = {float(*n[0]), float(*n[1])};
        cmd.to = {float(*n[2]), float(*n[3])};
        cmd.seconds = *n[4];
        return ok(cmd);
    }
    if (verb == "key") {
        if (args.size() != 1 || args[0] != "back") return fail("key knows only: key back");
        cmd.kind = Kind::KeyBack;
        return ok(cmd);
    }
    if (verb == "set") {
        std::string_view value;
        std::string_view key = firstWord(rest, value);
        if (key.empty() || value.empty()) return fail("set needs a key and a value");
        cmd.kind = Kind::Set;
        cmd.name = std::string(key);
        cmd.text = std::string(value);
        // The text is kept either way: "set level 7" gives "7" and 7, while 3000000000 does not
        // fit and stays text only.
        cmd.number = parseInt32(value);
        return ok(cmd);
    }
    if (verb == "shot") {
        std::string_view file = rest;
        // More than four characters, so ".png" alone is refused; the match is case-sensitive.
        bool png = file.size() > 4 && file.substr(file.size() - 4) == ".png";
        if (!png) return fail("shot needs a file name ending in .png");
        // front() relies on the check above having refused an empty name. Two dots are refused
        // anywhere, even in "a..b.png", while "menu/a.png" passes.
        if (file.front() == '/' || file.find("..") != std::string_view::npos)
            return fail("shot takes a file name inside the shots folder");
        cmd.kind = Kind::Shot;
        cmd.name = std::string(file);
        return ok(cmd);
    }
    if (verb == "size") {
        std::optional<ScreenSize> size =
            args.size() == 1 ? parseScreenSize(args[0], MinScreenSide, MaxScreenSide) : std::nullopt;
        if (!size) return fail("size needs WIDTHxHEIGHT in pixels, 1 to 4096 each");
        cmd.kind = Kind::Size;
        cmd.width = size->width;
        cmd.height = size->height;
        return ok(cmd);
    }
    if (verb == "dump") return noArgs(Kind::Dump);
    if (verb == "settings") return noArgs(Kind::Settings);
    if (verb == "quit") return noArgs(Kind::Quit);
    // The runner quotes the whole line after the message: the word is kept short.
    constexpr std::size_t MostShown = 40;
    return fail("unknown command '" + std::string(verb.substr(0, MostShown)) + (verb.size() > MostShown ? "...'" : "'"));
}

}  // namespace shunter
