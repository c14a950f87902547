/*
 * Turns each event into one line of JSON and appends it to a file that is opened and closed again
 * for that event alone. An empty path takes the same route as a failed write: the event is
 * dropped, and a flag lets only the first such loss reach the log.
 */
#include "adverts/json_lines_analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/services/debug_log.h"

namespace shunter {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, std::function<double()> now, DebugLog* log)
    : path_(std::move(path)), now_(std::move(now)), log_(log) {}

std::string JsonLinesAnalytics::line(const std::string& name, double time, const Parameters& parameters) {
    // The empty object goes in first, so an event without parameters still carries "parameters":
    // {}.
    nlohmann::json event = {{"name", name}, {"time", time}, {"parameters", nlohmann::json::object()}};
    for (const auto& [key, value] : parameters) event["parameters"][key] = value;
    // Names come from the game, but a text that is not UTF-8 must not stop the line.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalytics::customEvent(const std::string& name, const Parameters& parameters) {
    std::string text = line(name, now_ ? now_() : 0.0, parameters) + "\n";
    std::FILE* file = path_.empty() ? nullptr : std::fopen(path_.c_str(), "ab");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here after
    // fwrite has succeeded.
    if (file && std::fclose(file) != 0) written = false;
    if (!written && !failureSaid_) {
        failureSaid_ = true;
        if (log_) log_->write("cannot append analytics events to " + (path_.empty() ? "(no file)" : path_));
    }
}

}  // namespace shunter
