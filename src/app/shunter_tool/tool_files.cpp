/*
 * Writes a text through a .part file, with every failing step sent to one lambda that removes that
 * file and throws.
 */
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "tool_command.h"

namespace shunter::tool {

void writeFileWhole(const std::string& path, const std::string& text) {
    const std::string temp = path + ".part";
    auto fail = [&](const std::string& what) {
        // Read before unlink, which may change errno.
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        throw ToolError("cannot " + what + " " + quoted(path) + ": " + why);
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("create");
    // write may take only part of the text, so done moves on by what was taken until all is out.
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // close may change errno, which fail reads for its message.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            fail("write");
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        fail("write");
    }
    if (::close(fd) != 0) fail("write");
    if (::rename(temp.c_str(), path.c_str()) != 0) fail("replace");
}

}  // namespace shunter::tool
