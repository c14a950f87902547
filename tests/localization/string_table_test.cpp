/*
 * Feeds whole files held in strings to parseStringTable and checks both outcomes: the exact maps
 * of an accepted file, and the position and wording of the error for a rejected one. Two lists of
 * cases drive two parameterised tests, so a new format rule needs only a new row in one of them.
 * The last test builds its input from a random generator and checks only the form of the error.
 * The second argument of the parser is the name its messages must start with.
 */
#include "localization/string_table.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>

namespace shunter::localization {
namespace {

using namespace std::string_literals;

using Texts = std::map<std::string, std::string, std::less<>>;
using Sizes = std::map<std::string, int32_t, std::less<>>;

// One file the parser must take, with the full content expected of both maps, so an extra entry
// fails the case as surely as a missing one. The map types, comparator included, have to stay the
// same as in the parsed table, because == on std::map compares only maps of one type.
struct AcceptedCase {
    const char* what;
    std::string file;
    Texts texts;
    Sizes sizes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AcceptedCase. Without it a failing case would be printed as a dump of its bytes.
void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.what; }

class AcceptedTableTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedTableTest, ReadsEveryEntry) {
    const AcceptedCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const StringTableParse parse = parseStringTable(c.file, "t.txt");
    // Stops here on a failed parse, so the report shows the parser's own message instead of two
    // map differences.
    ASSERT_TRUE(parse.ok()) << parse.error;
    EXPECT_EQ(parse.table.texts, c.texts);
    EXPECT_EQ(parse.table.textSizes, c.sizes);
}

INSTANTIATE_TEST_SUITE_P(
    Format, AcceptedTableTest,
    testing::Values(
        AcceptedCase{"empty file", "", {}, {}},
        AcceptedCase{"comments and blank lines only", "# nothing yet\n\n   \n\t# indented\n", {}, {}},
        AcceptedCase{"texts and sizes",
                     "[texts]\nLABEL_Music = \"Musik\"\nLABEL_Tips = \"Tipps\"\n[sizes]\nLABEL_Music = 135\n",
                     {{"LABEL_Music", "Musik"}, {"LABEL_Tips", "Tipps"}},
                     {{"LABEL_Music", 135}}},
        AcceptedCase{"escapes", "[texts]\nK = \"a\\nb \\\"q\\\" \\\\ end\"\n", {{"K", "a\nb \"q\" \\ end"}}, {}},
        AcceptedCase{"leading and trailing line feeds and blanks",
                     "[texts]\nK = \"\\n two  blanks \\n\"\n",
                     {{"K", "\n two  blanks \n"}},
                     {}},
        AcceptedCase{"empty text", "[texts]\nNONE = \"\"\n", {{"NONE", ""}}, {}},
        AcceptedCase{"hash and equals inside a text", "[texts]\nK = \"7 (#) = x\"\n", {{"K", "7 (#) = x"}}, {}},
        AcceptedCase{"UTF-8 texts", "[texts]\nRU = \"Монет:\"\nFR = \"Vous n’avez\"\n",
                     {{"RU", "Монет:"}, {"FR", "Vous n’avez"}},
                     {}},
        AcceptedCase{"no blanks, tabs, CRLF, no final line feed",
                     "[texts]\r\nA=\"x\"\r\n\tB\t=\t\"y\"\t\r\n[sizes]\r\nA=1",
                     {{"A", "x"}, {"B", "y"}},
                     {{"A", 1}}},
        AcceptedCase{"byte order mark", "\xEF\xBB\xBF[texts]\nA = \"x\"\n", {{"A", "x"}}, {}},
        AcceptedCase{"keys differ by case", "[texts]\nkey = \"a\"\nKEY = \"b\"\n", {{"key", "a"}, {"KEY", "b"}}, {}},
        AcceptedCase{"same key as text and size, sections reopened",
                     "[sizes]\nA = 2147483647\n[texts]\nA = \"x\"\n[sizes]\nB = 9\n",
                     {{"A", "x"}},
                     {{"A", 2147483647}, {"B", 9}}}));

struct RejectedCase {
    const char* what;
    std::string file;
    int line;
    const char* complaint;  // a part of the message
};

void PrintTo(const RejectedCase& c, std::ostream* out) { *out << c.what; }

class RejectedTableTest : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedTableTest, NamesFileLineAndFault) {
    const RejectedCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const StringTableParse parse = parseStringTable(c.file, "data/strings/xx.txt");
    ASSERT_FALSE(parse.ok());
    EXPECT_EQ(parse.error.rfind("data/strings/xx.txt:" + std::to_string(c.line) + ": ", 0), 0u) << parse.error;
    EXPECT_NE(parse.error.find(c.complaint), std::string::npos) << parse.error;
    // An error must not leave a half-filled table: in the duplicate rows the first A was read
    // without fault, yet both maps have to come back empty.
    EXPECT_TRUE(parse.table.texts.empty());
    EXPECT_TRUE(parse.table.textSizes.empty());
}

