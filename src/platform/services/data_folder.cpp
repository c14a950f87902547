#include "platform/services/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace shunter {

std::string playerDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/shunter";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/shunter";
    return {};
}

std::string playerDataFolderFromEnvironment() {
    return playerDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool ensureFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace shunter
