// Analytics kept on the player's own machine: each custom event is appended
// as one line of JSON, {"name": ..., "time": ..., "parameters": {...}}, to
// "analytics.jsonl" in the player's data folder, so a designer can read what
// happened in the editor scene without any service behind it. The time of an
// event comes from the clock the owner hands in (seconds, whatever that clock
// counts); nothing here reads a clock of its own. Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/services/analytics_service.h"

namespace shunter {

class DebugLog;

class JsonLinesAnalytics : public AnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // `path` is the file (its folder must exist; the file is made at the first
    // event); `now` gives the time of each event; the log, which may be null,
    // hears once when the file cannot be written.
    JsonLinesAnalytics(std::string path, std::function<double()> now, DebugLog* log = nullptr);

    // Appends the line at once, so a crash loses nothing already sent. A write
    // that fails is dropped (and said once); the game carries on.
    void customEvent(const std::string& name, const Parameters& parameters = {}) override;

    // The line an event is written as, without its line end.
    static std::string line(const std::string& name, double time, const Parameters& parameters);

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::function<double()> now_;
    DebugLog* log_;
    bool failureSaid_ = false;
};

}  // namespace shunter
