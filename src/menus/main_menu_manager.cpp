/*
 * Runs the first screen: shows the music state and the daily puzzle's standing at start, then
 * answers each button by its tag. Choices that the next scene depends on are written to the
 * settings store before leaveFor() is called, so they are in place when that scene reads them.
 * Without a store the buttons that only change scene still work.
 */
#include "menus/main_menu_manager.h"

#include "audio/components/music_manager.h"
#include "core/settings_store.h"
#include "levels/daily_progress.h"
#include "levels/settings_keys.h"
#include "menus/menu_dump.h"
#include "platform/engine/engine.h"
#include "platform/services/calendar.h"

namespace shunter {

void mainMenuManager::start() {
    const SettingsStore* store = world().service<SettingsStore>();
    // With no store to ask, the icon shows the music as on.
    OverrideMusicOffSprite2(!store || keys::read(*store, keys::CommonMusic) == keys::On);
    showDaily();
}

// With no calendar, or a date that doesn't parse, the label is emptied and the solved mark hidden.
// Otherwise the label is the date, two spaces and the streak, such as "x3"; without a store the
// streak reads 0.
void mainMenuManager::showDaily() {
    const Calendar* calendar = world().service<Calendar>();
    const std::optional<DailyDate> today = calendar ? DailyDate::parse(calendar->todayUtc()) : std::nullopt;
    const SettingsStore* store = world().service<SettingsStore>();
    const int streak = today && store ? dailyStreak(*store, *today) : 0;
    if (GameObject* info = world().get(DailyInfo))
        if (auto* label = info->getComponent<TextLabel>())
            label->setText(today ? today->text() + "  x" + std::to_string(streak) : std::string());
    if (GameObject* mark = world().get(DailySolvedMark)) mark->setActive(today && store && dailySolved(*store, *today));
}

void mainMenuManager::OverrideMusicOffSprite2(bool state) {
    GameObject* icon = world().get(SoundIcon);
    if (!icon) return;
    if (auto* sprite = icon->getComponentInChildren<SpriteRenderer>())
        sprite->setSprite(state ? OverrideMusinOnSprite : OverrideMusicOffSprite);
}

// Does nothing when the scene has no music manager.
void mainMenuManager::toggleMusic() {
    if (auto* music = world().component<musicManager>(MusicManager)) music->commonMusicSwitcher();
}

bool mainMenuManager::touchEvents(const std::string& buttonTag) {
    SettingsStore* store = world().service<SettingsStore>();
    if (buttonTag == "edit") {
        if (store) {
            keys::write(*store, keys::World, 0);
            keys::write(*store, keys::Edit, 1);
        }
        leaveFor("LevelSelect");
    } else if (buttonTag == "Play") {
        if (store) keys::write(*store, keys::Edit, 0);
        leaveFor("WorldSelector");
    } else if (buttonTag == "Settings") {
        toggleMusic();
        // Read after the switch, so that the icon shows the new state and not the one just left.
        if (auto* music = world().component<musicManager>(MusicManager)) OverrideMusicOffSprite2(music->CommonMusicState);
    } else if (buttonTag == "Help") {
        leaveFor("InfoHelp");
    } else if (buttonTag == "Daily") {
        // A calendar giving no date offers nothing: the button stays put.
        const Calendar* calendar = world().service<Calendar>();
        // The date is asked for again instead of being kept from showDaily(), so a tap after
        // midnight UTC starts the new day's puzzle even if the screen was opened the day before.
        const std::optional<DailyDate> today = calendar ? DailyDate::parse(calendar->todayUtc()) : std::nullopt;
        if (!today || !store) return true;
        keys::write(*store, keys::DailyPlay, today->text());
        leaveFor("GamePlay");
    } else if (buttonTag == "CommonMusic") {
        toggleMusic();
    } else {
        return false;
    }
    return true;
}

void mainMenuManager::dumpState(nlohmann::json& dump) const { dumpMenu(world(), TouchBlocked, dump); }

}  // namespace shunter
