/*
 * Checks the parser of tutorial script files and the mapping between yard docks and tutorial
 * docks. parseTutorialScripts yields either a list of scripts, compared whole with the expected
 * moves, or an error that starts with file and line. Tables cover the accepted and rejected forms,
 * and a loop of random input then checks that whatever is accepted still keeps the rules on dock
 * numbers. The last tests take the dock mapping in both directions, including numbers outside its
 * range.
 */
#include "tutorial/tutorial_script.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>

namespace shunter::tutorial {
namespace {

struct AcceptedCase {
    const char* what;
    std::string file;
    // Indexed by level number. Levels start at 1, so slot 0 holds an empty script, and a file
    // without levels gives a list of one entry, not an empty list.
    TutorialScriptList scripts;
};

// googletest finds this by its name and argument type and prints the case's title instead of
// dumping the struct.
void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.what; }

class AcceptedScriptsTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedScriptsTest, ReadsEveryMove) {
    const AcceptedCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const TutorialScriptsParse parse = parseTutorialScripts(c.file, "t.txt");
    ASSERT_TRUE(parse.scripts) << parse.error;
    EXPECT_EQ(*parse.scripts, c.scripts);
}

INSTANTIATE_TEST_SUITE_P(
    Format, AcceptedScriptsTest,
    testing::Values(AcceptedCase{"empty file", "", {{}}},
                    AcceptedCase{"comments only", "# nothing\n   # still nothing\n\n", {{}}},
                    AcceptedCase{"two levels", "level 1\n2 3\n4 2\nlevel 2\n1 4\n", {{}, {{{2, 3}, {4, 2}}}, {{{1, 4}}}}},
                    AcceptedCase{"comments after words, tabs, CRLF, no final line feed",
                                 "level 1 # first\r\n\t1\t2 # take from 1\r\n3  4",
                                 {{}, {{{1, 2}, {3, 4}}}}}));

struct RejectedCase {
    const char* what;
    std::string file;
    int line;
    const char* complaint;
};

void PrintTo(const RejectedCase& c, std::ostream* out) { *out << c.what; }

class RejectedScriptsTest : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedScriptsTest, NamesFileLineAndFault) {
    const RejectedCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const TutorialScriptsParse parse = parseTutorialScripts(c.file, "data/tutorial/x.txt");
    ASSERT_FALSE(parse.scripts);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(parse.error.rfind("data/tutorial/x.txt:" + std::to_string(c.line) + ": ", 0), 0u) << parse.error;
    EXPECT_NE(parse.error.find(c.complaint), std::string::npos) << parse.error;
}

// For a level out of order the message names the number that was due, not the one found: after
// level 1, both "level 3" and a second "level 1" must mention level 2.
INSTANTIATE_TEST_SUITE_P(
    Format, RejectedScriptsTest,
    testing::Values(
        RejectedCase{"move before any level", "# head\n1 2\n", 2, "before the first"},
        RejectedCase{"levels start at 1", "level 0\n1 2\n", 1, "level 1"},
        RejectedCase{"level skipped", "level 1\n1 2\nlevel 3\n1 2\n", 3, "level 2"},
        RejectedCase{"level repeated", "level 1\n1 2\nlevel 1\n", 3, "level 2"},
        RejectedCase{"level without a number", "level\n", 1, "level 1"},
        RejectedCase{"level with two numbers", "level 1 2\n", 1, "level 1"},
        RejectedCase{"level number not a number", "level one\n", 1, "level 1"},
        RejectedCase{"empty level followed by another", "level 1\n\nlevel 2\n1 2\n", 1, "level 1 has no moves"},
        RejectedCase{"empty last level", "level 1\n1 2\nlevel 2\n# none\n", 3, "level 2 has no moves"},
        RejectedCase{"yard dock number instead of tutorial number", "level 1\n3 9\n", 2, "1 to 4"},
        RejectedCase{"dock zero", "level 1\n0 2\n", 2, "1 to 4"},
        RejectedCase{"negative dock", "level 1\n-1 2\n", 2, "1 to 4"},
        RejectedCase{"one dock only", "level 1\n2\n", 2, "1 to 4"},
        RejectedCase{"three docks", "level 1\n1 2 3\n", 2, "1 to 4"},
        RejectedCase{"words glued", "level 1\n1,2\n", 2, "1 to 4"},
        RejectedCase{"move onto itself", "level 1\n1 2\n3 3\n", 3, "onto itself"},
        RejectedCase{"unknown word", "level 1\nmove 1 2\n", 2, "1 to 4"}));

