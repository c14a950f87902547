// Where the player's files live: the settings store and the log. On the
// desktop this is $XDG_DATA_HOME/shunter, or ~/.local/share/shunter when that
// is unset (or not an absolute path, which the XDG rules say to ignore).
#pragma once

#include <string>

namespace shunter {

// From the two variables as given (null for unset); empty when neither helps.
std::string playerDataFolder(const char* xdgDataHome, const char* home);

// The same, from this process's environment.
std::string playerDataFolderFromEnvironment();

// Creates the folder and its parents; false when that fails.
bool ensureFolder(const std::string& folder);

}  // namespace shunter
