// The rewarded-video service as the play and editor scenes use it: initialise
// with the game's identifier, ask whether a placement ("rewardedVideo") is
// ready, show it and hear back once whether the view failed, was skipped or
// finished. The result arrives on the main thread, on a later frame or at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace shunter {

class AdvertisingService {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~AdvertisingService() = default;
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    // The callback is called exactly once, also when nothing could be shown.
    virtual void show(const std::string& placement, ResultCallback onResult) = 0;
};

// Where there are no adverts (the desktop, the tests): never ready, and a show
// reports failure at once.
class NoAdvertising : public AdvertisingService {
public:
    void initialize(const std::string&) override {}
    bool isReady(const std::string&) const override { return false; }
    void show(const std::string&, ResultCallback onResult) override {
        if (onResult) onResult(ShowResult::Failed);
    }
};

// Adverts decided in advance, for tests of the rewarded video: whether the
// placement is ready, and how the next view ends. A show answers at once, or,
// while held, when answer() is called (as a real view ends frames later).
class ScriptedAdvertising : public AdvertisingService {
public:
    bool ready = true;
    ShowResult nextResult = ShowResult::Finished;
    bool holdResults = false;

    void initialize(const std::string& gameId) override { initialisedWith_.push_back(gameId); }
    bool isReady(const std::string&) const override { return ready; }
    void show(const std::string& placement, ResultCallback onResult) override {
        shown_.push_back(placement);
        pending_ = std::move(onResult);
        if (!holdResults) answer();
    }
    // Ends the view that is showing, if there is one, with nextResult.
    void answer() {
        ResultCallback callback = std::move(pending_);
        pending_ = nullptr;
        if (callback) callback(nextResult);
    }

    const std::vector<std::string>& initialisedWith() const { return initialisedWith_; }
    const std::vector<std::string>& shownPlacements() const { return shown_; }
    bool showing() const { return static_cast<bool>(pending_); }

private:
    std::vector<std::string> initialisedWith_;
    std::vector<std::string> shown_;
    ResultCallback pending_;
};

}  // namespace shunter
