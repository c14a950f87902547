// Adverts that answer from a plan written in advance, for headless runs that
// play the rewarded video through: `--adverts plan:finished,unready,skipped`.
// Each entry answers one request, in order:
//   finished / skipped / failed  - a video is ready, and showing it ends so
//                                  (at once, as the view's result);
//   unready                      - no video: the readiness question it
//                                  answers uses it up.
// A show while no video is ready reports Failed and uses nothing. After the
// last entry no video is ready again. Main thread.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/advertising_service.h"

namespace shunter {

class PlannedAdvertising : public AdvertisingService {
public:
    enum class Entry { Finished, Skipped, Failed, Unready };

    explicit PlannedAdvertising(std::vector<Entry> plan);

    // The plan's text: entries separated by commas, spaces allowed; nullopt
    // for a word that is not an entry. An empty text is an empty plan.
    static std::optional<std::vector<Entry>> parsePlan(std::string_view text);

    void initialize(const std::string& gameId) override { initialisedWith_.push_back(gameId); }
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, ResultCallback onResult) override;

    std::size_t entriesLeft() const { return plan_.size(); }
    const std::vector<std::string>& initialisedWith() const { return initialisedWith_; }

private:
    mutable std::deque<Entry> plan_;  // a readiness question may use up an "unready"
    std::vector<std::string> initialisedWith_;
};

}  // namespace shunter
