// GamePlayEditMode: the touch table, the slot zones and the edits.
#include <algorithm>
#include <vector>

#include "levels/levels_db.h"
#include "menus/difficulty_control.h"
#include "menus/em_sitcher_status.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "play/editor/game_play_edit_mode.h"
#include "yard/dock_area.h"

namespace shunter {

namespace {

using Row = GamePlay::TouchRow;

// The cast is unchecked, so the handlers here may only be dispatched with a controller that really
// is a GamePlayEditMode.
GamePlayEditMode& editor(GamePlay& p) { return static_cast<GamePlayEditMode&>(p); }

// Turns a member function chosen at compile time into the plain function pointer a touch row
// holds. The tag and the x are dropped, so it suits only methods that need neither.
template <void (GamePlayEditMode::*Method)()>
void call(GamePlay& p, std::string_view, float) {
    (editor(p).*Method)();
}

void tapDock(GamePlay& p, std::string_view tag, float x) { editor(p).UserAction(p.dockOfTag(tag), x); }

// The HUD's buttons answer whether or not the level is over.
void undoButton(GamePlay& p, std::string_view, float) { editor(p).openDialog_UNDO(); }
void restartButton(GamePlay& p, std::string_view, float) { p.openDialog_RESTART(); }
void menuButton(GamePlay& p, std::string_view, float) { p.openDialog_MAINMENU(); }
void skipTutorial(GamePlay& p, std::string_view, float) { p.tutorialSkip(); }

struct Replacement {
    std::string_view tag;
    void (*handle)(GamePlay&, std::string_view, float);
};

// The rows whose handling differs from the play scene's.
constexpr Replacement Replaced[] = {
    {"UndoButton", undoButton},
    {"UndoConfirm", call<&GamePlayEditMode::dialog_UNDO_event_CONFIRMBUTTONPRESSED>},
    {"RestartButton", restartButton},
    {"RestartConfirm", call<&GamePlayEditMode::dialog_RESTART_event_CONFIRMBUTTONPRESSED>},
    {"MenuMenuButton", menuButton},
    {"PauseUndoButton", call<&GamePlayEditMode::dialog_MAINMENU_event_UNDOBUTTONPRESSED>},
    {"WatchVideo", call<&GamePlayEditMode::dialog_MAINMENU_event_WATCHVIDEOFORCOINSBUTTONPRESSED>},
    {"WatchFullVideoOK", call<&GamePlayEditMode::dialog_YOUMUSTWATCHFULLTHIDEO_event_OKBUTTONPRESSED>},
    {"LevelWinNext", call<&GamePlayEditMode::proceed_to_NextLevel>},
    {"GPTutorialButton", call<&GamePlayEditMode::GoToTutorialScene>},
    {"ComplettePrefabOKButton", call<&GamePlayEditMode::dialog_GAMELEVELSCOMPLETE_event_OKBUTTONPRESSED>},
    {"SkipTutorial", skipTutorial},
};

// The editor sells nothing, and adds its own three buttons at the end.
constexpr std::string_view Dropped = "BuyGoodsForCoins";
constexpr Row Added[] = {
    {"SAVE", call<&GamePlayEditMode::SAVE>},
    {"EMSwitcher", call<&GamePlayEditMode::EMSwitcher>},
    {"DIFICULTYCONTROLLER", call<&GamePlayEditMode::DIFICULTYCONTROLLER>},
};

// The table keeps the order of TouchTable, less the dropped row, with the added rows last. A row's
// index here may therefore differ from its index in TouchTable, and the two must not be mixed. The
// static vector is never changed after it is built, so spans over it stay valid.
const std::vector<Row>& editorRows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> out;
        for (Row row : GamePlay::TouchTable) {
            if (row.tag == Dropped) continue;
            // The prefix takes in every dock tag at once. The exact matches are looked up
            // afterwards, so an entry in Replaced would win over this handler.
            if (row.tag.starts_with("dock")) row.handle = tapDock;
            for (const Replacement& r : Replaced)
                if (r.tag == row.tag) row.handle = r.handle;
            out.push_back(row);
        }
        out.insert(out.end(), std::begin(Added), std::end(Added));
        return out;
    }();
    return rows;
}

}  // namespace

// Made at its first use, once the play scene's table surely is there.
std::span<const GamePlay::TouchRow> GamePlayEditMode::EditorTouchTable() { return editorRows(); }

