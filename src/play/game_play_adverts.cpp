// GamePlay: rewarded videos on request and every few level starts, their
// rewards, the dialogs that explain why none was shown, and the small
// connectivity check that tells a missing network from a missing video.
// Without an advertising service no video is ever ready; without a web client
// or a server address every check finds no connection.
#include <memory>

#include "platform/engine/world.h"
#include "platform/services/advertising_service.h"
#include "platform/services/http_client.h"
#include "play/game_play.h"
#include "play/play_counters.h"

#ifndef SHUNTER_MAKER_SERVER
#define SHUNTER_MAKER_SERVER ""
#endif
#ifndef SHUNTER_CONNECT_MARKER
#define SHUNTER_CONNECT_MARKER "shunter8"
#endif
#ifndef SHUNTER_ADVERT_GAME_ID
#define SHUNTER_ADVERT_GAME_ID "shunter"
#endif

namespace shunter {

namespace {

constexpr const char* Placement = "rewardedVideo";
constexpr const char* ConnectPath = "/iConnect.txt";
constexpr int PeriodicAdvertEvery = 4;  // level starts counted before the next periodic video
constexpr int RewardSeconds = 30, RewardMoves = 10, RewardCoinsWithGoods = 4, RewardCoins = 5, RewardShower = 5;

void initialiseAdverts(World& world) {
    if (AdvertisingService* ads = world.service<AdvertisingService>()) ads->initialize(SHUNTER_ADVERT_GAME_ID);
}

bool videoReady(World& world) {
    AdvertisingService* ads = world.service<AdvertisingService>();
    return ads && ads->isReady(Placement);
}

}  // namespace

void GamePlay::checkInternetConnection() {
    HttpClient* http = world().service<HttpClient>();
    std::string server = SHUNTER_MAKER_SERVER;
    if (!http || server.empty()) {
        iConnection = false;
        initialiseAdverts(world());
        return;
    }
    std::shared_ptr<const HttpRequest> request = http->get(server + ConnectPath);
    startRoutine([](GamePlay* self, std::shared_ptr<const HttpRequest> r) -> Routine {
        co_await waitUntil([r] { return r->done(); });
        self->iConnection = !r->failed() && r->body() == SHUNTER_CONNECT_MARKER;
        initialiseAdverts(self->world());
    }(this, request));
}

void GamePlay::ShowRewardedAd() {
    if (videoReady(world())) {
        ObjectHandle self = handle();
        world().service<AdvertisingService>()->show(Placement, [this, self](AdvertisingService::ShowResult result) {
            if (!world().alive(self)) return;
            switch (result) {
            case AdvertisingService::ShowResult::Failed:
                openDialog_YOUMUSTWATCHFULLTHIDEO();
                initialiseAdverts(world());
                break;
            case AdvertisingService::ShowResult::Skipped:
                openDialog_YOUMUSTWATCHFULLTHIDEO();
                break;
            case AdvertisingService::ShowResult::Finished:
                makeCoins(RewardShower);
                RewardPlayer();
                UnPauseGameFromHUDOperations();
                break;
            }
        });
        return;
    }
    destroyDialog(Dialog::Menu);
    bool connected = iConnection;
    checkInternetConnection();
    if (!connected) {
        openDialog_INTERNETUNAVAILABLE();
    } else {
        initialiseAdverts(world());
        openDialog_VIDEOUNAVAILABLE();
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
    int count = settings().getInt("ADCounter", 1);
    if (count < PeriodicAdvertEvery) {
        settings().setInt("ADCounter", count + 1);
        return;
    }
    if (!videoReady(world())) return;
    PauseGameForHUDoperations();
    settings().setInt("ADCounter", 0);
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

void GamePlay::dialog_YOUMUSTWATCHFULLTHIDEO_event_OKBUTTONPRESSED() {
    destroyDialog(Dialog::WatchFullVideo);
    destroyDialog(Dialog::VideoUnavailable);
    destroyDialog(Dialog::InternetUnavailable);
    stopCondition = false;
    UnPauseGameFromHUDOperations();
}

}  // namespace shunter
