// The debug log: plain lines of text, no levels and no format beyond the text.
// Game code writes "LevelConfig FAILURE!!!!!!!!!!!!!"-style lines through the
// interface; the desktop writes them to standard error and to a log file in the
// player's data folder. Main thread, unless an implementation says otherwise.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace shunter {

class DebugLog {
public:
    virtual ~DebugLog() = default;
    // One line; a trailing newline is added by the log, line breaks inside are kept.
    virtual void write(std::string_view line) = 0;
};

// Standard error and, when a path is given and can be opened, a file that each
// run starts afresh. Safe to call from any thread: the solver and request
// workers report their failures through it too.
class StderrFileLog : public DebugLog {
public:
    // The log's name in the player's data folder.
    static constexpr const char* FileName = "shunter.log";

    // An empty path: standard error only. A file that cannot be opened is said
    // once on standard error and the log carries on without it.
    explicit StderrFileLog(const std::string& filePath = {}, bool toStderr = true);
    ~StderrFileLog() override;
    StderrFileLog(const StderrFileLog&) = delete;
    StderrFileLog& operator=(const StderrFileLog&) = delete;

    void write(std::string_view line) override;
    bool hasFile() const { return file_ != nullptr; }

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool toStderr_;
};

// Keeps the lines, for tests and tools that want to read what was said.
class MemoryLog : public DebugLog {
public:
    void write(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace shunter
