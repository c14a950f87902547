// `TolvarSelfPromote`: the banner that advertises another game of the maker on
// a small phone model. It sits on the phone's screen object (the phone is its
// parent), asks the maker's server which game to promote, plays that game's
// GIF on the screen once it has loaded, shakes the phone now and then, and on
// a tap of the advert button ("TolvarSelfPromoteAdButton") reports the tap and
// opens the game's store page.
//
// The scene sets up the phone, its screen, the button (with a box collider)
// and the phone's animations "Appear", "Dissappear", "RotatePhone" and
// "Vibrate" (tween/tween_animation.h); the banner only rewinds and plays them.
//
// Nothing is shown until the reply and the GIF are in, and nothing of them
// ever blocks a frame: the request and the GIF's fetch run on web clients of
// the banner's own (game_services.h), the decoding on the GIF player's worker.
// Without a server no request is sent. A failed request, a refused reply
// (cross_promo_class.h) or a GIF that does not load leaves the banner hidden
// with one line in the debug log, until the scene is entered again. Leaving
// the scene drops the clients and the player, which ends their work.
// Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/services/http_client.h"
#include "platform/services/random_source.h"
#include "promo/cross_promo_class.h"

namespace shunter {

class GifPlayer;

class TolvarSelfPromote : public Component {
public:
    static constexpr const char* Path = "/CrossPromo/CrossPromo.php";
    static constexpr const char* QueryKey = "shortBundleID";
    static constexpr const char* AdButtonName = "TolvarSelfPromoteAdButton";
    static constexpr const char* ClickEventPrefix = "AdClick_Android_";
    // The reply is small; the GIF may take a while on a slow line.
    static constexpr long ReplyTimeoutMilliseconds = 10000;
    static constexpr long GifTimeoutMilliseconds = 20000;
    static constexpr float ShakeMinSeconds = 4, ShakeMaxSeconds = 8;
    static constexpr float GifPlayDelaySeconds = 1, ShakeAllowDelaySeconds = 3;
    // The screen's size in its own x-z plane at scale 1: the frames fill it.
    static constexpr float ScreenPlaneSize = 10;

    enum class BannerState { Hidden, Waiting, Loading, Shown, Clicked };
    static const char* stateName(BannerState s);

    TolvarSelfPromote() = default;
    TolvarSelfPromote(const TolvarSelfPromote&) = delete;

    void start() override;
    void update() override;
    void onDestroy() override;
    // "promo": state, orientation, frames, shakes, opened, events.
    void dumpState(nlohmann::json& dump) const override;

    // What a tap on the advert button does.
    void clickAd();

    BannerState state() const { return state_; }
    const CrossPromoClass& reply() const { return adObject; }
    int shakes() const { return shakes_; }
    const std::vector<std::string>& openedAddresses() const { return opened_; }
    const std::vector<std::string>& sentEvents() const { return events_; }
    // The address asked, for the tests; empty before the request.
    const std::string& requestUrl() const { return requestUrl_; }

private:
    GameObject* phone() const;
    void HideBanner();
    void prepareBannerToShow();
    void ShowBanner();
    void ShowBanner2();
    void customizePhoneView();
    void OnGifLoaded();
    void refuse(const std::string& why);
    Routine requestRoutine();
    Routine playRoutine();
    Routine vibrateRoutine(int generation);
    RandomSource& random();

    GifPlayer* gifPlayer = nullptr;
    CrossPromoClass adObject;
    ObjectHandle AdButton;
    float defaultAdObjectScale = 1;
    int vibrateCoroutine = 0;  // the running shake routine's number; 0: none
    float timer = 0;
    bool bannerVisible = true;
    bool showBanner = true;
    bool gifLoaded = false;
    bool AllowVibrate = false;

    BannerState state_ = BannerState::Hidden;
    std::unique_ptr<HttpClient> replyClient_;
    std::unique_ptr<HttpClient> gifClient_;
    std::shared_ptr<const HttpRequest> request_;
    std::string requestUrl_;
    std::unique_ptr<RandomSource> ownRandom_;
    int routines_ = 0;  // shake routines started, to number the next
    int shakes_ = 0;
    std::vector<std::string> opened_;
    std::vector<std::string> events_;
};

}  // namespace shunter
