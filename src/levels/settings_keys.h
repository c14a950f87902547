// Every key the game keeps in the settings store, with its kind and the value
// its readers get while it is absent. The store is never filled in at first
// start, so each reader brings its own default; where two readers of one key
// expect different defaults, each has an entry named for it here ("bani" reads
// as 5 in the play scene but 0 on a coin label). Code that reads or writes a
// setting goes through this table, never through a literal of its own, so a
// new screen finds here what a key is called, what it holds and what an
// absent key means.
//
// Conventions of the values: integer flags are 0 or 1 (non-zero counts as set
// unless a reader says it tests for 1); switches hold the words On or Off.
// Keys built from a number use its decimal text without padding, except the
// world-1 progress keys, padded to three digits.
//
// Plain data; standard library and the store's interface only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/settings_store.h"

namespace shunter::keys {

// A key holding a 32-bit integer, and what a reader gets while it is absent.
struct IntSetting {
    std::string_view key;
    int32_t fallback;
};

// A key holding a text, and what a reader gets while it is absent.
struct StringSetting {
    std::string_view key;
    std::string_view fallback;
};

inline int32_t read(const SettingsStore& store, const IntSetting& s) {
    return store.getInt(std::string(s.key), s.fallback);
}
inline std::string read(const SettingsStore& store, const StringSetting& s) {
    return store.getString(std::string(s.key), std::string(s.fallback));
}
inline void write(SettingsStore& store, const IntSetting& s, int32_t value) { store.setInt(std::string(s.key), value); }
inline void write(SettingsStore& store, const StringSetting& s, std::string_view value) {
    store.setString(std::string(s.key), std::string(value));
}
inline bool has(const SettingsStore& store, std::string_view key) { return store.hasKey(std::string(key)); }

// The two words a switch stores.
inline constexpr std::string_view On = "ON";
inline constexpr std::string_view Off = "OFF";

// --- Where the player is -------------------------------------------------

// Current world: 0 Evolution, 1 Career. Written by the world selector and the
// main menu; read by the play and editor scenes and the level-number label.
inline constexpr IntSetting World{"world", 0};

// Current sub-world of world 0 (0 tutorial, 1 easy, 2 medium, 3 hard); never
// reset on leaving world 0. Read by the catalogue and the level screens.
inline constexpr IntSetting WorldSub{"world_sub", -1};

// Designer mode; the catalogue and the level screens test for 1.
inline constexpr IntSetting Edit{"edit", 0};

// World-0 level to play, a catalogue number, as the play scene, the editor
// scene and the catalogue read it ...
inline constexpr IntSetting SelectedLevel0{"selectedLevel0", 1};
// ... and as the page finder of the paged level screen reads it.
inline constexpr IntSetting SelectedLevel0ForPageFinder{"selectedLevel0", 0};

// World-1 level to play.
inline constexpr IntSetting SelectedLevel1{"selectedLevel1", 1};

// The level to play in world 0 or 1: "selectedLevel" + world.
inline IntSetting selectedLevel(int world) { return world == 0 ? SelectedLevel0 : SelectedLevel1; }

// --- Progress ------------------------------------------------------------

// "LVL" + n: world-0 level n unlocked (non-zero). Read by the level screens.
inline std::string levelUnlockedKey(int level) { return "LVL" + std::to_string(level); }
inline constexpr int32_t LevelUnlockedFallback = 0;

// "LVLCOMPL" + n: world-0 level n completed. The level screens test for 1,
// the catalogue's counter for non-zero.
inline std::string levelCompletedKey(int level) { return "LVLCOMPL" + std::to_string(level); }
inline constexpr int32_t LevelCompletedFallback = 0;

// "Mode1.007": world-1 level n completed, with its star count; the number has
// at least three digits. The level map reads an absent key as 0, the
// catalogue's counter as -1 (and counts a level whose key is present and not -1).
inline std::string careerLevelKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "Mode1.%03d", level);
    return key;
}
inline constexpr int32_t CareerLevelFallbackForLevelMap = 0;
inline constexpr int32_t CareerLevelFallbackForCatalogue = -1;

