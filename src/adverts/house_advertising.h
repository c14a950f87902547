// The game's own rewarded videos, for every platform and without a network:
// "showing" one covers the screen with a short clip the game draws itself: a
// locomotive hauling wagons across the yard at dusk, a countdown and a close
// button. Watching to the end reports Finished; a tap on the close button
// before then reports Skipped.
//
// The clip is a set of engine objects made in the scene that is running, in
// front of everything else and fitted to the camera's view on every frame (a
// scene may frame its own view after the clip starts, and a window may be
// resized while it plays); a backdrop that catches every tap keeps the scene
// below from hearing them.
// Main thread; the world is borrowed and must outlive the service.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_handle.h"
#include "platform/services/advertising_service.h"

namespace shunter {

class World;

class HouseAdvertising : public AdvertisingService {
public:
    static constexpr const char* Placement = "rewardedVideo";
    static constexpr const char* ClipName = "HouseAdvert";
    static constexpr const char* CloseButtonName = "HouseAdvertClose";
    static constexpr float ClipSeconds = 6;

    explicit HouseAdvertising(World& world);
    HouseAdvertising(const HouseAdvertising&) = delete;
    HouseAdvertising& operator=(const HouseAdvertising&) = delete;

    // Videos are ready from the first initialisation on (with any identifier).
    void initialize(const std::string& gameId) override;
    // Initialised, the placement is "rewardedVideo", a scene is up and no clip
    // is showing.
    bool isReady(const std::string& placement) const override;
    // Starts the clip, or reports Failed at once when it is not ready. The
    // result comes on the frame the clip ends. When the scene is left while
    // the clip shows, the clip goes with it and nobody is told: whoever asked
    // for it has gone too.
    void show(const std::string& placement, ResultCallback onResult) override;

    const std::string& gameId() const { return gameId_; }
    bool initialised() const { return initialised_; }
    bool showing() const;
    // The clip's root object while it shows; none otherwise.
    ObjectHandle clip() const;

private:
    World& world_;
    std::string gameId_;
    bool initialised_ = false;
    ObjectHandle clip_;
    int views_ = 0;  // picks each clip's colours, so that views differ
};

// The clip itself, on its root object: moves the train, blows its horn as it
// leaves, counts down, watches for a tap on the close button and ends the view.
class HouseAdvertClip : public Component {
public:
    using EndFn = std::function<void(AdvertisingService::ShowResult)>;

    float duration = HouseAdvertising::ClipSeconds;
    EndFn onEnd;  // called once, when the clip ends by itself or is closed

    // The parts the clip animates, made by HouseAdvertising::show.
    ObjectHandle train, closeButton, countdownLabel, progress;
    std::vector<ObjectHandle> puffs, stars;
    // The train's x as it comes in, while it stands and as it has gone, in the clip's units.
    float trainFrom = 0, trainStand = 0, trainTo = 0;
    // The clip's width in its own units, as it was laid out for the view it started in.
    float designWidth = 1;

    float elapsed() const { return elapsed_; }
    int secondsLeft() const;

    // Places the train, the puffs, the countdown and the bar for the time so far.
    void pose();
    // Centres the clip on the camera and scales it to the view it shows now.
    void fitToView();

    void update() override;
    void onDestroy() override;
    void dumpState(nlohmann::json& dump) const override;

private:
    bool closeTapped() const;
    void end(AdvertisingService::ShowResult result);

    float elapsed_ = 0;
    bool ended_ = false;
    bool hornBlown_ = false;
};

}  // namespace shunter
