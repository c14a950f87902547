// The move scripts of the in-game tutorial: for each guided level, the moves
// the hand pointer teaches, from-dock then to-dock, in tutorial dock numbers.
// Read from data/tutorial/in_game_scripts.txt (built_in_tutorial_scripts.h)
// by the one parser below; `InGameTutorialManager` walks a script move by
// move. Pure; any thread.
//
// The file is lines; '#' starts a comment that runs to the end of the line:
//     level 1          a script: the levels are numbered 1, 2, 3 ... in order
//     2 3              a move: from-dock and to-dock, tutorial numbers 1-4
// Every level has at least one move; a move's two docks differ.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shunter::tutorial {

// Tutorial dock numbers run 1..4 and stand for the yard's docks 3, 4, 9 and 10.
inline constexpr int TutorialDockCount = 4;

struct TutorialMove {
    int from = 0;  // tutorial dock number of the dock to take the wagon from
    int to = 0;    // tutorial dock number of the dock to put it on

    friend bool operator==(const TutorialMove&, const TutorialMove&) = default;
};

struct TutorialScript {
    std::vector<TutorialMove> moves;

    friend bool operator==(const TutorialScript&, const TutorialScript&) = default;
};

// Scripts indexed by level number: index 0 is an empty script that only holds
// the place of level 0, index n the script of level n.
using TutorialScriptList = std::vector<TutorialScript>;

struct TutorialScriptsParse {
    std::optional<TutorialScriptList> scripts;
    // "file:line: what is wrong" when scripts is empty.
    std::string error;
};

// Reads a script file. Any fault (an unknown word, a level out of order, a
// move before the first level or with a dock outside 1-4, a level without
// moves) gives no list and one error naming fileName and the line.
TutorialScriptsParse parseTutorialScripts(std::string_view text, std::string_view fileName);

// The tutorial number of one of the yard's docks: 3 -> 1, 4 -> 2, 9 -> 3,
// 10 -> 4, and 1 for every other dock number.
int transformGameDockNo_to_tutorialDocNo(int GameDockNo);

// The yard's dock number (1-12) of a tutorial dock number; 0 outside 1-4.
int gameDockNoOfTutorialDock(int tutorialDockNo);

}  // namespace shunter::tutorial
