// GamePlay: rewarded videos on request and every few level starts, their
// rewards, the dialogs that explain why none was shown, and the small
// connectivity check that tells a missing network from a missing video.
// The world's online services (adverts/game_services.h) address the server and
// name the game to the advertising service; without them no video is ever
// ready and every check finds no connection at once.
#include "adverts/game_services.h"
#include "levels/settings_keys.h"
#include "platform/engine/world.h"
#include "platform/services/advertising_service.h"
#include "play/game_play.h"
#include "play/play_counters.h"

namespace shunter {

namespace {

constexpr const char* Placement = "rewardedVideo";
constexpr int PeriodicAdvertEvery = 4;  // level starts counted before the next periodic video
constexpr int RewardSeconds = 30, RewardMoves = 10, RewardCoinsWithGoods = 4, RewardCoins = 5, RewardShower = 5;

void initialiseAdverts(World& world) {
    if (AdvertisingService* ads = world.service<AdvertisingService>()) ads->initialize(advertsGameId(world));
}

bool videoReady(World& world) {
    AdvertisingService* ads = world.service<AdvertisingService>();
    return ads && ads->isReady(Placement);
}

// Writes the verdict and names the game to the advertising service, whatever
// the verdict. Only a server that was asked earns a line in the log: without
// one every check would say the same.
void concludeConnectivity(GamePlay& play, ConnectivityCheck& check) {
    play.iConnection = check.connected();
    if (!play.iConnection && !check.url().empty())
        play.logLine("Not connected to " + check.url() + ": " + check.reason());
    initialiseAdverts(play.world());
}

// Waits for the reply frame by frame; the routine ends with the component, so
// a scene left before the reply hears nothing.
Routine awaitConnectivity(GamePlay* play, ConnectivityCheck check) {
    co_await waitUntil([&check] { return check.finished(); });
    concludeConnectivity(*play, check);
}

}  // namespace

void GamePlay::checkInternetConnection() {
    ConnectivityCheck check = startConnectivityCheck(world());
    // No server, or a reply that came at once: no frame to wait for.
    if (check.finished()) return concludeConnectivity(*this, check);
    startRoutine(awaitConnectivity(this, std::move(check)));
}

bool GamePlay::rewardedVideoReady() const { return videoReady(world()); }

void GamePlay::ShowRewardedAd() {
    if (videoReady(world())) {
        analyticsEventVideoStart();
        // The view ends frames later, perhaps after the scene has gone: the
        // answer finds the controller through the world, never through `this`.
        World* w = &world();
        ObjectHandle self = handle();
        advertShowing = true;
        w->service<AdvertisingService>()->show(Placement, [w, self](AdvertisingService::ShowResult result) {
            if (GamePlay* play = w->component<GamePlay>(self)) play->HandleShowResult(result);
        });
        return;
    }
    destroyDialog(Dialog::Menu);
    bool connected = iConnection;  // the check started now answers later
    checkInternetConnection();
    if (!connected) {
        analyticsEventVideoNoInternet();
        openDialog_INTERNETUNAVAILABLE();
    } else {
        analyticsEventVideoNoAds();
        initialiseAdverts(world());
        openDialog_VIDEOUNAVAILABLE();
    }
}

void GamePlay::HandleShowResult(AdvertisingService::ShowResult result) {
    advertShowing = false;
    switch (result) {
        case AdvertisingService::ShowResult::Failed:
            analyticsEventVideoFailed();
            openDialog_YOUMUSTWATCHFULLTHIDEO();
            initialiseAdverts(world());
            break;
        case AdvertisingService::ShowResult::Skipped:
            analyticsEventVideoSkipped();
            openDialog_YOUMUSTWATCHFULLTHIDEO();
            break;
        case AdvertisingService::ShowResult::Finished:
            analyticsEventVideoComplete();
            makeCoins(RewardShower);
            RewardPlayer();
            UnPauseGameFromHUDOperations();
            break;
    }
}

void GamePlay::RewardPlayer() {
    auto* moves = world().component<MoveCounterController>(MovesObject);
    auto* timer = world().component<TimerController>(TimerObject);
    // A reward for time or moves in a level without that counter (the shop
    // was opened on an earlier level) pays the plain coins.
    if (ShopInGameGoodsRequested == 2 && moves) {
        moves->setMovesValue(RewardMoves);
        FulfillUserCoinCont(RewardCoinsWithGoods);
        stopCondition = false;
        UnPauseGameFromHUDOperations();
    } else if (ShopInGameGoodsRequested == 1 && timer) {
        timer->setTimerValueAndStart(RewardSeconds);
        FulfillUserCoinCont(RewardCoinsWithGoods);
        stopCondition = false;
        UnPauseGameFromHUDOperations();
    } else {
        FulfillUserCoinCont(RewardCoins);
    }
}

void GamePlay::PlayADVregulary() {
    int count = keys::read(settings(), keys::AdvertCounter);
    if (count < PeriodicAdvertEvery) {
        keys::write(settings(), keys::AdvertCounter, count + 1);
        return;
    }
    if (!videoReady(world())) return;
    PauseGameForHUDoperations();
    keys::write(settings(), keys::AdvertCounter, 0);
    ShowRewardedAd();
}

void GamePlay::openDialog_YOUMUSTWATCHFULLTHIDEO() {
    PauseGameForHUDoperations();
    openDialogCopy(Dialog::WatchFullVideo);
}

void GamePlay::openDialog_VIDEOUNAVAILABLE() {
    destroyDialog(Dialog::Menu);
    PauseGameForHUDoperations();
    openDialogCopy(Dialog::VideoUnavailable);
}

void GamePlay::openDialog_INTERNETUNAVAILABLE() {
    destroyDialog(Dialog::Menu);
    PauseGameForHUDoperations();
    openDialogCopy(Dialog::InternetUnavailable);
}

void GamePlay::dialog_MAINMENU_event_WATCHVIDEOFORCOINSBUTTONPRESSED() {
    PauseGameForHUDoperations();
    destroyDialog(Dialog::Menu);
    destroyDialog(Dialog::ShopInGamePlay);
    ShowRewardedAd();
}

void GamePlay::closeVideoNotices() {
    destroyDialog(Dialog::WatchFullVideo);
    destroyDialog(Dialog::VideoUnavailable);
    destroyDialog(Dialog::InternetUnavailable);
}

void GamePlay::dialog_YOUMUSTWATCHFULLTHIDEO_event_OKBUTTONPRESSED() {
    closeVideoNotices();
    stopCondition = false;
    UnPauseGameFromHUDOperations();
}

// The play scene reports nothing; the level editor's scene sends its own events.
void GamePlay::analyticsEventLevelStart(World&, int) {}
void GamePlay::analyticsEventLevelComplete(World&, int, int) {}
void GamePlay::analyticsEventVideoStart() {}
void GamePlay::analyticsEventVideoComplete() {}
void GamePlay::analyticsEventVideoSkipped() {}
void GamePlay::analyticsEventVideoNoAds() {}
void GamePlay::analyticsEventVideoFailed() {}
void GamePlay::analyticsEventVideoNoInternet() {}

}  // namespace shunter