TEST(TutorialScriptsParseTest, SurvivesRandomAndDamagedInput) {
    const std::string valid = "level 1\n2 3\n4 2\nlevel 2\n4 1\n3 4 # c\n";
    std::mt19937 random(8022);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string alphabet = "level 01234-\n\r\t#";
    // Rounds take turns between three inputs: up to 60 arbitrary bytes, up to 88 characters of the
    // format's own alphabet, which get further into the parser, and a damaged valid file. The
    // fixed seed lets a failure be repeated.
    for (int round = 0; round < 3000; ++round) {
        std::string input;
        if (round % 3 == 0) {
            for (int i = round % 61; i > 0; --i) input += static_cast<char>(byte(random));
        } else if (round % 3 == 1) {
            for (int i = round % 89; i > 0; --i) input += alphabet[random() % alphabet.size()];
        } else {
            input = valid;
            // One byte is replaced and the text is then cut to a length from 0 to its full size.
            // The cut may remove the changed byte and leave a valid beginning, so both outcomes
            // are allowed below.
            input[random() % input.size()] = static_cast<char>(byte(random));
            input.resize(random() % (input.size() + 1));
        }
        const TutorialScriptsParse parse = parseTutorialScripts(input, "fuzz.txt");
        if (parse.scripts) {
            ASSERT_TRUE(parse.error.empty());
            ASSERT_FALSE(parse.scripts->empty());
            for (std::size_t level = 1; level < parse.scripts->size(); ++level) {
                for (const TutorialMove& move : (*parse.scripts)[level].moves) {
                    ASSERT_TRUE(move.from >= 1 && move.from <= 4 && move.to >= 1 && move.to <= 4 &&
                                move.from != move.to);
                }
            }
        } else {
            ASSERT_EQ(parse.error.rfind("fuzz.txt:", 0), 0u) << parse.error;
        }
    }
}

struct DockNumbers {
    int gameDock;
    int tutorialDock;
};

class DockNumberTest : public testing::TestWithParam<DockNumbers> {};

// Yard docks 3, 4, 9 and 10 become 1 to 4, and the other numbers tried, even 0, -1 and 13, become
// 1. A result of 1 is therefore no proof that the yard dock was 3.
TEST_P(DockNumberTest, MapsTheYardsDocksOntoTutorialDocks) {
    EXPECT_EQ(transformGameDockNo_to_tutorialDocNo(GetParam().gameDock), GetParam().tutorialDock)
        << GetParam().gameDock;
}

INSTANTIATE_TEST_SUITE_P(Docks, DockNumberTest,
                         testing::Values(DockNumbers{3, 1}, DockNumbers{4, 2}, DockNumbers{9, 3},
                                         DockNumbers{10, 4}, DockNumbers{1, 1}, DockNumbers{2, 1},
                                         DockNumbers{5, 1}, DockNumbers{8, 1}, DockNumbers{11, 1},
                                         DockNumbers{12, 1}, DockNumbers{0, 1}, DockNumbers{-1, 1},
                                         DockNumbers{13, 1}));

// The way back is exact only from the tutorial side: 2 gives 4 and 4 gives 2, but yard dock 5
// gives 1, which leads to 3. Numbers outside the tutorial's docks give 0.
TEST(DockNumberTest, TutorialDocksLeadBackToTheYard) {
    for (int tutorialDock = 1; tutorialDock <= TutorialDockCount; ++tutorialDock) {
        const int gameDock = gameDockNoOfTutorialDock(tutorialDock);
        EXPECT_EQ(transformGameDockNo_to_tutorialDocNo(gameDock), tutorialDock);
    }
    for (int outside : {0, 5, -1}) EXPECT_EQ(gameDockNoOfTutorialDock(outside), 0) << outside;
}

}  // namespace
}  // namespace shunter::tutorial