// --- The daily puzzle (levels/daily_progress.h) -----------------------------

// "YYYY-MM-DD": the day the play scene is asked to play, written by the screen
// that opens the day's puzzle; the scene takes the request and leaves the
// empty text.
inline constexpr StringSetting DailyPlay{"daily.play", ""};

// "daily." + YYYYMMDD: that day's puzzle solved (1).
inline std::string dailySolvedKey(int dayNumber) { return "daily." + std::to_string(dayNumber); }
inline constexpr int32_t DailySolvedFallback = 0;

// The last run of consecutive days solved: its length and the day (YYYYMMDD)
// it ended on.
inline constexpr IntSetting DailyStreak{"daily.streak", 0};
inline constexpr IntSetting DailyLast{"daily.last", 0};

// --- Coins -----------------------------------------------------------------

// The coin balance, as the play scene reads it (a new player has 5) ...
inline constexpr IntSetting Coins{"bani", 5};
// ... as the editor scene reads it ...
inline constexpr IntSetting CoinsForEditor{"bani", 3};
// ... and as a coin-count label shows it before the first coin change.
inline constexpr IntSetting CoinsForCoinLabel{"bani", 0};

// "bonus|1|" + n: the bonus of world-1 boss level n already paid (1).
inline std::string bossBonusKey(int level) { return "bonus|1|" + std::to_string(level); }
// "bonus|0|" + sub + "|10": the bonus of world-0 level 10, played in sub-world
// sub, already paid (1).
inline std::string levelTenBonusKey(int sub) { return "bonus|0|" + std::to_string(sub) + "|10"; }
inline constexpr int32_t BonusPaidFallback = 0;

// --- Counters and hand-overs between scenes ---------------------------------

// 1 while the help scene was opened from the play scene, so leaving it goes
// back there; 0 sends it to the main menu.
inline constexpr IntSetting InGameTutorialCalled{"InGameTutorialCalled", 0};

// Level loads since the last periodic advert.
inline constexpr IntSetting AdvertCounter{"ADCounter", 1};

// Times the warning light's pointing-hand hint was shown.
inline constexpr IntSetting SemaphoreHintCount{"SemaforePrefab", 0};

// The level generator scene's run, read when the scene is built (a designer's
// or a test's choice; nothing writes them): the random seed (0 draws one from
// the clock; any other gives the levels `shunter-tool generate --seed` gives),
// the levels per configuration, and how many configurations of the sequence
// to run (0 for all).
inline constexpr IntSetting LevelGenSeed{"LevelGenSeed", 0};
inline constexpr IntSetting LevelGenCount{"LevelGenCount", 10};
inline constexpr IntSetting LevelGenConfigurations{"LevelGenConfigurations", 0};

// --- Switches and language -------------------------------------------------

// Music on or off; the music controller writes it, the main menu's icon reads it.
inline constexpr StringSetting CommonMusic{"CommonMusic", On};

// On: tell the player why a move was refused. A switch control writes it; the
// play and editor scenes read it.
inline constexpr StringSetting EasyMode{"EasyMode", On};

// Help mode: moves to go, the hint button and the way back from a dead end.
// Off unless the player asks, so that the game plays as it always has. The
// pause menu's switch "SwitchHelpMode" writes it; the play scene reads it.
inline constexpr StringSetting HelpMode{"HelpMode", Off};

// The sound effects (click, warning, win, clock tick), apart from the music.
// The pause menu's switch "SwitchSound" writes it; the music manager reads it.
inline constexpr StringSetting SoundEffects{"SoundEffects", On};

// A switch control reads an absent key of its own as On, unless it is told
// the key's own default.
inline constexpr std::string_view SwitchFallback = On;

// Interface language code ("EN", "RU", "PT", "FR", "ES", "DE"). The image
// localisation reads an absent key as the empty text; the language selector
// tests whether the key is present before it reads it.
inline constexpr StringSetting GameLanguage{"GAME_LANG", ""};

}  // namespace shunter::keys