// The complaint pins down which check reports the fault: a dash or a NUL after a key counts as a
// missing '=', not as a bad key. The NUL row needs the s suffix. As a plain literal its file would
// end at the NUL, and the row would still pass, as a mere copy of "key alone".
INSTANTIATE_TEST_SUITE_P(
    Format, RejectedTableTest,
    testing::Values(
        RejectedCase{"entry before any section", "# head\nA = \"x\"\n", 2, "section"},
        RejectedCase{"unknown section", "[texts]\nA = \"x\"\n[colours]\n", 3, "[colours]"},
        RejectedCase{"unclosed section header", "[texts\n", 1, "[texts"},
        RejectedCase{"key starting with a digit", "[texts]\n1A = \"x\"\n", 2, "key"},
        RejectedCase{"key with a dash", "[texts]\nLABEL-Play = \"x\"\n", 2, "'='"},
        RejectedCase{"missing equals", "[texts]\nA \"x\"\n", 2, "'='"},
        RejectedCase{"key alone", "[texts]\nA\n", 2, "'='"},
        RejectedCase{"unquoted text", "[texts]\nA = x\n", 2, "double quotes"},
        RejectedCase{"unterminated text", "[texts]\nA = \"x\n", 2, "closing"},
        RejectedCase{"text split over two lines", "[texts]\nA = \"x\ny\"\n", 2, "closing"},
        RejectedCase{"backslash at the end", "[texts]\nA = \"x\\\n", 2, "closing"},
        RejectedCase{"unknown escape", "[texts]\nA = \"\\t\"\n", 2, "escape"},
        RejectedCase{"raw tab in a text", "[texts]\nA = \"a\tb\"\n", 2, "control character"},
        RejectedCase{"carriage return inside a text", "[texts]\nA = \"a\rb\"\n", 2, "control character"},
        RejectedCase{"junk after the text", "[texts]\nA = \"x\" y\n", 2, "after the closing quote"},
        RejectedCase{"second text on the line", "[texts]\nA = \"x\" \"y\"\n", 2, "after the closing quote"},
        RejectedCase{"duplicate text key", "[texts]\nA = \"x\"\n\nA = \"y\"\n", 4, "first on line 2"},
        RejectedCase{"duplicate size key across reopened sections", "[sizes]\nA = 1\n[texts]\n[sizes]\nA = 2\n", 5,
                     "first on line 2"},
        RejectedCase{"zero size", "[sizes]\nA = 0\n", 2, "font size"},
        RejectedCase{"negative size", "[sizes]\nA = -5\n", 2, "font size"},
        RejectedCase{"size too large", "[sizes]\nA = 2147483648\n", 2, "font size"},
        RejectedCase{"fractional size", "[sizes]\nA = 12.5\n", 2, "font size"},
        RejectedCase{"quoted size", "[sizes]\nA = \"12\"\n", 2, "font size"},
        RejectedCase{"missing size", "[sizes]\nA =\n", 2, "font size"},
        RejectedCase{"invalid UTF-8 in a text", "[texts]\nA = \"ok\"\nB = \"\xD0\"\n", 3, "UTF-8"},
        RejectedCase{"invalid UTF-8 in a comment", "# \xFF\n", 1, "UTF-8"},
        RejectedCase{"NUL byte outside a text", "[texts]\nA\0 = \"x\"\n"s, 2, "'='"}));

// Random bytes, and valid tables with random damage, must give a table or a
// message naming the file and a line, never a crash.
TEST(StringTableParseTest, SurvivesRandomAndDamagedInput) {
    // Holds a comment, both sections, an escape and multi-byte letters, so a changed byte can hit
    // each of these parts of the format.
    const std::string valid =
        "# a table\n[texts]\nLABEL_Play = \"Jouer\"\nDIALOG_Undo = \"Êtes-vous\\nsûr?\"\n[sizes]\nLABEL_Play = 110\n";
    // The fixed seed makes a failure come back on the next run.
    std::mt19937 random(20261222);
    // Drawn as int and cast later, because the standard does not allow char types for
    // uniform_int_distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    // Made of characters the format gives a meaning to, plus single bytes of multi-byte letters,
    // so these inputs get deeper into the parser than plain random bytes do.
    const std::string alphabet = "[]=\"\\#\n\r\t abnLABEL_0123456789\xD0\x9C\xE2\x80\x99";
    for (int round = 0; round < 3000; ++round) {
        std::string input;
        // The three kinds of input take turns. Round 0 gives an empty file, and the remainders by
        // 97 and 131 sweep the lengths from 0 to 96 and from 0 to 130.
        switch (round % 3) {
        case 0:
            for (int i = round % 97; i > 0; --i) input += static_cast<char>(byte(random));
            break;
        case 1:
            for (int i = round % 131; i > 0; --i) input += alphabet[random() % alphabet.size()];
            break;
        default:
            input = valid;
            for (int flips = 1 + round % 4; flips > 0; --flips) {
                input[random() % input.size()] = static_cast<char>(byte(random));
            }
            // The + 1 lets the cut keep the whole text as well as nothing at all.
            input.resize(random() % (input.size() + 1));
            break;
        }
        const StringTableParse parse = parseStringTable(input, "fuzz.txt");
        // Damage may still leave a valid table, so success is accepted whatever it holds.
        if (!parse.ok()) {
            ASSERT_EQ(parse.error.rfind("fuzz.txt:", 0), 0u) << parse.error;
        }
    }
}

}  // namespace
}  // namespace shunter::localization
