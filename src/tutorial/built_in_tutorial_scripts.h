// The in-game tutorial's scripts compiled into the game from
// data/tutorial/in_game_scripts.txt, read once on first use. Pure; any thread.
#pragma once

#include <string>

#include "tutorial/tutorial_script.h"

namespace shunter::tutorial {

// The scripts by level number, index 0 the empty place of level 0. Should the
// data fail to read, only that empty place is there and no level is guided.
const TutorialScriptList& builtInTutorialScripts();

// The script of a level, or nullptr for a level without one.
const TutorialScript* tutorialScriptForLevel(int level);

// Why the built-in data failed to read; empty when it read cleanly.
const std::string& builtInTutorialScriptsError();

}  // namespace shunter::tutorial
