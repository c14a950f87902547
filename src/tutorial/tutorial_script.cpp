/*
 * Parses tutorial scripts into a list indexed by level and translates between tutorial and yard
 * dock numbers. The parser takes the text line by line, cuts off the comment, splits the rest into
 * words and either opens a level or adds a move to the last one opened. A non-empty `why` is its
 * one sign of failure: it ends the loop and turns the result into an error without a list.
 */
#include "tutorial/tutorial_script.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace shunter::tutorial {

namespace {

// The docks a level of four fills first, in the play scene's dock order.
constexpr std::array<int, TutorialDockCount> GameDockOfTutorialDock{3, 4, 9, 10};

// The words are views into the caller's text and must not outlive it. Counting '\r' as a space
// lets files with Windows line ends read the same.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        // The last word may have no space after it; min() then turns npos into the end of the
        // line.
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

std::optional<int> numberOf(std::string_view word) {
    int value = 0;
    const auto [stop, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A number too large for int sets failure, and leftover characters keep stop short of the end,
    // so "2x" is refused instead of read as 2.
    if (failure != std::errc() || stop != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<int> tutorialDockOf(std::string_view word) {
    const std::optional<int> dock = numberOf(word);
    if (!dock || *dock < 1 || *dock > TutorialDockCount) return std::nullopt;
    return dock;
}

}  // namespace

TutorialScriptsParse parseTutorialScripts(std::string_view text, std::string_view fileName) {
    // The placeholder for level 0 makes scripts.size() the number of the next level to open.
    TutorialScriptList scripts(1);
    int lineNumber = 0;
    int levelLine = 0;  // where the level being read started
    std::string why;

    // Checks the level opened last, so it runs both when another level begins and after the last
    // line. It sets lineNumber back so that the error points to the level's own line.
    const auto levelWithoutMoves = [&] {
        if (scripts.size() > 1 && scripts.back().moves.empty()) {
            why = "level " + std::to_string(scripts.size() - 1) + " has no moves";
            lineNumber = levelLine;
            return true;
        }
        return false;
    };

    while (why.empty() && !text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' has end == npos, where end + 1 would wrap to 0, remove nothing
        // and loop for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) continue;

        if (words[0] == "level") {
            if (levelWithoutMoves()) break;
            const std::optional<int> number = words.size() == 2 ? numberOf(words[1]) : std::nullopt;
            // After levels 1 and 2 the list holds three entries, so only "level 3" is accepted:
            // gaps and repeats both fail.
            const int expected = static_cast<int>(scripts.size());
            if (!number || *number != expected) {
                why = "expected \"level " + std::to_string(expected) + "\"";
                break;
            }
            scripts.emplace_back();
            levelLine = lineNumber;
            continue;
        }
        if (scripts.size() == 1) {
            why = "a move before the first \"level\" line";
            break;
        }
        const std::optional<int> from = words.size() == 2 ? tutorialDockOf(words[0]) : std::nullopt;
        const std::optional<int> to = words.size() == 2 ? tutorialDockOf(words[1]) : std::nullopt;
        if (!from || !to) {
            why = "a move is two tutorial dock numbers from 1 to " + std::to_string(TutorialDockCount) +
                  ", from-dock then to-dock";
            break;
        }
        if (*from == *to) {
            why = "a move from dock " + std::to_string(*from) + " onto itself";
            break;
        }
        scripts.back().moves.push_back({*from, *to});
    }
    // The loop checks a level only when the next one starts, so the last is checked here; its
    // fault arrives through `why`, not the return value.
    if (why.empty()) levelWithoutMoves();

    TutorialScriptsParse result;
    if (why.empty()) {
        result.scripts = std::move(scripts);
    } else {
        result.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why;
    }
    return result;
}

int transformGameDockNo_to_tutorialDocNo(int GameDockNo) {
    for (int i = 0; i < TutorialDockCount; ++i) {
        if (GameDockOfTutorialDock[i] == GameDockNo) return i + 1;
    }
    return 1;
}

int gameDockNoOfTutorialDock(int tutorialDockNo) {
    if (tutorialDockNo < 1 || tutorialDockNo > TutorialDockCount) return 0;
    // Tutorial dock 3 is at index 2, which gives yard dock 9.
    return GameDockOfTutorialDock[tutorialDockNo - 1];
}

}  // namespace shunter::tutorial
