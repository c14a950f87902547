// The level designers' scene "GamePlayEditor" played through the headless
// runner as a designer plays it: taps on slots, switches and buttons, then
// the dump, the settings, the analytics and the saved file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/game/shunter_game.h"
#include "core/settings_store.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "menus/levels_catalogue.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/headless/software_renderer.h"
#include "platform/services/advertising_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/data_folder.h"
#include "play/editor/game_play_edit_mode.h"
#include "play/help_hud.h"
#include "scenes/template_test_support.h"
#include "solver/shortest_line.h"
#include "support/dead_end_script.h"
#include "support/temp_folder.h"
#include "tools/level_edit/level_export.h"

namespace shunter {
namespace {

using Rows = std::vector<std::vector<int>>;

// Grid row r stands on dock DockOfRow[r] (the unshuffled dock order).
constexpr int DockOfRow[] = {3, 4, 9, 10, 2, 5, 11, 8, 1, 12, 6, 7};

// A whole game of its own for each test: settings, world, services, a folder for saved files and
// the runner that drives them. Nothing set in one Editor is seen by the next. Tests act through
// script lines and read the result back from a dump, or reach into the component where the script
// has no words for it.
class Editor {
public:
    // The editor on `level` of world `worldNumber`, in designer mode unless told.
    explicit Editor(int level = 5, int worldNumber = 0, bool designer = true, const std::string& language = "EN",
                    bool help = false) {
        // The store, the language and the help mode are in place before the game is installed and
        // the scene loaded, so the scene starts with them.
        world.provide<SettingsStore>(&store);
        store.setString("GAME_LANG", language);
        if (help) store.setString("HelpMode", "ON");
        game.install(world);
        // No video is on offer unless a test sets this to true.
        adverts.ready = false;
        world.provide<AdvertisingService>(&adverts);
        world.provide<AnalyticsService>(&analytics);
        world.provide<PlayerDataFolder>(&data);
        // Without a font measure the world keeps the one it has, so the tests also run where no
        // fonts are found.
        if (testing::fonts().measure) world.setTextMeasure(testing::fonts().measure);
        RunnerOptions options;
        if (const char* shots = testing::shotsFolder()) options.shotsDir = shots;
        runner = std::make_unique<HeadlessRunner>(world, renderer, store, options, out, err);
        // The three settings come before the load because the scene opens on them. The second's
        // wait lets the start finish before a test looks at anything.
        run("set edit " + std::to_string(designer ? 1 : 0) + "\nset world " + std::to_string(worldNumber) +
            "\nset selectedLevel0 " + std::to_string(level) + "\nload GamePlayEditor\nwait 1\n");
    }

    // Looked up afresh on each call and dereferenced unchecked, so it may be called only while the
    // editor's scene is loaded.
    GamePlayEditMode& editor() { return *world.component<GamePlayEditMode>(world.find("GamePlay")); }

    // Runs script lines; every line must be carried out.
    void run(const std::string& lines) {
        std::istringstream in(lines);
        EXPECT_EQ(runner->run(in), 0) << lines << err.str();
    }
    nlohmann::json dump() {
        // Earlier output is dropped first: the parser accepts one JSON document, and text left
        // from other commands would make it throw.
        out.str({});
        run("dump\n");
        return nlohmann::json::parse(out.str());
    }
    nlohmann::json editorDump() { return dump()["editor"]; }

    // Replaces the level's grid as an edit would and starts again on it.
    void useGrid(const Rows& rows) {
        // The restart builds the yard from LevelConfig1, so the grid must be replaced before it.
        // Docks are filled from row 0 on: a grid of two rows uses docks 3 and 4.
        editor().LevelConfig1 = Delivery::fromRows(rows);
        editor().restartGameFunction();
        run("wait 0.5\n");
    }

