#include "platform/services/debug_log.h"

namespace shunter {

StderrFileLog::StderrFileLog(const std::string& filePath, bool toStderr) : toStderr_(toStderr) {
    if (filePath.empty()) return;
    file_ = std::fopen(filePath.c_str(), "w");
    if (!file_) std::fprintf(stderr, "log: cannot write %s; logging to standard error only\n", filePath.c_str());
}

StderrFileLog::~StderrFileLog() {
    if (file_) std::fclose(file_);
}

void StderrFileLog::write(std::string_view line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (toStderr_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // Flushed at every line so that the last words before a crash are kept.
        std::fflush(file_);
    }
}

}  // namespace shunter
