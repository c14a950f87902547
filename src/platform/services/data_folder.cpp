/*
 * Works out where the player's files go and replaces a file there without a half-written state.
 * The folder comes from environment values and is empty when neither is an absolute path, which
 * ensureFolder() then answers with false. replaceFileWhole() writes and syncs a side file before
 * renaming it.
 */
#include "platform/services/data_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace shunter {

std::string playerDataFolder(const char* xdgDataHome, const char* home) {
    // Looking at the first character rejects "" as well as a relative path such as "data", and
    // HOME is tried next.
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
    // create_directories() also returns false for a folder that already exists, so the answer
    // comes from looking at the path afterwards.
    return std::filesystem::is_directory(folder, ec);
}

std::string replaceFileWhole(const std::string& path, std::string_view text) {
    const std::string part = path + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + part + ": " + std::strerror(errno);
    std::string failure;
    size_t written = 0;
    while (failure.empty() && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n > 0)
            written += size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            failure = "cannot write " + part + ": " + std::strerror(n < 0 ? errno : ENOSPC);
    }
    if (failure.empty() && ::fsync(fd) != 0) failure = "cannot write " + part + ": " + std::strerror(errno);
    // The descriptor is closed even after a failure, but the first failure's message is kept.
    if (::close(fd) != 0 && failure.empty()) failure = "cannot write " + part + ": " + std::strerror(errno);
    if (failure.empty() && std::rename(part.c_str(), path.c_str()) != 0)
        failure = "cannot replace " + path + ": " + std::strerror(errno);
    if (!failure.empty()) ::unlink(part.c_str());
    return failure;
}

}  // namespace shunter
