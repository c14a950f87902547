// The play scene's invariants, for the runner's soak (GameDescription::soakCheck):
// asked after every frame, the check says what is wrong, or nothing.
//
//   - no dock in play holds more wagons than its capacity;
//   - within a level attempt, wagons neither appear nor vanish: against the
//     start of the attempt (a frame with no move made), each colour has as
//     many wagons in the docks, or fewer by whole docks cleared as complete;
//   - the undo path replays to the yard: the attempt's start (`LevelToPlay`)
//     with the path's moves made on it, each by the move rule, is the yard
//     the player sees, dock by dock, but for docks cleared as complete.
//
// The check keeps the start it compares with, so each soak makes its own.
#pragma once

#include <functional>
#include <string>

namespace shunter {

class World;

std::function<std::string(World&)> makePlaySoakCheck();

}  // namespace shunter
