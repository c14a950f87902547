/*
 * Runs the banner as a chain of steps spread over frames. start() hides the phone, then launches
 * the request routine and the shake routine; a good reply sets up the GIF player and the phone's
 * pose, and the player's ready callback places the phone. The update that follows finds the GIF
 * loaded and the banner wanted, and reveals it once. `state_` records the progress for the dump,
 * while the separate flags decide when to show and shake.
 */
#include "promo/tolvar_self_promote.h"

#include <nlohmann/json.hpp>

#include "adverts/game_services.h"
#include "platform/engine/world.h"
#include "platform/gif/gif_player.h"
#include "platform/services/analytics_service.h"
#include "platform/services/debug_log.h"
#include "platform/services/phone_platform.h"
#include "platform/services/random_source.h"
#include "promo/tap_action.h"
#include "tween/tween_animation.h"

namespace shunter {

namespace {

// The screen's place on the phone for each way the GIF is laid out.
struct ScreenLayout {
    float phoneTurn;  // the phone's z rotation, degrees
    Vec3 position, rotation, scale;
};
// For a landscape GIF the phone lies on its side, and the screen gets its own rotation and scale
// to match.
constexpr ScreenLayout PortraitLayout{0, {0, 0, 0.137f}, {90, 0, 0}, {0.161f, 1, 0.3180891f}};
constexpr ScreenLayout LandscapeLayout{-90, {0, 0, 0.137f}, {0.082f, 90, 90}, {0.3205926f, 1, 0.1689385f}};

// The phone comes out in front of everything the camera shows.
constexpr float PhoneDepthBeyondNearPlane = 5;

// Without a generator of the program's the shakes still vary, the same way each run.
constexpr uint64_t OwnShakeSeed = 0x5eed5a4e;

// Rewinding first lets an animation that has already run start from its beginning, as every shake
// after the first needs.
void rewindAndPlay(World& world, const char* id) {
    rewindTweens(world, id);
    playTweens(world, id);
}

}  // namespace

const char* TolvarSelfPromote::stateName(BannerState s) {
    switch (s) {
        case BannerState::Hidden:
            return "hidden";
        case BannerState::Waiting:
            return "waiting";
        case BannerState::Loading:
            return "loading";
        case BannerState::Shown:
            return "shown";
        case BannerState::Clicked:
            return "clicked";
    }
    return "hidden";
}

GameObject* TolvarSelfPromote::phone() const { return world().get(object().parent()); }

// The fallback generator is made once and kept, since a new one per call would give the same first
// number each time.
RandomSource& TolvarSelfPromote::random() {
    if (RandomSource* r = world().service<RandomSource>()) return *r;
    if (!ownRandom_) ownRandom_ = std::make_unique<SeededRandom>(OwnShakeSeed);
    return *ownRandom_;
}

// The order matters: the phone's scale is read before HideBanner() sets it to zero, or the reveal
// would restore zero. HideBanner() also clears `bannerVisible`, which starts true and would block
// the reveal, and `showBanner`, which ShowBanner() then sets again.
void TolvarSelfPromote::start() {
    if (GameObject* p = phone()) defaultAdObjectScale = p->localScale().x;
    AdButton = world().find(AdButtonName);
    if (GameObject* button = world().get(AdButton)) button->setActive(false);
    HideBanner();
    prepareBannerToShow();
    ShowBanner();
}

void TolvarSelfPromote::HideBanner() {
    if (gifPlayer) gifPlayer->pause();
    pauseAllTweens(world());
    if (GameObject* button = world().get(AdButton)) button->setActive(false);
    if (GameObject* p = phone()) p->setLocalScale({0, 0, 0});
    bannerVisible = false;
    showBanner = false;
    // Shake routines are numbered from 1, so 0 matches none and a running one ends when it next
    // wakes.
    vibrateCoroutine = 0;
}

void TolvarSelfPromote::prepareBannerToShow() {
    gifLoaded = false;
    AllowVibrate = false;
    startRoutine(requestRoutine());
    if (GameObject* button = world().get(AdButton)) {
        TapAction* tap = button->getComponent<TapAction>();
        // An action already on the button is reused and its callback replaced, so one tap does not
        // report twice.
        if (!tap) tap = &button->addComponent<TapAction>();
        tap->action = [this] { clickAd(); };
    }
}

// Only records that the banner is wanted and starts the shake timing; the phone appears later, in
// ShowBanner2().
void TolvarSelfPromote::ShowBanner() {
    showBanner = true;
    vibrateCoroutine = ++routines_;
    startRoutine(vibrateRoutine(vibrateCoroutine));
}

void TolvarSelfPromote::refuse(const std::string& why) {
    state_ = BannerState::Hidden;
    if (DebugLog* log = world().service<DebugLog>()) log->write("TolvarSelfPromote: " + why);
}

Routine TolvarSelfPromote::requestRoutine() {
    GameServices* services = world().service<GameServices>();
    if (services) replyClient_ = services->makeClient({ReplyTimeoutMilliseconds, CrossPromoClass::MaxReplyBytes});
    // No server: nothing is asked and the banner stays hidden.
    if (!replyClient_) co_return;
    // The package name is checked when it is set, so it goes into the query as it is.
    requestUrl_ = services->settings().serverAddress + Path + "?" + QueryKey + "=" + gamePackageIdentifier(world());
    state_ = BannerState::Waiting;
    request_ = replyClient_->get(requestUrl_);
    // The routine is suspended here and the frames go on; `request_` has to stay set until this
    // wait ends.
    co_await waitUntil([this] { return request_->done(); });
    // The local pointer keeps the reply alive while its text is read, and `request_` is left
    // empty.
    const std::shared_ptr<const HttpRequest> reply = std::move(request_);
    if (reply->failed()) {
        refuse(reply->errorText().empty() ? "the request failed" : reply->errorText());
        co_return;
    }
    if (std::string error = readCrossPromoReply(reply->body(), adObject); !error.empty()) {
        refuse(error);
        co_return;
    }
    customizePhoneView();
}

// Starts the GIF's fetch, then poses the phone, the button and the screen while the phone still
// has zero scale, so the turning is not seen.
void TolvarSelfPromote::customizePhoneView() {
    state_ = BannerState::Loading;
    if (GameServices* services = world().service<GameServices>())
        gifClient_ = services->makeClient({GifTimeoutMilliseconds, GifLimits{}.maxBytes});
    GifPlayer& gif = object().addComponent<GifPlayer>();
    gifPlayer = &gif;
    gif.autoPlay = false;
    // The player gets a bare pointer; the banner keeps ownership of the client.
    gif.client = gifClient_.get();
    gif.plane = GifPlayer::Plane::XZ;
    gif.screenSize = {ScreenPlaneSize, ScreenPlaneSize};
    gif.onReady = [this] { OnGifLoaded(); };
    gif.source = adObject.adGifLink;
    gif.startLoading();

    const ScreenLayout* layout = adObject.screenOrientation == "Portrait"    ? &PortraitLayout
                                 : adObject.screenOrientation == "Landscape" ? &LandscapeLayout
                                                                             : nullptr;
    // An orientation other than the two exact words keeps the scene's own pose, and the GIF still
    // loads.
    if (!layout) return;
    if (GameObject* p = phone()) {
        const Vec3 e = p->localEulerAngles();
        p->setLocalEulerAngles({e.x, e.y, layout->phoneTurn});
    }
    // The button's box covers the phone however the phone is turned; what
    // sits on the button (its badge) stays upright.
    if (GameObject* button = world().get(AdButton)) {
        // In landscape the button turns by -90 and its children by 90 degrees, which cancel out.
        button->setLocalEulerAngles({0, 0, layout->phoneTurn});
        for (ObjectHandle h : button->children())
            if (GameObject* child = world().get(h)) child->setLocalEulerAngles({0, 0, -layout->phoneTurn});
    }
    object().setLocalPosition(layout->position);
    object().setLocalEulerAngles(layout->rotation);
    object().setLocalScale(layout->scale);
}

void TolvarSelfPromote::OnGifLoaded() {
    gifLoaded = true;
    GameObject* p = phone();
    GameObject* button = world().get(AdButton);
    if (p && button) {
        const Camera& camera = world().camera();
        // Going through screen coordinates keeps the phone over the button as the camera sees it,
        // and only then is the depth replaced. With the camera at z -10 and a near plane of 0.3,
        // the phone lands at z -4.7.
        Vec3 under = camera.screenToWorld(camera.worldToScreen(button->position()));
        under.z = camera.position.z + camera.nearClipPlane + PhoneDepthBeyondNearPlane;
        p->setPosition(under);
    }
    startRoutine(playRoutine());
}

// The waits add up: shaking is allowed four seconds after the GIF has loaded.
Routine TolvarSelfPromote::playRoutine() {
    co_await waitSeconds(GifPlayDelaySeconds);
    if (gifPlayer) gifPlayer->play();
    co_await waitSeconds(ShakeAllowDelaySeconds);
    AllowVibrate = true;
}

// The number is tested again after each wait, because the banner may have been hidden meanwhile.
// Rounds that end before `AllowVibrate` is set pass without a shake, so the routine can start long
// before the GIF arrives.
Routine TolvarSelfPromote::vibrateRoutine(int generation) {
    while (vibrateCoroutine == generation) {
        co_await waitSeconds(random().floatInRange(ShakeMinSeconds, ShakeMaxSeconds));
        if (vibrateCoroutine != generation) break;
        if (AllowVibrate) {
            rewindAndPlay(world(), "Vibrate");
            ++shakes_;
        }
    }
}

void TolvarSelfPromote::update() {
    timer += world().deltaTime();
    // The player said why in the log; the banner just stays hidden.
    if (state_ == BannerState::Loading && gifPlayer && gifPlayer->state() == GifPlayer::State::Failed)
        state_ = BannerState::Hidden;
    ShowBanner2();
}

// Called every frame but acts once: `bannerVisible` stays set after a tap too, so the banner does
// not come back by itself.
void TolvarSelfPromote::ShowBanner2() {
    if (!gifLoaded || !showBanner || bannerVisible) return;
    if (GameObject* button = world().get(AdButton)) button->setActive(true);
    if (GameObject* p = phone()) p->setLocalScale({defaultAdObjectScale, defaultAdObjectScale, defaultAdObjectScale});
    bannerVisible = true;
    state_ = BannerState::Shown;
    rewindAndPlay(world(), "Appear");
    rewindAndPlay(world(), "RotatePhone");
    if (gifPlayer) gifPlayer->play();
}

void TolvarSelfPromote::clickAd() {
    // Switching the button off first also stops TapAction's loop, so two taps in one frame open
    // the store once.
    if (GameObject* button = world().get(AdButton)) button->setActive(false);
    rewindAndPlay(world(), "Dissappear");
    state_ = BannerState::Clicked;
    const std::string event = ClickEventPrefix + adObject.appName;
    if (AnalyticsService* analytics = world().service<AnalyticsService>()) analytics->customEvent(event);
    // Kept even without an analytics service, so the dump shows what a tap reported.
    events_.push_back(event);
    // The reply's package name was checked when it came; it is checked again
    // here, as nothing but a store page may ever be opened.
    const std::string address = adObject.storeAddress();
    PhonePlatform* platform = world().service<PhonePlatform>();
    if (!address.empty() && platform && platform->openAddress(address)) {
        // Only addresses the platform agreed to open are listed.
        opened_.push_back(address);
    } else if (DebugLog* log = world().service<DebugLog>()) {
        log->write("TolvarSelfPromote: could not open the store page of '" + adObject.androidPackage.substr(0, 80) +
                   "'");
    }
}

void TolvarSelfPromote::onDestroy() {
    // Leaving the scene, the button may have gone before the banner.
    if (world().alive(AdButton))
        if (TapAction* tap = world().component<TapAction>(AdButton)) tap->action = nullptr;
    // Cleared before `gifClient_` is destroyed below, so the player is not left with a dangling
    // pointer.
    if (gifPlayer) gifPlayer->client = nullptr;
    request_.reset();
    replyClient_.reset();
    gifClient_.reset();
}

void TolvarSelfPromote::dumpState(nlohmann::json& dump) const {
    dump["promo"] = {{"state", stateName(state_)},
                     {"orientation", adObject.screenOrientation},
                     {"frames", gifPlayer ? gifPlayer->frameCount() : 0},
                     {"shakes", shakes_},
                     {"opened", opened_},
                     {"events", events_}};
}

}  // namespace shunter