// In edit mode a change takes two taps: the first remembers a dock and a slot, the second names
// the other cell and applies the edit. Outside edit mode the tap is an ordinary move and x is not
// used.
void GamePlayEditMode::UserAction(ObjectHandle DockArea, float x) {
    if (!lastKnownEditMode) return GamePlay::UserAction(DockArea);
    dockarea* dock = dockAt(DockArea);
    if (!dock) return;
    const int n = getDockAreaNo(DockArea);
    const int slot = slotAtX(x);
    // A tap that resolves to no slot abandons a selection already made, while the ignored taps
    // further down leave it standing.
    if (slot < 0) return clearEditSelection();
    // A dock the level does not use, or a slot past the level's capacity,
    // has no cell of the grid to change: the tap is ignored.
    const int row = realDockPositionInDelivery(n);
    // Both indices count from 0: with 4 docks and 3 slots, rows 0 to 3 and slots 0 to 2 pass. The
    // test must come before LevelConfig1.at below, which is given the same pair.
    if (row >= LevelConfig1.docks || slot >= LevelConfig1.slots) return;
    if (modifierA < 0 && modifierB < 0) {
        // Nothing to pick up in an empty slot.
        if (LevelConfig1.at(row, slot) == Delivery::Empty) return;
        // selectorA holds the dock's number, not its grid row, so the second tap converts it
        // before editing. modifierA is the slot, where 0 is a real value and a negative one means
        // none.
        selectorA = n;
        modifierA = slot;
        dock->selectVagonBeforeEdit(slot);
        return;
    }
    if (modifierA >= 0) {
        // With dock 2, slot 1 picked up and dock 5, slot 0 tapped next, this passes the row of
        // dock 2 with 1, then the row of dock 5 with 0. The edit has to precede the restart,
        // because the yard is refilled from LevelConfig1.
        MODIFYINITIALDELIVERY(realDockPositionInDelivery(selectorA), modifierA, row, slot);
        restartGameFunction();
        return;
    }
    clearEditSelection();
}

// Every dock is unmarked, not just the one in selectorA, so no mark can outlive the selection.
// Dock numbers start at 1, which leaves 0 free for no dock; slots start at 0, hence -1 for them.
void GamePlayEditMode::clearEditSelection() {
    for (ObjectHandle d : Dock)
        if (dockarea* dock = dockAt(d)) dock->unSelectVagonEdit();
    selectorA = 0;
    modifierA = modifierB = -1;
}

// Only the horizontal extent counts, with both edges included: a sprite 1 wide centred on 2 covers
// 1.5 to 2.5. An x on an edge shared by two zones is inside both. A missing object or renderer
// counts as not inside.
bool GamePlayEditMode::pointInsideObject(std::string_view TAG, float point) const {
    const GameObject* zone = world().get(world().findWithTag(std::string(TAG)));
    const Renderer* sprite = zone ? zone->renderer() : nullptr;
    if (!sprite) return false;
    const float centre = zone->position().x, half = sprite->bounds().size.x / 2;
    return point >= centre - half && point <= centre + half;
}

int GamePlayEditMode::slotAtX(float x) const {
    std::array<bool, SlotZoneCount> inZone{};
    // Zone tags count from 1 and the array from 0, so PH1 fills entry 0.
    for (int zone = 0; zone < SlotZoneCount; ++zone)
        inZone[size_t(zone)] = pointInsideObject("PH" + std::to_string(zone + 1), x);
    return slotOfTap(inZone);
}

void GamePlayEditMode::MODIFYINITIALDELIVERY(int dockA, int modifierA_, int dockB, int modifierB_) {
    // The qualifier is needed: inside this method the bare name would find the member, which hides
    // the free function that changes the grid.
    shunter::MODIFYINITIALDELIVERY(LevelConfig1, dockA, modifierA_, dockB, modifierB_);
    // The whole grid is stored under the mode and level, so a later edit of the same level
    // replaces the earlier entry.
    EditedLevels::of(world()).grids[{GameMode, SelectedLevel}] = LevelConfig1;
    if (LevelsDB* db = catalogue()) {
        Delivery& own = db->getLevel(GameMode, SelectedLevel);
        // own is a reference, so the assignment changes the catalogue's grid in place. It happens
        // only when both dimensions agree; otherwise the edit stays in LevelConfig1 and
        // EditedLevels.
        if (own.docks == LevelConfig1.docks && own.slots == LevelConfig1.slots) own = LevelConfig1;
    }
}

void GamePlayEditMode::EMSwitcher() {
    if (EMSitcherStatus* s = editSwitch()) s->doSWITCH();
}

void GamePlayEditMode::DIFICULTYCONTROLLER() {
    if (DifficultyControl* d = difficultyControl()) d->clickControl();
}

}  // namespace shunter
