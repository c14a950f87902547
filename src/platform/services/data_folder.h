// Where the player's files live: the settings store and the log. On the
// desktop this is $XDG_DATA_HOME/shunter, or ~/.local/share/shunter when that
// is unset (or not an absolute path, which the XDG rules say to ignore).
#pragma once

#include <string>
#include <string_view>

namespace shunter {

// From the two variables as given (null for unset); empty when neither helps.
std::string playerDataFolder(const char* xdgDataHome, const char* home);

// The same, from this process's environment.
std::string playerDataFolderFromEnvironment();

// Creates the folder and its parents; false when that fails.
bool ensureFolder(const std::string& folder);

// The player's data folder as a program hands it to the scenes
// (world.provide<PlayerDataFolder>(&folder)); a run that keeps everything in
// memory provides none.
struct PlayerDataFolder {
    std::string path;
};

// Replaces (or creates) the file at `path` with `text` in one piece: the text
// goes to "<path>.part", is synced to disk and renamed over the file, so a
// full disk, a kill or a power cut leaves the old file or the new one, never
// a part. Empty on success, else what failed, for the player to read; the
// temporary file is gone either way.
std::string replaceFileWhole(const std::string& path, std::string_view text);

}  // namespace shunter
