/*
 * Reads a comma-separated list of words into entries, and answers advert requests from the front
 * of a queue of them. Asking for readiness removes only an unready entry and showing removes only
 * the other kinds, so a caller has to ask again to get past an unready one. The placement plays no
 * part in either answer.
 */
#include "adverts/planned_advertising.h"

namespace shunter {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

PlannedAdvertising::PlannedAdvertising(std::vector<Entry> plan) : plan_(plan.begin(), plan.end()) {}

std::optional<std::vector<PlannedAdvertising::Entry>> PlannedAdvertising::parsePlan(std::string_view text) {
    std::vector<Entry> plan;
    if (trimmed(text).empty()) return plan;
    while (true) {
        std::size_t comma = text.find(',');
        std::string_view word = trimmed(text.substr(0, comma));
        if (word == "finished")
            plan.push_back(Entry::Finished);
        else if (word == "skipped")
            plan.push_back(Entry::Skipped);
        else if (word == "failed")
            plan.push_back(Entry::Failed);
        else if (word == "unready")
            plan.push_back(Entry::Unready);
        else
            return std::nullopt;
        // Checked after the word, so a trailing comma leaves an empty last word and "finished," is
        // refused.
        if (comma == std::string_view::npos) return plan;
        text.remove_prefix(comma + 1);
    }
}

// With the plan unready,finished the first question removes "unready" and says false; later ones
// say true and leave "finished" for show.
bool PlannedAdvertising::isReady(const std::string&) const {
    if (plan_.empty()) return false;
    if (plan_.front() != Entry::Unready) return true;
    plan_.pop_front();
    return false;
}

void PlannedAdvertising::show(const std::string&, ResultCallback onResult) {
    ShowResult result = ShowResult::Failed;
    if (!plan_.empty() && plan_.front() != Entry::Unready) {
        Entry entry = plan_.front();
        plan_.pop_front();
        result = entry == Entry::Finished  ? ShowResult::Finished
                 : entry == Entry::Skipped ? ShowResult::Skipped
                                           : ShowResult::Failed;
    }
    // The entry is already gone by now, so a callback that asks for another video meets the next
    // one.
    if (onResult) onResult(result);
}

}  // namespace shunter
