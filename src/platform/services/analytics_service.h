// The analytics service: custom events with a name and, optionally, named
// integer parameters. Sending is fire-and-forget; main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace shunter {

class AnalyticsService {
public:
    using Parameters = std::map<std::string, int32_t>;

    virtual ~AnalyticsService() = default;
    virtual void customEvent(const std::string& name, const Parameters& parameters = {}) = 0;
};

// Writes the events down instead of sending them: the desktop's and the tests'.
class RecordingAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    void customEvent(const std::string& name, const Parameters& parameters = {}) override {
        events_.push_back({name, parameters});
    }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

}  // namespace shunter
