// The menus played through the headless runner as a player would play them:
// taps, swipes and drags, then the dump's "menu" key and the settings.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/game/shunter_game.h"
#include "core/delivery.h"
#include "core/settings_store.h"
#include "menus/main_menu_manager.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/headless/software_renderer.h"
#include "support/runner_lines.h"
#include "platform/services/calendar.h"
#include "platform/services/phone_platform.h"
#include "solver/solution_finder_v2.h"

namespace shunter {
namespace {

// The game in a 16:9 window with a store of its own; lines go through one
// runner, and dump() gives the last dump.
struct Tour {
    // Kept for the run: the services the game installs live in it.
    GameDescription game = shunterGame();
    SoftwareRenderer renderer{960, 540};
    MemorySettingsStore store;
    RecordingAudioOutput audio;
    World world{&renderer, &audio};
    std::ostringstream out, err;
    HeadlessRunner runner{world, renderer, store, RunnerOptions{}, out, err};

    // The store as a first run finds it, or with what `stored` holds.
    explicit Tour(PhonePlatform* phone = nullptr, const char* storedLanguage = nullptr) {
        if (phone) world.provide<PhonePlatform>(phone);
        if (storedLanguage) store.setString("GAME_LANG", storedLanguage);
        world.provide<SettingsStore>(&store);
        game.install(world);
        EXPECT_TRUE(runner.loadScene("MainMenu"));
    }
    void run(const std::string& lines) { testing::runLines(runner, lines, err); }
    nlohmann::json dump() { return testing::dumpNow(runner, out, err); }
    nlohmann::json menu() { return dump()["menu"]; }
    std::string scene() { return world.sceneName(); }

