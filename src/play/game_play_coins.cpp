// GamePlay: the coin balance and the free coins of an attempt, the one-time
// bonuses with their coin shower, and the in-game shop that sells 30 seconds
// or 10 moves after a failure.
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "play/play_counters.h"

namespace shunter {

namespace {

constexpr int BossBonusCoins = 5, BossBonusShower = 5;
constexpr int LevelTenBonusCoins = 10, LevelTenBonusShower = 8;
constexpr int BoughtSeconds = 30, BoughtMoves = 10;

// Free coins of an attempt, by catalogue level and world.
int freeCoinsFor(int level, int world) {
    // The first band that fits wins: level 39 gives 1 coin, level 40 gives 2 in world 1 and 1
    // elsewhere, and from level 76 on both give 2.
    if (level <= 10) return 5;
    if (level <= 39) return 1;
    if (level <= 75) return world == 1 ? 2 : 1;
    return 2;
}

}  // namespace

// The balance has no copy in memory: it is read from the settings each time, so a write through
// setUserCoins shows at the next read.
int GamePlay::getUserCoinsCountClear() const { return keys::read(settings(), keys::Coins); }

void GamePlay::setUserCoins(int NewCoinsValue) { keys::write(settings(), keys::Coins, NewCoinsValue); }

void GamePlay::FulfillUserCoinCont(int BONUS) {
    setUserCoins(getUserCoinsCountClear() + BONUS);
    updateCoinsLabel();
}

// Spends the attempt's free coins before the stored balance. With 1 free coin and a balance of 3,
// the first call leaves 0 and 3, the second 0 and 2. When both are empty it returns false and
// changes nothing, and the caller opens the shop.
bool GamePlay::debitOneCoin() {
    if (fakeCoins > 0) {
        --fakeCoins;
    } else {
        int balance = getUserCoinsCountClear();
        if (balance <= 0) return false;
        setUserCoins(balance - 1);
    }
    updateCoinsLabel();
    return true;
}

void GamePlay::updateCoinsLabel() {
    if (auto* label = world().component<TextLabel>(world().findWithTag("CoinsCounter")))
        label->setText(std::to_string(getUserCoinsCountClear()));
    if (auto* label = world().component<TextLabel>(world().findWithTag("fakeCoins")))
        label->setText(fakeCoins > 0 ? std::string("+").append(std::to_string(fakeCoins)) : std::string());
}

// Assigns rather than adds, so free coins left from before do not pile up.
void GamePlay::manageFakeCoins() { fakeCoins = freeCoinsFor(registryGetSelectedLevel(), GameMode); }

// Pays once per settings key: in mode 1 a key for each boss level, otherwise level 10 alone with a
// key for each GameModeSub.
void GamePlay::manageBonuses() {
    const int level = registryGetSelectedLevel();
    std::string key;
    int coins = 0, shower = 0;
    if (GameMode == 1) {
        if (!isBossLevel(level)) return;
        key = keys::bossBonusKey(level);
        coins = BossBonusCoins;
        shower = BossBonusShower;
    } else {
        if (level != 10) return;
        key = keys::levelTenBonusKey(GameModeSub);
        coins = LevelTenBonusCoins;
        shower = LevelTenBonusShower;
    }
    if (settings().getInt(key, keys::BonusPaidFallback) == 1) return;
    makeCoins(shower);
    FulfillUserCoinCont(coins);
    // Marks the bonus as paid, so the next call with this key returns before the shower.
    settings().setInt(key, 1);
}

void GamePlay::makeCoins(int count) {
    for (int i = 0; i < count; ++i) world().instantiate(Coin);
}

// Returns 1 for time run out, 2 for moves used up and 0 for neither, the codes that RewardPlayer
// also reads. The timer is tested first, so when both are spent the answer is 1.
int GamePlay::detectGoodsExpired() const {
    auto* timer = world().component<TimerController>(TimerObject);
    if (HaveTimer && timer && timer->getTimerValueInt() <= 0) return 1;
    auto* moves = world().component<MoveCounterController>(MovesObject);
    if (HaveMoveRestriction && moves && moves->MovesRemained <= 0) return 2;
    return 0;
}

// False means the shop is now open and the game has to stay paused; callers unpause only on true.
bool GamePlay::buyGoodsForCoinFunction() {
    if (!debitOneCoin()) {
        PauseGameForHUDoperations();
        openDialog_SHOPINGAME(detectGoodsExpired());
        return false;
    }
    switch (detectGoodsExpired()) {
    case 2:
        if (auto* moves = world().component<MoveCounterController>(MovesObject)) moves->setMovesValue(BoughtMoves);
        break;
    case 1:
        if (auto* timer = world().component<TimerController>(TimerObject)) timer->setTimerValueAndStart(BoughtSeconds);
        break;
    default:
        UnPauseGameFromHUDOperations();
        logLine("Failed to detect goods to buy!! Fatal exception!");
        return true;
    }
    // While stopCondition is set, undo and hints do nothing, so it is cleared before play resumes.
    stopCondition = false;
    UnPauseGameFromHUDOperations();
    return true;
}

void GamePlay::openDialog_SHOPINGAME(int GoodsType) {
    PauseGameForHUDoperations();
    // Kept for RewardPlayer, which may run after a video watched from the shop; 0 leads to plain
    // coins there.
    ShopInGameGoodsRequested = GoodsType;
    openDialogCopy(Dialog::ShopInGamePlay);
}

void GamePlay::dialog_SHOPINGAME_event_CANCELBUTTONPRESSED() {
    destroyDialog(Dialog::ShopInGamePlay);
    UnPauseGameFromHUDOperations();
}

void GamePlay::dialog_BUYGOODSFORCOINS_event_BUYBUTTONPRESSED() {
    destroyDialog(Dialog::GameFailed);
    if (buyGoodsForCoinFunction()) UnPauseGameFromHUDOperations();
}

}  // namespace shunter
