/*
 * Feeds single script lines to the parser from tables and checks for one of three results: a
 * command with its fields filled, neither command nor error for blank lines and comments, or an
 * error without a command. The smaller readers, for whole 32-bit integers and for sizes such as
 * 1280x720, are called directly as well. The cases share no state, so they can be added or
 * reordered freely.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

using Kind = ScriptCommand::Kind;

// One accepted line and the command expected from it. The cases fill these fields by position, so
// their order matters. A field left out keeps its default and is still compared, so a stray value
// in an unrelated field fails the case.
struct GoodLine {
    const char* line;
    Kind kind;
    int frames = 0;
    double seconds = 0;
    std::string name = {};
    Vec2 at = {};
    std::string text = {};
    // Expected only where the text is a whole 32-bit integer: "250" gives 250, while "3000000000"
    // and "1.5" keep just their text.
    std::optional<int32_t> number = std::nullopt;
    int width = 0, height = 0;
};

TEST(ScriptLine, UnderstandsEveryCommand) {
    // Several cases sit at the top of what is accepted: 10000000 frames, a step of 10, a wait of
    // 86400. Names and values keep their inner spaces, so "tap Play Button" names "Play Button".
    const GoodLine cases[] = {
        {"frames 10", Kind::Frames, 10},
        {"frames 0", Kind::Frames, 0},
        {"frames 10000000", Kind::Frames, 10000000},
        {"  frames\t3  ", Kind::Frames, 3},
        {"wait 1.5", Kind::Wait, 0, 1.5},
        {"wait 0", Kind::Wait, 0, 0},
        {"dt 0.02", Kind::Step, 0, 0.02},
        {"dt 10", Kind::Step, 0, 10},
        {"wait 86400", Kind::Wait, 0, 86400},
        {"tap dock7", Kind::Tap, 0, 0, "dock7"},
        {"tap Play Button", Kind::Tap, 0, 0, "Play Button"},
        {"tap-at 1.25 -3", Kind::TapAt, 0, 0, "", {1.25f, -3}},
        {"click UndoConfirm", Kind::Click, 0, 0, "UndoConfirm"},
        {"swipe left", Kind::Swipe, 0, 0, "left"},
        {"swipe up", Kind::Swipe, 0, 0, "up"},
        {"drag 1 -2.5 3 4 0.25", Kind::Drag, 0, 0.25, "", {1, -2.5f}},
        {"key back", Kind::KeyBack},
        {"set coins 250", Kind::Set, 0, 0, "coins", {}, "250", 250},
        {"set world -1", Kind::Set, 0, 0, "world", {}, "-1", -1},
        {"set name Big Yard", Kind::Set, 0, 0, "name", {}, "Big Yard"},
        {"set big 3000000000", Kind::Set, 0, 0, "big", {}, "3000000000"},
        {"set half 1.5", Kind::Set, 0, 0, "half", {}, "1.5"},
        {"load GamePlay", Kind::Load, 0, 0, "GamePlay"},
        {"shot start.png", Kind::Shot, 0, 0, "start.png"},
        {"shot menus/main.png", Kind::Shot, 0, 0, "menus/main.png"},
        {"dump", Kind::Dump},
        {"settings", Kind::Settings},
        {"quit", Kind::Quit},
        {"size 1024x768", Kind::Size, 0, 0, "", {}, "", std::nullopt, 1024, 768},
        {"size 390x844", Kind::Size, 0, 0, "", {}, "", std::nullopt, 390, 844},
    };
    for (const GoodLine& c : cases) {
        ScriptLine parsed = parseScriptLine(c.line);
        // Stops the test here because the lines below dereference the command.
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        EXPECT_TRUE(parsed.error.empty()) << c.line;
        const ScriptCommand& cmd = *parsed.command;
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.frames, c.frames) << c.line;
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds) << c.line;
        EXPECT_EQ(cmd.name, c.name) << c.line;
        EXPECT_EQ(cmd.at, c.at) << c.line;
        EXPECT_EQ(cmd.text, c.text) << c.line;
        EXPECT_EQ(cmd.number, c.number) << c.line;
        EXPECT_EQ(cmd.width, c.width) << c.line;
        EXPECT_EQ(cmd.height, c.height) << c.line;
    }
}

TEST(ScriptLine, ADragKnowsWhereItEnds) {
    // The numbers are start x and y, end x and y, then the seconds. The table above compares only
    // the start, so the end is checked here.
    ScriptLine parsed = parseScriptLine("drag 0 -3 0.5 2 1");
    ASSERT_TRUE(parsed.command) << parsed.error;
    EXPECT_EQ(parsed.command->at, (Vec2{0, -3}));
    EXPECT_EQ(parsed.command->to, (Vec2{0.5f, 2}));
}

TEST(ScriptLine, SkipsBlankLinesAndComments) {
    // A carriage return counts as blank, and a comment needs no space after its sign, so "#tap
    // dock1" does not become a tap.
    for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented comment", "#tap dock1"}) {
        ScriptLine parsed = parseScriptLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

TEST(ScriptLine, ExplainsWhatItDoesNotUnderstand) {
    struct BadLine {
        const char* line;
        const char* message;  // a part of the error
    };
    // Some cases lie just beyond a value accepted above, such as 10000001 frames or a step of 11.
    // Others have the wrong number of words, a value of the wrong form, or a path leading out of
    // the shots folder.
    const BadLine cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Frames 3", "unknown command 'Frames'"},
        {"frames", "frames needs"},
        {"frames -1", "frames needs"},
        {"frames 2.5", "frames needs"},
        {"frames 3 4", "frames needs"},
        {"frames lots", "frames needs"},
        {"frames 10000001", "frames needs"},
        {"wait", "wait needs"},
        {"wait -1", "wait needs"},
        {"wait soon", "wait needs"},
        {"wait nan", "wait needs"},
        {"dt 0", "dt needs"},
        // A step that cannot move the clock, or a wait of years, would keep a
        // driving program waiting for ever.
        {"dt 1e-300", "dt needs"},
        {"dt 11", "dt needs"},
        {"wait 1e9", "wait needs"},
        {"tap", "tap needs"},
        {"click", "click needs"},
        {"tap-at 1", "tap-at needs"},
        {"tap-at 1 2 3", "tap-at needs"},
        {"tap-at x 2", "tap-at needs"},
        {"swipe", "swipe needs a direction"},
        {"swipe sideways", "swipe needs a direction"},
        {"swipe up left", "swipe needs a direction"},
        {"drag 1 2 3 4", "drag needs"},
        {"drag 1 2 3 4 0", "drag needs"},
        {"drag 1 2 3 4 61", "drag needs"},
        {"drag a 2 3 4 1", "drag needs"},
        {"key escape", "key knows only"},
        {"key", "key knows only"},
        {"set coins", "set needs"},
        {"set", "set needs"},
        {"load", "load needs"},
        {"shot", "shot needs"},
        {"shot picture.bmp", "shot needs"},
        {"shot /tmp/x.png", "inside the shots folder"},
        {"shot ../x.png", "inside the shots folder"},
        {"dump now", "dump takes nothing"},
        {"quit please", "quit takes nothing"},
        {"size", "size needs"},
        {"size 1024 768", "size needs"},
        {"size 0x768", "size needs"},
        {"size 5000x768", "size needs"},
        {"size 1024x", "size needs"},
    };
    for (const BadLine& c : cases) {
        ScriptLine parsed = parseScriptLine(c.line);
        EXPECT_FALSE(parsed.command) << c.line;
        // Only a part is looked for, so the rest of a message can be reworded without touching the
        // table.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.line << " -> " << parsed.error;
    }
}

TEST(ScriptLine, ReadsIntegersOnlyWhenWhole) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // 2147483647 and -2147483648 are the ends of the range; one past the top gives nothing instead
    // of wrapping round. The lowest value is written as a subtraction because 2147483648 itself
    // does not fit a 32-bit int.
    const Case cases[] = {
        {"0", 0},           {"42", 42},       {"-7", -7},          {"+7", 7},
        {"2147483647", 2147483647}, {"-2147483648", int32_t(-2147483647 - 1)},
        {"2147483648", {}}, {"", {}},         {"-", {}},           {"++1", {}},
        {"1e3", {}},        {"12abc", {}},    {" 1", {}},          {"0x10", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(ScreenSize, ReadsWidthByHeightWithinTheLimits) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> size;
    };
    // Both ends of 1 to 4096 are accepted, 0 and 4097 are not. The separator must be a small x
    // with a number on both sides and nothing after them.
    const Case cases[] = {
        {"1280x720", std::pair{1280, 720}}, {"1x1", std::pair{1, 1}}, {"4096x4096", std::pair{4096, 4096}},
        {"4097x10", {}}, {"0x10", {}},   {"10x0", {}},   {"-5x10", {}},   {"1280", {}},
        {"1280X720", {}}, {"x720", {}},   {"1280x", {}},  {"12 80x720", {}}, {"1280x720x3", {}}, {"", {}},
    };
    for (const Case& c : cases) {
        std::optional<ScreenSize> got = parseScreenSize(c.text, 1, 4096);
        // Once both agree on whether there is a size, a value in got means the expected pair can
        // be dereferenced too.
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->width, c.size->first) << c.text;
            EXPECT_EQ(got->height, c.size->second) << c.text;
        }
    }
}

}  // namespace
}  // namespace shunter
