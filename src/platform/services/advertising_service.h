// The rewarded-video service as the play and editor scenes use it: initialise
// with the game's identifier, ask whether a placement ("rewardedVideo") is
// ready, show it and hear back once whether the view failed, was skipped or
// finished. The result arrives on the main thread, on a later frame or at once.
#pragma once

#include <functional>
#include <string>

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

}  // namespace shunter