    // The world point of slot `slot` of grid row `row`, where a finger taps it.
    Vec3 slotPoint(int row, int slot) {
        // Zones are numbered from left to right, while slots count from each dock's outer end.
        // Docks 1 to 6 are on the left, so slot 3 of row 0 (dock 3) is PH4. On the right the count
        // runs backwards: slot 3 of row 2 (dock 9) is PH7. The zone gives x and the dock gives y,
        // raised by 0.6 to meet the wagons.
        const int dock = DockOfRow[row];
        const bool left = dock <= 6;
        const int zone = left ? slot + 1 : 10 - slot;
        const Vec3 zoneAt = world.get(world.findWithTag("PH" + std::to_string(zone)))->position();
        const Vec3 dockAt = world.get(world.find("Dock" + std::to_string(dock)))->position();
        return {zoneAt.x, dockAt.y + 0.6f, 0};
    }
    void tapSlot(int row, int slot) {
        const Vec3 p = slotPoint(row, slot);
        run("tap-at " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
    }
    // A pick and a drop, then the check of the rebuilt yard.
    void edit(int rowA, int slotA, int rowB, int slotB) {
        // Two taps on the same pair of slots swap the wagons back if the first edit was a swap,
        // but not if it moved a wagon into an empty slot, because the gap it left has closed.
        tapSlot(rowA, slotA);
        tapSlot(rowB, slotB);
        run("wait 1\n");
    }
    // Plays a move in play mode by tapping the two docks themselves, not their slots. The wait
    // lets the wagons arrive before the next tap.
    void move(int rowA, int rowB) {
        run("tap dock" + std::to_string(DockOfRow[rowA]) + "\ntap dock" + std::to_string(DockOfRow[rowB]) +
            "\nwait 1.5\n");
    }
    void switchEditMode() { run("tap EMSwitcher\nwait 0.5\n"); }
    // Frames until the help search of the yard on screen has answered; the
    // dump's "editor" "help".
    nlohmann::json helpAnswer() {
        // The limit is real time, not game time, and the short sleep gives the search time to work
        // between frames. When the limit passes, the unfinished answer is returned rather than a
        // failure raised, so the caller's own checks must catch it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        nlohmann::json help = editorDump()["help"];
        while (help["computing"] && std::chrono::steady_clock::now() < deadline) {
            run("frames 1\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            help = editorDump()["help"];
        }
        return help;
    }
    // The dock numbers of the hint as grid rows.
    std::array<int, 2> hintRows(const nlohmann::json& help) {
        std::array<int, 2> rows{-1, -1};
        for (int end = 0; end < 2; ++end)
            for (int row = 0; row < 12; ++row)
                if (DockOfRow[row] == help["hint"][end]) rows[size_t(end)] = row;
        return rows;
    }
    // Does nothing unless a folder for pictures is set, so shots never decide whether a test
    // passes.
    void shot(const std::string& name) {
        if (testing::shotsFolder()) run("shot " + name + ".png\n");
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.events()) names.push_back(e.name);
        return names;
    }

    // The game's services live with its description: it outlives the world.
    GameDescription game = shunterGame();
    SoftwareRenderer renderer{1280, 720, testing::fonts().rasterise};
    MemorySettingsStore store;
    RecordingAudioOutput audio;
    World world{&renderer, &audio};
    RecordingAnalytics analytics;
    ScriptedAdvertising adverts;
    TempFolder folder;
    // Takes its path from the temporary folder, which must therefore be declared before it.
    PlayerDataFolder data{folder.path()};
    std::ostringstream out, err;
    // Declared last so that it goes first: it was given the world, the renderer, the store and
    // both streams. It is a pointer because it can be made only once the constructor has the
    // services and options ready.
    std::unique_ptr<HeadlessRunner> runner;
};

// An empty answer means either a dock without wagons or a number that is not in the dump.
std::vector<int> wagonsOf(const nlohmann::json& dump, int dock) {
    for (const auto& d : dump["play"]["docks"])
        if (d["number"] == dock) return d["wagons"].get<std::vector<int>>();
    return {};
}

// Two docks with room for four: row 0 (dock 3) holds three wagons and one empty slot, written -1,
// and row 1 (dock 4) holds one wagon.
const Rows TwoDocks = {{3, 5, 5, -1}, {2, -1, -1, -1}};

TEST(EditorScene, TheTouchTableIsThePlaySceneOnesWithTheEditorsThreeButtons) {
    // The expected list is derived from the play scene's own tags, so a tag added there must reach
    // the editor too. Order counts, since the vectors are compared element by element.
    std::vector<std::string_view> expected(GamePlay::TouchEventTags.begin(), GamePlay::TouchEventTags.end());
    std::erase(expected, "BuyGoodsForCoins");
    // Pins the size after the one removal, so a play scene table that grows or shrinks is noticed
    // here first.
    ASSERT_EQ(expected.size(), 38u);
    for (std::string_view tag : {"SAVE", "EMSwitcher", "DIFICULTYCONTROLLER"}) expected.push_back(tag);
    std::vector<std::string_view> tags;
    for (const GamePlay::TouchRow& row : GamePlayEditMode::EditorTouchTable()) tags.push_back(row.tag);
    EXPECT_EQ(tags, expected);
}

TEST(EditorScene, OpensTheLevelUnshuffledInPlayModeAfterHalfASecond) {
    Editor e;
    const nlohmann::json d = e.dump();
    EXPECT_EQ(d["scene"], "GamePlayEditor");
    const nlohmann::json ed = d["editor"];
    EXPECT_EQ(ed["editMode"], false);
    EXPECT_EQ(ed["modifierA"], -1);
    EXPECT_EQ(ed["failCounter"], 0);
    EXPECT_EQ(ed["difficulty"], 0);
    LevelsDB* db = LevelsCatalogue::find(e.world);
    ASSERT_NE(db, nullptr);
    const Rows grid = db->getLevel(0, 5).rows();
    EXPECT_EQ(ed["grid"], grid);
    // The dumped grid alone would not show where the wagons stand, so each row is also compared
    // with the dock it belongs to, empty slots left out.
    for (size_t row = 0; row < grid.size(); ++row) {
        std::vector<int> wagons;
        for (int c : grid[row])
            if (c >= 0) wagons.push_back(c);
        EXPECT_EQ(wagonsOf(d, DockOfRow[row]), wagons) << "row " << row;
    }
    // The fallback of -1 comes back only if the key was never written.
    EXPECT_EQ(e.store.getInt("ADCounter", -1), -1);  // the scene start counts no advert
}

TEST(EditorScene, EditsOfTheStartingWagons) {
    struct Case {
        const char* what;
        Rows grid;
        std::vector<std::array<int, 2>> taps;  // {row, slot}
        Rows after;
        int modifierA;
    };
    // The modifierA column is the slot of the wagon being held, with -1 for none. In the first
    // case the tap is on slot 2 of row 1, but the wagon lands in slot 1, the first empty one, and
    // the third wagon of row 0 moves up from slot 2 to slot 1.
    const std::vector<Case> cases = {
        {"a pick and a tap on an empty slot move the wagon to the end of that dock, closing its gap",
         TwoDocks,
         {{0, 1}, {1, 2}},
         {{3, 5, -1, -1}, {2, 5, -1, -1}},
         -1},
        {"a tap on a wagon of another colour swaps the two",
         TwoDocks,
         {{0, 0}, {1, 0}},
         {{2, 5, 5, -1}, {3, -1, -1, -1}},
         -1},
        {"an empty slot as the first pick is ignored", TwoDocks, {{1, 2}}, TwoDocks, -1},
        {"a slot past the capacity is ignored as a pick", TwoDocks, {{0, 4}}, TwoDocks, -1},
        {"and as a drop, the pick held", TwoDocks, {{0, 0}, {1, 4}}, TwoDocks, 0},
        {"a dock the level does not use is ignored", TwoDocks, {{0, 0}, {5, 0}}, TwoDocks, 0},
        {"a pick of the last slot of five",
         {{1, 1, 1, 1, 2}, {2, 2, 2, 2, 1}},
         {{0, 4}},
         {{1, 1, 1, 1, 2}, {2, 2, 2, 2, 1}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        // The grid is set before edit mode is switched on, so the taps that follow are edits of
        // this grid and not moves of play.
        e.useGrid(c.grid);
        e.switchEditMode();
        for (auto [row, slot] : c.taps) e.tapSlot(row, slot);
        e.run("wait 1\n");
        const nlohmann::json d = e.dump();
        EXPECT_EQ(d["editor"]["grid"], c.after);
        EXPECT_EQ(d["editor"]["modifierA"], c.modifierA);
        for (size_t row = 0; row < c.after.size(); ++row) {
            std::vector<int> wagons;
            for (int colour : c.after[row])
                if (colour >= 0) wagons.push_back(colour);
            EXPECT_EQ(wagonsOf(d, DockOfRow[row]), wagons) << "the yard is rebuilt from the grid, row " << row;
        }
        // The edit is the catalogue's and lasts beyond the visit.
        EXPECT_EQ(EditedLevels::of(e.world).grids.count({0, 5}), c.after == c.grid ? 0u : 1u);
    }
}

TEST(EditorScene, ATapWhereTwoZonesOverlapPicksTheHigherOnesSlot) {
    Editor e;
    e.useGrid({{1, 1, 1, 1, 2}, {2, 2, 2, 2, 1}});
    e.switchEditMode();
    const Vec3 ph4 = e.world.get(e.world.findWithTag("PH4"))->position();
    const Vec3 ph5 = e.world.get(e.world.findWithTag("PH5"))->position();
    const float x = (ph4.x + ph5.x) / 2;  // the seam, inside both bands
    // Guards the point itself: if the zones no longer overlapped here, the test would pass or fail
    // for the wrong reason.
    ASSERT_TRUE(e.editor().pointInsideObject("PH4", x) && e.editor().pointInsideObject("PH5", x));
    const Vec3 dock = e.world.get(e.world.find("Dock3"))->position();
    e.run("tap-at " + std::to_string(x) + " " + std::to_string(dock.y + 0.6f) + "\nframes 2\n");
    // On a left dock PH4 is slot 3 and PH5 is slot 4, so 4 shows that the higher zone won.
    EXPECT_EQ(e.editorDump()["modifierA"], 4);
    EXPECT_EQ(e.editorDump()["selectorA"], 3);
    e.shot("editor_EN_edit_picked");
    // A tap on the dock's closed end, in no zone, lets the wagon go.
    const float outer = e.world.get(e.world.findWithTag("PH1"))->position().x - 2;
    // Makes sure the point really lies outside the zones before the tap relies on it.
    ASSERT_EQ(e.editor().slotAtX(outer), -1);
    e.run("tap-at " + std::to_string(outer) + " " + std::to_string(dock.y + 0.6f) + "\nframes 2\n");
    EXPECT_EQ(e.editorDump()["modifierA"], -1);
}

TEST(EditorScene, LeavingEditModeStartsAgainWithNoUndosAndEasy) {
    Editor e;
    e.useGrid({{0, 0, 0, 1}, {1, 1, 1, 0}, {-1, -1, -1, -1}});
    // The third dock is empty, so the move from row 0 to row 2 is possible, and the yard is
    // unsorted, so that move does not end the level.
    e.move(0, 2);
    e.run(
        "tap UndoButton\nframes 2\ntap UndoConfirm\nwait 1\ntap DIFICULTYCONTROLLER\nframes 2\ntap "
        "DIFICULTYCONTROLLER\n"
        "frames 2\n");
    // One confirmed undo makes the fail counter 1, and two taps on the difficulty button take it
    // from 0 to 2. Both must differ from their starting values for the resets below to prove
    // anything.
    EXPECT_EQ(e.editorDump()["failCounter"], 1);
    EXPECT_EQ(e.editorDump()["difficulty"], 2);
    e.switchEditMode();  // a restart in edit mode keeps both
    EXPECT_EQ(e.editorDump()["failCounter"], 1);
    EXPECT_EQ(e.editorDump()["difficulty"], 2);
    // The second switch leaves edit mode, and only this direction clears the undo count and the
    // difficulty.
    e.switchEditMode();
    const nlohmann::json ed = e.editorDump();
    EXPECT_EQ(ed["editMode"], false);
    EXPECT_EQ(ed["failCounter"], 0);
    EXPECT_EQ(ed["difficulty"], 0);
    EXPECT_EQ(ed["gameMoves"], 0);
}

TEST(EditorScene, TheFreeUndoGivesTheMoveBack) {
    // A career level with a move limit, played outside designer mode.
    MemorySettingsStore noProgress;
    LevelsDB probe{noProgress};
    probe.load(1);
    int level = 0;
    // Takes the first level with a move limit and no time limit, so that the clock cannot
    // interfere. Levels count from 1, which leaves 0 free to mean that none was found.
    for (int n = 1; n <= probe.World2LEVELSCount && level == 0; ++n)
        if (probe.getMoves(1, n) > 0 && probe.getTimes(1, n) == 0) level = n;
    ASSERT_GT(level, 0);
    Editor e(level, 1, false);
    // The coins are stored before the restart and the start figure is read after the last one, so
    // neither is disturbed by a new start.
    e.store.setInt("bani", 2);
    e.editor().restartGameFunction();
    e.run("wait 0.5\n");
    e.useGrid({{0, 0, 0, 1}, {1, 1, 1, 0}, {-1, -1, -1, -1}});
    const int movesAtStart = e.dump()["play"]["movesLeft"];
    e.move(0, 2);
    EXPECT_EQ(e.dump()["play"]["movesLeft"], movesAtStart - 1);
    EXPECT_EQ(e.editorDump()["gameMoves"], 1);
    e.run("tap UndoButton\nframes 2\n");
    e.shot("editor_EN_free_undo");
    e.run("tap UndoConfirm\nwait 1\n");
    const nlohmann::json d = e.dump();
    EXPECT_EQ(d["play"]["movesLeft"], movesAtStart);
    EXPECT_EQ(d["play"]["paused"], false);
    EXPECT_EQ(d["editor"]["failCounter"], 1);
    EXPECT_EQ(e.store.getInt("bani", -1), 2);  // nothing paid
    ASSERT_FALSE(e.analytics.events().empty());
    // The undo must be the newest event, and it reports the balance of 2 as it stood, unpaid.
    const auto& undo = e.analytics.events().back();
    EXPECT_EQ(undo.name, "UndoRequested");
    EXPECT_EQ(undo.parameters, (AnalyticsService::Parameters{{"LevelNo", level}, {"CurrentCoinsNo", 2}}));
    // With nothing left to undo the button opens nothing.
    e.run("tap UndoButton\nframes 2\n");
    EXPECT_TRUE(e.dump()["play"]["dialogs"].empty());
}

TEST(EditorScene, SaveIsRefusedUnlessTheYardIsSortedInPlayMode) {
    struct Case {
        const char* what;
        Rows grid;
        bool editMode;
        bool refused;
    };
    // Each colour fills its own dock and the third dock is empty. The same grid is used in both
    // modes, so only the mode can decide whether it is refused.
    const Rows sorted = {{0, 0, 0, 0}, {1, 1, 1, 1}, {-1, -1, -1, -1}};
    const std::vector<Case> cases = {
        {"unsorted", {{0, 0, 0, 1}, {1, 1, 1, 0}, {-1, -1, -1, -1}}, false, true},
        {"sorted but in edit mode", sorted, true, true},
        {"sorted in play mode", sorted, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        e.useGrid(c.grid);
        if (c.editMode) e.switchEditMode();
        e.run("tap SAVE\nframes 2\n");
        const std::string file = e.folder.file("EditedLevel-0-5.txt");
        // The notice and the file exclude each other: a refusal shows the prefab and writes
        // nothing, while a save writes the file and blocks touches.
        EXPECT_EQ(!e.world.find("NotAllowedPrefab(Clone)").isNone(), c.refused);
        EXPECT_EQ(std::filesystem::exists(file), !c.refused);
        EXPECT_EQ(e.editor().TouchBlocked, !c.refused);
        // The rest concerns the saved file, which a refused case does not have.
        if (c.refused) continue;
        EXPECT_EQ(e.editor().savedTo, file);
        EXPECT_FALSE(e.world.find("SaveMessagePrefab(Clone)").isNone());
        const std::string text = TempFolder::read(file);
        // The part before the comment mark is fixed: the title, the grid in braces, the grid in
        // its compact form, and the MD5 sum of that compact line without its newline. An empty
        // slot is written -1 in both forms, hence -1-1-1-1 for the empty dock.
        EXPECT_EQ(text.substr(0, text.find("/*")),
                  "level 5 of world 0\n{0,0,0,0},{1,1,1,1},{-1,-1,-1,-1}\n0000|1111|-1-1-1-1|\n" +
                      Md5Sum("0000|1111|-1-1-1-1|") + "\n");
        // Touches stay blocked; the Back key still leads out.
        e.run("tap EMSwitcher\nframes 2\n");
        // The tap on the mode switch must have had no effect.
        EXPECT_EQ(e.editorDump()["editMode"], false);
        e.run("key back\nwait 1\n");
        EXPECT_EQ(e.dump()["scene"], "LevelSelect");
    }
}

TEST(EditorScene, ASaveThatCannotBeWrittenSaysWhy) {
    Editor e;
    // The data folder is pointed at an ordinary file, so no file can be created beneath it. The
    // stream is a temporary and closes at the end of the next statement, which leaves the obstacle
    // on disk before the save is tried.
    e.data.path = e.folder.file("a-file-not-a-folder");
    std::ofstream(e.data.path) << "in the way";
    e.useGrid({{0, 0, 0, 0}, {-1, -1, -1, -1}});
    e.run("tap SAVE\nframes 2\n");
    EXPECT_TRUE(e.editor().savedTo.empty());
    EXPECT_FALSE(e.editor().saveFailure.empty());
    // The message appears for a failed save as well; what differs is that the reason is filled in
    // and the saved path stays empty.
    EXPECT_FALSE(e.world.find("SaveMessagePrefab(Clone)").isNone());
    e.shot("editor_EN_save_failed");
}

TEST(EditorScene, TheBackKeyLeadsToTheLevelList) {
    Editor e;
    // Pausing first shows that one Back key does one thing: the first press closes the pause, and
    // only the second leaves the scene.
    e.run("tap MenuMenuButton\nframes 2\n");
    EXPECT_EQ(e.dump()["play"]["paused"], true);
    e.run("key back\nframes 2\n");  // paused: the pause ends, the scene stays
    EXPECT_EQ(e.dump()["play"]["paused"], false);
    EXPECT_EQ(e.dump()["scene"], "GamePlayEditor");
    e.run("key back\nwait 1\n");
    EXPECT_EQ(e.dump()["scene"], "LevelSelect");
}

TEST(EditorScene, RestartsVideosAndThePeriodicAdvertSendTheirEvents) {
    Editor e;
    e.run("tap RestartButton\nframes 2\ntap RestartConfirm\nwait 1\n");
    e.run("tap MenuMenuButton\nframes 2\ntap WatchVideo\nframes 2\n");
    const std::vector<std::string> expected = {"RestartedLevel", "AskedToShowVideo"};
    // The whole list is compared, so an extra or doubled event fails the test too.
    EXPECT_EQ(e.eventNames(), expected);
    EXPECT_EQ(e.analytics.events()[0].parameters, (AnalyticsService::Parameters{{"LevelNo", 5}}));
    EXPECT_EQ(e.dump()["play"]["paused"], false);  // no video: only the pause ends
    // Every tenth next level shows a video, whether one is ready or not.
    e.store.setInt("ADCounter", 9);
    // Called directly, as this is about the counter and not about winning. From 9 the first call
    // only counts to 10; the second finds 10, asks for a video and sets the counter back to 0.
    e.editor().proceed_to_NextLevel();
    EXPECT_EQ(e.store.getInt("ADCounter", -1), 10);
    EXPECT_EQ(e.store.getInt("selectedLevel0", -1), 6);
    e.editor().proceed_to_NextLevel();
    EXPECT_EQ(e.store.getInt("ADCounter", -1), 0);
    const std::vector<std::string> more = {"RestartedLevel", "AskedToShowVideo", "NextLevel.Mode0", "NextLevel.Mode0",
                                           "AskedToShowVideo"};
    EXPECT_EQ(e.eventNames(), more);
    // Index 3 is the second of the two calls: level 5 became 6, then 7, so the event carries the
    // level being entered.
    EXPECT_EQ(e.analytics.events()[3].parameters, (AnalyticsService::Parameters{{"LevelNo", 7}}));
    EXPECT_EQ(e.adverts.initialisedWith().size(), 1u);  // at the scene's start

    // A video watched to its end pays five coins on the editor's balance.
    e.adverts.ready = true;
    e.run("tap MenuMenuButton\nframes 2\ntap WatchVideo\nframes 2\n");
    EXPECT_EQ(e.eventNames().back(), "VideoViewFinished");
    // The 3 is the balance the scene had without this test setting one, and the 5 is the video's
    // pay. The dump must show the same sum as the store.
    EXPECT_EQ(e.store.getInt("bani", -1), 3 + 5);
    EXPECT_EQ(e.dump()["play"]["coins"], 8);
}

// A designer's session: edit until the light warns, edit back until it goes
// out, play the start that is left to the sorted yard and keep it.
TEST(EditorScene, AScriptedEditPlayAndSave) {
    for (const char* language : {"EN", "RU"}) {
        SCOPED_TRACE(language);
        Editor e(5, 0, true, language);
        const std::string lang(language);
        const Rows start = e.editorDump()["grid"];
        // Row 7 is used further down as the spare dock, so the level must have eight rows.
        ASSERT_EQ(start.size(), 8u);
        e.switchEditMode();
        e.tapSlot(0, 3);
        e.run("frames 2\n");
        e.shot("editor_" + lang + "_edit_picked");
        e.tapSlot(1, 3);  // a swap: still solvable
        e.run("wait 1\n");
        EXPECT_EQ(e.dump()["play"]["semaphore"], false);
        e.edit(0, 2, 2, 3);
        EXPECT_EQ(e.dump()["play"]["semaphore"], false);
        e.edit(1, 2, 3, 3);  // no way to sort it now
        EXPECT_EQ(e.dump()["play"]["semaphore"], true);
        e.shot("editor_" + lang + "_warning_light");
        // Tapping the same two slots again swaps the wagons back. The two edits are taken back
        // last one first, and the grid check below shows that only the first swap is left.
        e.edit(1, 2, 3, 3);
        EXPECT_EQ(e.dump()["play"]["semaphore"], false);
        e.edit(0, 2, 2, 3);
        EXPECT_EQ(e.dump()["play"]["semaphore"], false);
        Rows left = start;
        std::swap(left[0][3], left[1][3]);
        EXPECT_EQ(e.editorDump()["grid"], left);

        e.switchEditMode();
        e.tapSlot(0, 3);
        e.run("frames 2\n");
        e.shot("editor_" + lang + "_play_picked");
        // Setting the wagon down leaves nothing held, so the first tap of the next move is a pick.
        // It does not count as a move, as the total of 3 below shows.
        e.tapSlot(0, 3);  // set it down again
        e.run("wait 1\n");
        // Row 7 serves as the spare place: the end of row 0 goes there, the end of row 1 takes its
        // place, and the parked one goes to row 1. This undoes by play the swap that was left in
        // the grid.
        e.move(0, 7);
        e.move(1, 0);
        e.move(7, 1);
        EXPECT_EQ(e.editorDump()["gameWin"], true);
        EXPECT_EQ(e.editorDump()["gameMoves"], 3);
        e.run("tap SAVE\nframes 2\n");
        e.shot("editor_" + lang + "_saved");
        std::ifstream in(e.folder.file("EditedLevel-0-5.txt"));
        std::string title, matrix;
        std::getline(in, title);
        std::getline(in, matrix);
        EXPECT_EQ(title, "level 5 of world 0");
        // What is saved is the start the designer made, not the sorted yard on screen when the
        // button was tapped.
        EXPECT_EQ(matrix, printMatrix(Delivery::fromRows(left)));
        if (lang == "EN") {
            e.switchEditMode();  // blocked now
            e.tapSlot(0, 3);
            e.run("frames 2\n");
            EXPECT_EQ(e.editorDump()["editMode"], false);
        }
    }
}

// An independent run of the solver, to hold the figure on screen against.
int movesToGoOf(const Delivery& grid) { return findShortestLine(grid).length(); }

// Makes two yards comparable when their docks are shuffled: empty docks are dropped and the rest
// sorted, so {2}, {}, {1, 1} becomes {1, 1}, {2}. The order of wagons within a dock is kept.
std::vector<std::vector<int>> sortedDocks(const nlohmann::json& dump) {
    std::vector<std::vector<int>> docks;
    for (const auto& d : dump["play"]["docks"])
        if (!d["wagons"].empty()) docks.push_back(d["wagons"].get<std::vector<int>>());
    std::sort(docks.begin(), docks.end());
    return docks;
}

// With help on, the editor says after every edit and every move how far the
// yard on screen is from sorted, the play scene's figure for the same yard.
TEST(EditorScene, HelpCountsTheMovesToGoOfEveryEditAndMove) {
    Editor e(5, 0, true, "EN", true);
    nlohmann::json help = e.helpAnswer();
    EXPECT_TRUE(help["on"]);
    ASSERT_TRUE(help["movesToGo"].is_number());
    const int atStart = help["movesToGo"];
    EXPECT_EQ(atStart, movesToGoOf(e.editor().LevelConfig1));
    EXPECT_EQ(e.dump()["play"]["help"], help) << "the editor's help is the play scene's";
    EXPECT_TRUE(e.world.get(e.editor().HelpHudObject)->activeInHierarchy());
    EXPECT_EQ(e.world.component<HelpHud>(e.editor().HelpHudObject)->valueText(), std::to_string(atStart));

    // Each edit is a new start, counted afresh; a dead end shows its dash.
    struct Edit {
        const char* what;
        int rowA, slotA, rowB, slotB;
        bool deadEnd;
    };
    // The edits build on one another: each starts from the grid the one before it left, so their
    // order matters.
    const Edit edits[] = {
        {"a swap that keeps it winnable", 0, 3, 1, 3, false},
        {"a move of a wagon to another dock's end", 0, 2, 2, 3, false},
        {"an edit that leaves no way to sort it", 1, 2, 3, 3, true},
        {"and the edit undone by hand", 1, 2, 3, 3, false},
    };
    e.switchEditMode();
    EXPECT_EQ(e.helpAnswer()["movesToGo"], atStart) << "edit mode counts the same start";
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        e.edit(edit.rowA, edit.slotA, edit.rowB, edit.slotB);
        help = e.helpAnswer();
        EXPECT_EQ(help["deadEnd"], edit.deadEnd);
        const std::string shown = e.world.component<HelpHud>(e.editor().HelpHudObject)->valueText();
        if (edit.deadEnd) {
            e.shot("editor_EN_help_dead_end");
            EXPECT_TRUE(help["movesToGo"].is_null());
            EXPECT_EQ(shown, HelpHud::DeadEnd);
        } else {
            ASSERT_TRUE(help["movesToGo"].is_number());
            // An edit is written into LevelConfig1, so the solver is given the edited grid and not
            // the level first opened.
            EXPECT_EQ(help["movesToGo"], movesToGoOf(e.editor().LevelConfig1));
            EXPECT_EQ(shown, std::to_string(help["movesToGo"].get<int>()));
        }
    }

    // In play mode each move of a shortest line takes one off, down to none.
    e.switchEditMode();
    help = e.helpAnswer();
    const int edited = help["movesToGo"];
    // The hint is read again after each move because it belongs to the yard on screen. With 3 to
    // go the loop expects 3, 2 and 1, and the check after it expects 0.
    for (int left = edited; left > 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_EQ(help["movesToGo"], left);
        ASSERT_TRUE(help["hint"].is_array());
        const auto [from, to] = e.hintRows(help);
        e.move(from, to);
        help = e.helpAnswer();
    }
    EXPECT_EQ(help["movesToGo"], 0);
    EXPECT_EQ(e.editorDump()["gameWin"], true);
    // Following the hints took as many moves as were promised at the start, so none was wasted.
    EXPECT_EQ(e.editorDump()["gameMoves"], edited);
}

// Outside designer mode the editor opens the catalogue's level, as the play scene does.
TEST(EditorScene, HelpCountsTheLevelAsThePlaySceneDoes) {
    Editor e(5, 0, false, "EN", true);
    const nlohmann::json editor = e.dump();
    const nlohmann::json help = e.helpAnswer();
    // The second scene replaces the editor in the same world, so the editor's dump and answer have
    // to be taken before this line.
    e.run("set edit 0\nload GamePlay\nwait 1\n");
    nlohmann::json play = e.dump();
    ASSERT_EQ(play["scene"], "GamePlay");
    ASSERT_EQ(sortedDocks(play), sortedDocks(editor)) << "the same level, its docks shuffled";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The wait is written out here because helpAnswer reads the editor's part of the dump, and the
    // play scene keeps its answer under "play".
    while (play["play"]["help"]["computing"] && std::chrono::steady_clock::now() < deadline) {
        e.run("frames 1\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        play = e.dump();
    }
    EXPECT_EQ(play["play"]["help"]["movesToGo"], help["movesToGo"]);
}

TEST(EditorScene, HelpOffShowsAndSearchesNothingUntilThePauseMenuSwitchesItOn) {
    Editor e;
    e.switchEditMode();
    // An edit and a move are both made first, since either would start a search if help were on.
    e.edit(0, 3, 1, 3);
    e.switchEditMode();
    e.move(0, 7);
    const nlohmann::json off = e.editorDump()["help"];
    EXPECT_FALSE(off["on"]);
    EXPECT_TRUE(off["movesToGo"].is_null());
    EXPECT_TRUE(off["hint"].is_null());
    EXPECT_TRUE(off["wentWrongAt"].is_null());
    // Hidden figures are not enough: no search may have been started at all.
    EXPECT_EQ(e.editor().helpSearchesStarted(), 0);
    EXPECT_FALSE(e.world.get(e.editor().HelpHudObject)->activeInHierarchy());
    EXPECT_EQ(e.dump()["play"]["help"], off);
    // Only the editor's own group: the play scene's band, which would stand under the bar, is gone.
    int groups = 0;
    // Templates are counted too, so a leftover group that is merely switched off would also be
    // found. The comparison adds 1 for each match.
    for (ObjectHandle h : e.world.allObjectsIncludingTemplates()) groups += e.world.get(h)->name == "HelpHud";
    EXPECT_EQ(groups, 1);

    e.run("tap MenuMenuButton\nframes 2\ntap SwitchHelpMode\nframes 2\ntap PausePlayButton\nframes 2\n");
    EXPECT_EQ(e.store.getString("HelpMode", ""), "ON");
    EXPECT_TRUE(e.world.get(e.editor().HelpHudObject)->activeInHierarchy());
    const nlohmann::json on = e.helpAnswer();
    // A move has been played since the start, so the figure belongs to the yard as it stands and
    // not to LevelConfig1.
    EXPECT_EQ(on["movesToGo"], movesToGoOf(e.editor().createDeliveryFromCurrentState()));
    EXPECT_EQ(e.editor().helpSearchesStarted(), 1);
}

// A designer's hint is free, with coins or without, and lights the first
// move of a shortest line over its two docks.
TEST(EditorScene, TheHintIsFreeAndLightsTheFirstMoveOfAShortestLine) {
    // One balance that could pay and one that could not: the same coins must be left in both, and
    // no shop may open.
    const std::pair<int, std::string> cases[] = {{3, "EN"}, {0, "RU"}};
    for (const auto& [coins, language] : cases) {
        SCOPED_TRACE(coins);
        Editor e(5, 0, false, language, true);
        e.store.setInt("bani", coins);
        const nlohmann::json help = e.helpAnswer();
        ASSERT_TRUE(help["hint"].is_array());
        e.run("tap HintButton\nframes 2\n");
        EXPECT_TRUE(e.editorDump()["help"]["hintLit"]);
        EXPECT_TRUE(e.dump()["play"]["dialogs"].empty()) << "no shop";
        EXPECT_EQ(e.store.getInt("bani", -1), coins);
        EXPECT_EQ(e.dump()["play"]["paused"], false);
        for (int end = 0; end < 2; ++end) {
            // The hint gives dock numbers from 1, while the Dock array counts from 0. A pulse
            // belongs to a dock if it lies within 1 of it in height and 8 across, which keeps
            // neighbouring docks apart.
            const Vec3 dock = e.world.get(e.editor().Dock[size_t(help["hint"][end].get<int>() - 1)])->position();
            bool found = false;
            for (ObjectHandle h : e.world.allObjects())
                if (e.world.get(h)->name == "HintLightPrefab(Clone)" &&
                    std::abs(e.world.get(h)->position().y - dock.y) < 1 &&
                    std::abs(e.world.get(h)->position().x - dock.x) < 8)
                    found = true;
            EXPECT_TRUE(found) << "no pulse over dock " << help["hint"][end];
        }
        e.run("wait 0.5\n");  // the pulse at its height
        e.shot("editor_" + language + "_help_hint");
        const auto [from, to] = e.hintRows(help);
        e.move(from, to);
        EXPECT_FALSE(e.editorDump()["help"]["hintLit"]) << "a move puts the hint out";
        // Playing the hinted move must bring the yard one step closer, which shows that the lit
        // move really began a shortest line.
        EXPECT_EQ(e.helpAnswer()["movesToGo"], help["movesToGo"].get<int>() - 1);
    }
}

// Into a dead end in play mode: the way back to the last winnable position is
// offered and free, as the editor's undo is; the dialog's plain undo closes
// it as well.
TEST(EditorScene, TheWayBackFromADeadEndIsFreeAndEitherUndoClosesItsDialog) {
    Editor e(5, 0, true, "EN", true);
    e.store.setInt("bani", 0);
    // Three colours in docks of three with a single empty dock: tight enough for a short run of
    // moves to lose the game.
    e.useGrid({{0, 1, 0}, {2, 2, 1}, {2, 1, 0}, {-1, -1, -1}});
    const std::vector<SolutionMove> script = testing::scriptIntoADeadEnd(e.editor().createDeliveryFromCurrentState());
    // The figures below (the turn at 1, two undone, one left) hold only for a script of three
    // moves.
    ASSERT_EQ(script.size(), 3u);
    // The moves of the script name docks by their place in the grid, and this list turns a place
    // into the number on the dock that has to be tapped. It is read once, before the first move.
    const std::vector<int> numbers = e.editor().snapshotDockNumbers();
    auto play = [&](const SolutionMove& m) {
        e.run("tap dock" + std::to_string(numbers[size_t(m[0])]) + "\ntap dock" +
              std::to_string(numbers[size_t(m[1])]) + "\nwait 1.5\n");
    };
    auto intoTheDialog = [&] {
        const nlohmann::json help = e.helpAnswer();
        EXPECT_TRUE(help["deadEnd"]);
        // Moves count from 0, so the second one lost the game; the first may stay.
        EXPECT_EQ(help["wentWrongAt"], 1);
        e.run("frames 2\n");
        EXPECT_EQ(e.dump()["play"]["semaphore"], true);
        e.run("tap SemaforeClick\nframes 2\n");
        EXPECT_EQ(e.dump()["play"]["dialogs"], std::vector<std::string>{"UndoSemaforeHelpPrefab"});
    };
    for (const SolutionMove& m : script) play(m);
    intoTheDialog();
    e.run("tap UndoBackToHere\nwait 1.5\n");
    nlohmann::json d = e.dump();
    EXPECT_TRUE(d["play"]["dialogs"].empty()) << "no shop, though no coin is left";
    // Of three moves two are taken back, which leaves the one made while the yard could still be
    // sorted. Each move taken back adds to the fail counter, hence 2.
    EXPECT_EQ(d["play"]["undo"].size(), 1u);
    EXPECT_EQ(d["play"]["paused"], false);
    EXPECT_EQ(d["editor"]["failCounter"], 2);
    EXPECT_EQ(e.store.getInt("bani", -1), 0);

    // Replaying the losing move alone leads straight back into the dead end, this time with only
    // one move to undo.
    play(script[1]);
    intoTheDialog();
    e.run("tap UndoConfirm\nwait 1.5\n");
    d = e.dump();
    EXPECT_TRUE(d["play"]["dialogs"].empty());
    EXPECT_EQ(d["play"]["undo"].size(), 1u);
    // The plain undo takes back a single move, so the counter goes from 2 to 3, and again one move
    // is left.
    EXPECT_EQ(d["editor"]["failCounter"], 3);
}

}  // namespace
}  // namespace shunter