    // Plays the level on screen to its win: the finder's line over the docks
    // the dump shows, each move a tap on the source dock and one on the target.
    void winTheLevel() {
        const nlohmann::json docks = dump()["play"]["docks"];
        std::vector<int> numbers;
        std::vector<std::vector<int>> rows;
        int capacity = 0;
        for (const auto& d : docks) {
            if (d["status"] == 1) continue;
            numbers.push_back(d["number"]);
            rows.push_back(d["wagons"].get<std::vector<int>>());
            capacity = std::max(capacity, d["capacity"].get<int>());
        }
        for (auto& row : rows) row.resize(size_t(capacity), -1);
        SolutionFinderV2 finder(Delivery::fromRows(rows));
        ASSERT_TRUE(finder.findSolution());
        for (auto it = finder.SolutionPath.rbegin(); it != finder.SolutionPath.rend(); ++it)
            run("tap dock" + std::to_string(numbers[size_t((*it)[0])]) + "\ntap dock" +
                std::to_string(numbers[size_t((*it)[1])]) + "\nwait 0.8");
        run("wait 3");
    }
};

std::vector<std::string> buttonTags(const nlohmann::json& menu) {
    std::vector<std::string> tags;
    for (const auto& b : menu["buttons"]) tags.push_back(b["buttonTag"]);
    return tags;
}

std::string labelOf(const nlohmann::json& menu, const std::string& tag) {
    for (const auto& b : menu["buttons"])
        if (b["buttonTag"] == tag) return b["label"];
    return "<none>";
}

TEST(MenuTour, EverySubWorldListOpensFromTheWorldSelectorAndLeadsBack) {
    Tour t;
    EXPECT_EQ(t.menu()["scene"], "MainMenu");
    t.run("tap Play\nwait 1");
    EXPECT_EQ(t.scene(), "WorldSelector");
    EXPECT_EQ(t.store.getInt("edit", -1), 0);
    struct Case {
        const char* button;
        int sub;
        size_t levels;
        const char* title;
    };
    const Case cases[] = {{"ButtonTutorial", 0, 4, "Tutorial"},
                          {"ButtonEasy", 1, 53, "Easy"},
                          {"ButtonMedium", 2, 40, "Medium"},
                          {"ButtonHard", 3, 50, "Hard"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        t.run("tap EVOLUTION\nwait 0.6");
        EXPECT_TRUE(t.menu()["subMenuOpen"]);
        t.run(std::string("tap ") + c.button + "\nwait 1");
        ASSERT_EQ(t.scene(), "LevelSelect");
        EXPECT_EQ(t.store.getInt("world_sub", -1), c.sub);
        const nlohmann::json menu = t.menu();
        EXPECT_EQ(menu["levels"].size(), c.levels);
        const nlohmann::json dumped = t.dump();
        bool titled = false;
        for (const auto& o : dumped["objects"]) titled = titled || o["name"] == "Text";
        EXPECT_TRUE(titled);
        t.run("key back\nwait 1");
        EXPECT_EQ(t.scene(), "WorldSelector");
        EXPECT_FALSE(t.menu()["subMenuOpen"]);
    }
    // "BACK" with the sub-menu open closes it without leaving or blocking.
    t.run("tap EVOLUTION\nwait 0.6\ntap BACK\nwait 0.6");
    nlohmann::json menu = t.menu();
    EXPECT_FALSE(menu["subMenuOpen"]);
    EXPECT_FALSE(menu["touchBlocked"]);
    EXPECT_EQ(t.scene(), "WorldSelector");
    t.run("tap BACK\nwait 1");
    EXPECT_EQ(t.scene(), "MainMenu");
}

TEST(MenuTour, ATutorialLevelWonIsMarkedOnItsListAndOpensTheNext) {
    Tour t;
    t.run("tap Play\nwait 1\ntap EVOLUTION\nwait 0.6\ntap ButtonTutorial\nwait 1");
    nlohmann::json levels = t.menu()["levels"];
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_FALSE(levels[0]["completed"]);
    t.run("tap 1\nwait 1");
    ASSERT_EQ(t.scene(), "GamePlay");
    EXPECT_EQ(t.store.getInt("selectedLevel0", 0), 1);
    EXPECT_EQ(t.store.getInt("InGameTutorialCalled", -1), 0);
    // The tutorial's own moves win level 1.
    t.run("tap dock4\ntap dock9\nwait 1\ntap dock10\ntap dock4\nwait 3");
    EXPECT_EQ(t.store.getInt("LVLCOMPL1", 0), 1);
    t.run("tap PauseLevelSelectButton\nwait 1");
    ASSERT_EQ(t.scene(), "LevelSelect");
    levels = t.menu()["levels"];
    EXPECT_TRUE(levels[0]["completed"]);
    EXPECT_TRUE(levels[1]["open"]);
}

TEST(MenuTour, ACareerLevelWonGetsItsStarAndOpensTheNextOnTheMap) {
    Tour t;
    t.run("tap Play\nwait 1\ntap CAREER\nwait 1");
    ASSERT_EQ(t.scene(), "LevelSelectChallenge");
    nlohmann::json menu = t.menu();
    EXPECT_EQ(menu["stars"], nlohmann::json::parse(R"({"1":1,"2":1,"3":1,"4":1})"));
    EXPECT_EQ(menu["lastOpen"], 5);
    EXPECT_EQ(menu["marker"], 1);
    // A locked level is refused; an open one sends the marker, whose arrival
    // starts it.
    t.run("tap MapLevel6\nwait 0.2");
    EXPECT_EQ(t.menu()["markerTarget"], 0);
    t.run("tap MapLevel5\nwait 0.2");
    EXPECT_EQ(t.menu()["markerTarget"], 5);
    t.run("wait 1.5");
    ASSERT_EQ(t.scene(), "GamePlay");
    EXPECT_EQ(t.store.getInt("selectedLevel1", 0), 5);
    t.winTheLevel();
    t.run("tap PauseLevelSelectButton\nwait 1.5");
    ASSERT_EQ(t.scene(), "LevelSelectChallenge");
    menu = t.menu();
    EXPECT_EQ(menu["stars"]["5"], 1);
    EXPECT_EQ(menu["lastOpen"], 6);
    EXPECT_EQ(menu["marker"], 5);
}

TEST(MenuTour, TheChosenLanguageRelabelsEveryScreen) {
    Tour t;
    EXPECT_EQ(labelOf(t.menu(), "Play"), "Play");
    t.run("tap LANG_SELECTOR\nframes 2");
    nlohmann::json menu = t.menu();
    EXPECT_TRUE(menu["selectorOpen"]);
    for (const char* code : {"LANG_EN", "LANG_RU", "LANG_DE", "LANG_FR", "LANG_ES", "LANG_PT", "LANG_GRAYER"})
        EXPECT_NE(std::find(buttonTags(menu).begin(), buttonTags(menu).end(), code), buttonTags(menu).end()) << code;
    t.run("tap LANG_DE\nwait 1");
    menu = t.menu();
    EXPECT_EQ(menu["language"], "DE");
    EXPECT_FALSE(menu["selectorOpen"]);
    EXPECT_EQ(t.store.getString("GAME_LANG", ""), "DE");
    EXPECT_EQ(labelOf(menu, "Play"), "Spielen");
    t.run("tap Play\nwait 1");
    menu = t.menu();
    EXPECT_EQ(labelOf(menu, "EVOLUTION"), "Evolution");
    EXPECT_EQ(labelOf(menu, "CAREER"), "Karriere");
    t.run("tap EVOLUTION\nwait 0.6");
    EXPECT_EQ(labelOf(t.menu(), "ButtonEasy"), "Einfach");
    // The grey layer (below the language buttons) closes the selector without a change.
    t.run("key back\nwait 0.6\nkey back\nwait 1");
    ASSERT_EQ(t.scene(), "MainMenu");
    t.run("tap LANG_SELECTOR\nframes 2");
    EXPECT_TRUE(t.menu()["selectorOpen"]);
    t.run("tap-at 0 -4\nframes 2");
    EXPECT_FALSE(t.menu()["selectorOpen"]);
    EXPECT_EQ(t.menu()["language"], "DE");
}

TEST(MenuTour, TheFirstRunSpeaksTheDevicesLanguageAndKeepsIt) {
    struct Case {
        const char* system;
        const char* stored;  // nullptr: absent
        const char* language;
    };
    const Case cases[] = {{"RU", nullptr, "RU"}, {"IT", nullptr, "EN"}, {"RU", "DE", "DE"}, {"RU", "XX", "EN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        RecordingPhonePlatform phone("com.shunter.test", c.system);
        Tour t(&phone, c.stored);
        EXPECT_EQ(t.menu()["language"], c.language);
        EXPECT_EQ(t.store.getString("GAME_LANG", ""), c.language);
    }
}

TEST(MenuTour, TheSubWorldGridScrollsUnderAFingerAndRefusesTapsWhileItCoastsUp) {
    Tour t;
    t.store.setInt("world_sub", 1);
    // Every level open, so that any button a finger lands on starts one.
    for (int level = 1; level <= 145; ++level) t.store.setInt("LVL" + std::to_string(level), 1);
    t.run("load LevelSelect");
    nlohmann::json scroll = t.menu()["scroll"];
    EXPECT_EQ(scroll["y"], 0);
    // A flick upwards: the grid follows and coasts on.
    t.run("drag 0 -3 0 1 0.15\nframes 2");
    scroll = t.menu()["scroll"];
    EXPECT_GT(scroll["y"].get<float>(), 3.5f);
    EXPECT_GT(scroll["velocity"].get<float>(), 0.1f);
    t.run("tap-at 0.95 0");
    EXPECT_EQ(t.scene(), "LevelSelect") << "a tap while the grid coasts upwards";
    t.run("wait 2");
    scroll = t.menu()["scroll"];
    EXPECT_EQ(scroll["velocity"], 0);
    EXPECT_LE(scroll["y"].get<float>(), scroll["contentHeight"].get<float>());
    // At rest a tap starts the level under the finger.
    t.run("tap-at 0.95 0\nwait 1");
    EXPECT_EQ(t.scene(), "GamePlay");
    EXPECT_NE(t.store.getInt("selectedLevel0", 0), 0);
}

TEST(MenuTour, TheMainMenusMusicButtonsAndTheDesignersEntry) {
    Tour t;
    auto iconShown = [&] {
        GameObject* settings = t.world.get(t.world.find("Settings"));
        GameObject* icon = settings ? t.world.get(settings->findChild("Icon")) : nullptr;
        auto* sprite = icon ? icon->getComponent<SpriteRenderer>() : nullptr;
        return sprite ? sprite->sprite : 0;
    };
    const SpriteId on = t.world.sprites().find("icon_music_on"), off = t.world.sprites().find("icon_music_off");
    EXPECT_EQ(iconShown(), on);
    t.run("tap Settings");
    EXPECT_EQ(t.store.getString("CommonMusic", ""), "OFF");
    EXPECT_EQ(iconShown(), off);
    // "CommonMusic" switches the music too, but leaves the icon alone.
    auto* menu = t.world.component<mainMenuManager>(t.world.find("MainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->press("CommonMusic"));
    EXPECT_EQ(t.store.getString("CommonMusic", ""), "ON");
    EXPECT_EQ(iconShown(), off);
    EXPECT_FALSE(menu->press("Nothing"));
    // The designer's entry keeps the sub-world last chosen.
    t.store.setInt("world_sub", 2);
    t.store.setInt("world", 1);
    t.run("tap edit");
    EXPECT_TRUE(t.menu()["touchBlocked"]);
    EXPECT_FALSE(menu->press("Help")) << "a second tap while the scene loads";
    t.run("wait 1");
    EXPECT_EQ(t.scene(), "LevelSelect");
    EXPECT_EQ(t.store.getInt("world", -1), 0);
    EXPECT_EQ(t.store.getInt("edit", -1), 1);
    EXPECT_EQ(t.store.getInt("world_sub", -1), 2);
}

TEST(MenuTour, TheDailyButtonShowsTodaysStreakAndOpensTodaysPuzzle) {
    Tour t;
    EXPECT_EQ(t.world.get(t.world.find("Daily")), nullptr) << "no calendar, no daily puzzle";
    FixedCalendar calendar("2026-12-25");
    t.world.provide<Calendar>(&calendar);
    auto shown = [&] {
        GameObject* info = t.world.get(t.world.find("DailyInfo"));
        auto* label = info ? info->getComponent<TextLabel>() : nullptr;
        GameObject* mark = t.world.get(t.world.find("DailySolved"));
        return std::pair{label ? label->text : std::string("-"), mark && mark->activeInHierarchy()};
    };
    // The record as the play scene leaves it after wins up to `last`, seen
    // on a fresh main menu.
    auto solvedUpTo = [&](int last, int streak) {
        t.store.setInt("daily." + std::to_string(last), 1);
        t.store.setInt("daily.streak", streak);
        t.store.setInt("daily.last", last);
        ASSERT_TRUE(t.runner.loadScene("MainMenu"));
        t.run("wait 0.1");
    };
    // Yesterday ends a streak of two; today is still open.
    solvedUpTo(20261224, 2);
    EXPECT_EQ(shown(), (std::pair{std::string("2026-12-25  x2"), false}));
    solvedUpTo(20261225, 3);
    EXPECT_EQ(shown(), (std::pair{std::string("2026-12-25  x3"), true}));

    t.run("tap Daily");
    EXPECT_EQ(t.store.getString("daily.play", ""), "2026-12-25");
    EXPECT_TRUE(t.menu()["touchBlocked"]);
    t.run("wait 1");
    EXPECT_EQ(t.scene(), "GamePlay");
    EXPECT_EQ(t.dump()["play"]["daily"], "2026-12-25");
}

TEST(MenuTour, TheBackKeyLeavesTheSubWorldGridEvenAsALevelStarts) {
    Tour t;
    t.store.setInt("world_sub", 0);
    t.run("load LevelSelect");
    const Vec2 at = t.world.camera().worldToScreen(t.world.get(t.world.find("Level1"))->position());
    InputState down, upAndBack;
    down.touches.push_back({0, TouchPhase::Began, at, {}, 0});
    upAndBack.touches.push_back({0, TouchPhase::Ended, at, {}, 1.f / 60});
    upAndBack.backPressed = true;
    t.runner.frame(down);
    t.runner.frame(upAndBack);
    t.run("wait 1");
    EXPECT_EQ(t.scene(), "WorldSelector");
}

TEST(MenuTour, TheDesignersPagedGridOpensOnTheStoredLevelsPageAndSwipes) {
    Tour t;
    t.store.setInt("selectedLevel0", 23);
    t.run("tap edit\nwait 1");
    ASSERT_EQ(t.scene(), "LevelSelect");
    EXPECT_EQ(t.store.getInt("edit", 0), 1);
    EXPECT_EQ(t.menu()["page"], 3);
    t.run("swipe right\nwait 1.2");
    EXPECT_EQ(t.menu()["page"], 2);
    t.run("tap Left\nwait 1.2");
    EXPECT_EQ(t.menu()["page"], 1);
    // No page before the first.
    t.run("swipe right\nwait 1.2");
    EXPECT_EQ(t.menu()["page"], 1);
    t.run("tap 2\nwait 1");
    EXPECT_EQ(t.scene(), "GamePlayEditor");
}

// Every scene entered and left again: what its components do as the scene
// is taken down (their onDisable and onDestroy, in no order among the
// scene's objects) reaches for no object that has gone before them.
TEST(MenuTour, NoSceneReachesForAGoneObjectAsItIsLeft) {
    Tour t;
    for (const std::string& scene : t.world.sceneNames()) {
        t.run("load " + scene + "\nwait 2");
        EXPECT_EQ(t.world.staleHandleUses(), 0u) << scene << ": " << t.world.lastStaleHandleName();
    }
    t.run("load MainMenu\nwait 1");
    EXPECT_EQ(t.world.staleHandleUses(), 0u) << t.world.lastStaleHandleName();
}

}  // namespace
}  // namespace shunter

namespace shunter {
namespace {

TEST(MenuTour, TheRulePagesOpenFromALevelAndReturnToItsStartAndFromTheMenuBackToIt) {
    Tour t;
    // Level 3 of the easy list shows the help button.
    t.store.setInt("world", 0);
    t.store.setInt("world_sub", 1);
    t.store.setInt("selectedLevel0", 3);
    t.run("load GamePlay\nwait 1");
    const nlohmann::json docksAtStart = t.dump()["play"]["docks"];
    t.run("tap GPTutorialButton\nwait 1");
    ASSERT_EQ(t.scene(), "InfoHelp");
    EXPECT_EQ(t.store.getInt("InGameTutorialCalled", -1), 1);
    nlohmann::json pages = t.dump()["pages"];
    EXPECT_EQ(pages["page"], 0);
    ASSERT_EQ(pages["demonstrations"].size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pages["demonstrations"][i]["name"], "Step" + std::to_string(i + 1));
    // Two quick swipes: two pages on, and the demonstrations start again.
    t.run("swipe up\nswipe up\nwait 2");
    pages = t.dump()["pages"];
    EXPECT_EQ(pages["page"], 2);
    EXPECT_FALSE(pages["moving"]);
    EXPECT_FALSE(pages["demonstrations"][2]["paused"]);
    EXPECT_LT(pages["demonstrations"][2]["timeFlow"].get<float>(), 2.f);
    // "Back" twice: one click, and the level the player left, from its start.
    t.run("tap Back\ntap Back\nwait 1");
    EXPECT_EQ(t.scene(), "GamePlay");
    EXPECT_EQ(t.store.getInt("InGameTutorialCalled", -1), 0);
    const nlohmann::json play = t.dump()["play"];
    EXPECT_EQ(play["level"], 3);
    EXPECT_EQ(play["docks"], docksAtStart);

    t.run("load MainMenu\ntap Help\nwait 1");
    ASSERT_EQ(t.scene(), "InfoHelp");
    t.run("key back\nwait 1");
    EXPECT_EQ(t.scene(), "MainMenu");
}

}  // namespace
}  // namespace shunter
