// GamePlay: the frame, the helpers the other files share and the dump.
#include "play/game_play.h"

#include <nlohmann/json.hpp>

#include "levels/levels_db.h"
#include "menus/levels_catalogue.h"
#include "platform/engine/world.h"
#include "platform/services/debug_log.h"
#include "play/play_counters.h"
#include "solver/background_check.h"
#include "solver/shortest_line_worker.h"
#include "ui/dialog_entrance.h"
#include "yard/dock_area.h"
#include "yard/vagon.h"

namespace shunter {

// Both touch arrays get one entry per row of TouchTable, and the same index means the same row in
// all three.
GamePlay::GamePlay()
    : touchPending(TouchTable.size()),
      touchPendingX(TouchTable.size()),
      check_(std::make_unique<BackgroundSolvabilityCheck>()) {}
// Defined here rather than in the header because the unique_ptr members point to classes the
// header only declares, and deleting them needs the full types.
GamePlay::~GamePlay() = default;

// The frame that ends the delay also returns true, so the yard is built on it and normal play
// begins one frame later. From 0.01 s, a first frame of 0.016 s leaves -0.006 and builds at once.
bool GamePlay::firstStartPending() {
    if (!FirstStart) return false;
    firstStartTimer -= world().deltaTime();
    if (firstStartTimer < 0) {
        FirstStart = false;
        restartGameFunction();
    }
    return true;
}

// Touches are handled before the win test, so a move made in this frame is judged in the same
// frame. A false from the Back key skips the warning light, the help and the limits.
void GamePlay::update() {
    if (firstStartPending()) return;
    updateTouchDetection();
    showWhereTheSelectedWagonMayGo();
    verifyForWinCondition();
    watchTheTrainsLeave();
    keepTheFraming();
    if (!handleBackKey()) return;
    checkOnUpdateIfSemaforeToBeShown();
    updateHelp();
    checkForFailure();
}

void GamePlay::onDisable() {
    // Nobody is left to read the answer: the running check is stopped, not
    // waited out, so that leaving the scene never holds the frame.
    if (check_->running()) destroyDialog(Dialog::Thinking);
    check_->stopAndWait();
    // Unlike check_, which the constructor makes, this worker may not exist.
    if (helpWorker_) helpWorker_->cancel();
}

// Without a settings service the controller's own memory store answers, and what is written there
// is lost with the controller. That store is mutable so that this const method can hand it out for
// writing.
SettingsStore& GamePlay::settings() const {
    SettingsStore* store = world().service<SettingsStore>();
    return store ? *store : fallbackSettings_;
}

LevelsDB* GamePlay::catalogue() const { return LevelsCatalogue::find(world()); }

dockarea* GamePlay::dockAt(ObjectHandle dock) const { return world().component<dockarea>(dock); }

// The world's source is looked up on each call and takes precedence. The fallback is seeded once,
// at its first use, and then kept, so its sequence continues between calls and a later change of
// randomSeed does not affect it.
RandomSource& GamePlay::random() {
    if (RandomSource* r = world().service<RandomSource>()) return *r;
    if (!fallbackRandom_) fallbackRandom_ = std::make_unique<SeededRandom>(randomSeed);
    return *fallbackRandom_;
}

ObjectHandle GamePlay::openDialogCopy(Dialog d) {
    // A reference to the slot, so clearing the old copy and storing the new one both act on
    // dialogObjects. Each dialog thus has at most one copy the controller knows of.
    ObjectHandle& copy = dialogObjects[size_t(d)];
    destroyCopy(copy);
    copy = world().instantiate(dialogPrefabs[size_t(d)]);
    return copy;
}

void GamePlay::destroyDialog(Dialog d) { destroyCopy(dialogObjects[size_t(d)]); }

void GamePlay::destroyCopy(ObjectHandle& copy) {
    // The copy may have gone by itself (a hint's pulse ends its own life)
    // since the handle was kept.
    if (world().alive(copy)) world().destroy(copy);
    // Cleared in either case, so the slot reads as empty at once, even though a destroyed object
    // lasts until the end of the frame.
    copy = {};
}

void GamePlay::loadScene(const std::string& name) {
    if (!world().loadScene(name)) logLine("Scene not found: " + name);
}

void GamePlay::logLine(std::string_view line) const {
    if (DebugLog* log = world().service<DebugLog>()) log->write(line);
}

// A dialog is open from the moment it is made, but a held one (a won level's,
// while the trains leave) shows its buttons only later: until then a tap on
// them is eaten by its veil.
nlohmann::json GamePlay::dialogsAnsweringTaps() const {
    nlohmann::json ready = nlohmann::json::array();
    for (size_t i = 0; i < dialogObjects.size(); ++i) {
        if (DialogKinds[i] == DialogKind::Indicator || !world().alive(dialogObjects[i])) continue;
        const auto* entrance = world().component<DialogEntrance>(dialogObjects[i]);
        // A dialog without an entrance component has nothing to hold its buttons back and counts
        // as ready.
        if (!entrance || entrance->contentShown()) ready.push_back(DialogNames[i]);
    }
    return ready;
}

// Gathers the state under the single key "play", replacing whatever the dump held there. Absent
// values are written as null, so the keys set here are present in every dump.
void GamePlay::dumpState(nlohmann::json& dump) const {
    nlohmann::json play;
    play["world"] = GameMode;
    play["sub"] = GameModeSub;
    play["level"] = SelectedLevel;
    play["daily"] = Daily ? nlohmann::json(Daily->text()) : nlohmann::json(nullptr);
    nlohmann::json dockList = nlohmann::json::array();
    for (int n = 1; n <= DockCount; ++n) {
        // A dock that cannot be found still gets an entry, marked as not in play with capacity 0,
        // so the list has one entry per dock number.
        const dockarea* dock = dockAt(Dock[size_t(n - 1)]);
        nlohmann::json entry;
        entry["number"] = n;
        entry["status"] = dock ? dock->status : dockarea::NotInPlay;
        entry["capacity"] = dock ? dock->MAX_VAGONS_IN_DOCK : 0;
        nlohmann::json wagons = nlohmann::json::array();
        if (dock)
            for (ObjectHandle w : dock->vagons) {
                const auto* v = world().component<vagon>(w);
                // The -1 keeps the place of a wagon whose component is missing, so the positions
                // of the others do not shift.
                wagons.push_back(v ? v->color : -1);
            }
        entry["wagons"] = wagons;
        entry["selected"] = dock && dock->selected;
        dockList.push_back(entry);
    }
    play["docks"] = dockList;
    play["selectorA"] = selectorA;
    nlohmann::json undo = nlohmann::json::array();
    for (const auto& record : UndoPath) undo.push_back({record[0], record[1]});
    play["undo"] = undo;
    play["stopCondition"] = stopCondition;
    play["paused"] = GamePaused;
    play["advertShowing"] = advertShowing;
    nlohmann::json dialogs = nlohmann::json::array();
    for (size_t i = 0; i < dialogObjects.size(); ++i)
        if (DialogKinds[i] != DialogKind::Indicator && world().alive(dialogObjects[i]))
            dialogs.push_back(DialogNames[i]);
    play["dialogs"] = dialogs;
    play["dialogsReady"] = dialogsAnsweringTaps();
    // The stored coins alone. With 5 here and 2 in freeCoins, getUserCoinsCount() gives 7.
    play["coins"] = getUserCoinsCountClear();
    play["freeCoins"] = fakeCoins;
    const auto* timer = world().component<TimerController>(TimerObject);
    // Both branches are wrapped as json because the conditional operator needs a common type. The
    // value is null unless the level has a time limit and the timer is present.
    play["timer"] = HaveTimer && timer ? nlohmann::json(timer->getTimerValueInt()) : nlohmann::json(nullptr);
    const auto* moves = world().component<MoveCounterController>(MovesObject);
    play["movesLeft"] = HaveMoveRestriction && moves ? nlohmann::json(moves->MovesRemained) : nlohmann::json(nullptr);
    play["semaphore"] = world().alive(dialogObject(Dialog::Semafore));
    play["thinking"] = world().alive(dialogObject(Dialog::Thinking));
    dumpHelp(play);
    dump["play"] = play;
}

}  // namespace shunter
