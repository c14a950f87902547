// GamePlay: the touch table, its dispatch, the two-tap move and the path a
// wagon takes through the yard's centre line.
#include <algorithm>

#include "levels/settings_keys.h"
#include "platform/engine/path.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "play/play_counters.h"
#include "solver/background_check.h"
#include "yard/dock_area.h"
#include "yard/track_full_prefab_script.h"
#include "yard/vagon.h"

namespace shunter {

namespace {

// Entry n - 1 is the tag of dock n. The touch table, getDockAreaNo and dockOfTag all count on this
// order matching Dock, so the two must change together.
constexpr std::string_view DockTags[GamePlay::DockCount] = {"dock1", "dock2", "dock3", "dock4",  "dock5",  "dock6",
                                                            "dock7", "dock8", "dock9", "dock10", "dock11", "dock12"};
// Where a wagon's path starts and ends: beyond either end of the docks; the
// receiving dock replaces these x values by the wagon's own and its slot's.
constexpr float PathOuterX = 15;
constexpr float SignDepth = -5;

}  // namespace

namespace {

// The handlers of the touch table's rows.
using Row = GamePlay::TouchRow;

// The method is a template argument, so each instantiation is a plain function that fits a row's
// handler slot; the tag and x are dropped because these methods take no arguments.
template <void (GamePlay::*Method)()>
void call(GamePlay& p, std::string_view, float) {
    (p.*Method)();
}

// The HUD's buttons open their dialog only while the level is on.
template <void (GamePlay::*Method)()>
void whilePlaying(GamePlay& p, std::string_view, float) {
    if (!p.stopCondition) (p.*Method)();
}

// N counts from 1 and Dock from 0: tapDock<6> passes Dock[5]. It reads Dock, which is in number
// order, and not docks, whose order follows the level's rows and may be shuffled.
template <int N>
void tapDock(GamePlay& p, std::string_view, float) {
    p.UserAction(p.Dock[size_t(N - 1)]);
}

// One handler serves all four switches, so it needs the tag to tell which one was hit.
void flip(GamePlay& p, std::string_view tag, float) { p.flipSwitch(tag); }

// Touches are blocked before the scene is asked for, so a row still pending from the same frame is
// dropped by touchEvent.
void toTutorial(GamePlay& p, std::string_view, float) {
    p.TouchBlocked = true;
    p.GoToTutorialScene();
}

// A dialog's backdrop: the tap is eaten.
void consume(GamePlay&, std::string_view, float) {}

// The order here is the order of dispatch when several rows are hit in one frame. Keep tags
// unique: touchEvent runs the first row that matches, so a second row with the same tag would be
// marked too and run the first one's handler twice.
constexpr Row Table[] = {
    {DockTags[0], tapDock<1>},
    {DockTags[1], tapDock<2>},
    {DockTags[2], tapDock<3>},
    {DockTags[3], tapDock<4>},
    {DockTags[4], tapDock<5>},
    {DockTags[5], tapDock<6>},
    {DockTags[6], tapDock<7>},
    {DockTags[7], tapDock<8>},
    {DockTags[8], tapDock<9>},
    {DockTags[9], tapDock<10>},
    {DockTags[10], tapDock<11>},
    {DockTags[11], tapDock<12>},
    {"UndoButton", whilePlaying<&GamePlay::openDialog_UNDO>},
    {"UndoCancel", call<&GamePlay::dialod_UNDO_event_CANCELBUTTONPRESSED>},
    {"UndoConfirm", call<&GamePlay::dialog_UNDO_event_CONFIRMBUTTONPRESSED>},
    {"RestartButton", whilePlaying<&GamePlay::openDialog_RESTART>},
    {"RestartCancel", call<&GamePlay::dialog_RESTART_event_CANCELBUTTONPRESSED>},
    {"RestartConfirm", call<&GamePlay::dialog_RESTART_event_CONFIRMBUTTONPRESSED>},
    {"MenuMenuButton", whilePlaying<&GamePlay::openDialog_MAINMENU>},
    {"SkipTouchZone", consume},
    {"SwitchHelpMode", flip},
    {"SwitchEasyMode", flip},
    {"SwitchSound", flip},
    {"SwitchMusic", flip},
    {"PausePlayButton", call<&GamePlay::dialog_MAINMENU_event_PLAYBUTTONPRESSED>},
    {"PauseLevelSelectButton", call<&GamePlay::dialog_MAINMENU_event_LEVELSELECTBUTTONPRESSED>},
    {"PauseUndoButton", call<&GamePlay::dialog_MAINMENU_event_UNDOBUTTONPRESSED>},
    {"PauseRestartButton", call<&GamePlay::dialog_MAINMENU_event_RESTARTBUTTONPRESSED>},
    {"SemaforeClick", call<&GamePlay::openDialog_SEMAFORE>},
    {"HintButton", whilePlaying<&GamePlay::button_HINT_event_pressed>},
    {"UndoBackToHere", call<&GamePlay::dialog_SEMAFORE_event_UNDOBACKTOHEREPRESSED>},
    {"CancelWatchVideo", call<&GamePlay::dialog_SHOPINGAME_event_CANCELBUTTONPRESSED>},
    {"WatchVideo", call<&GamePlay::dialog_MAINMENU_event_WATCHVIDEOFORCOINSBUTTONPRESSED>},
    {"WatchFullVideoOK", call<&GamePlay::dialog_YOUMUSTWATCHFULLTHIDEO_event_OKBUTTONPRESSED>},
    {"LevelWinNext", call<&GamePlay::proceed_to_NextLevel>},
    {"GPTutorialButton", toTutorial},
    {"ComplettePrefabOKButton", call<&GamePlay::dialog_GAMELEVELSCOMPLETE_event_OKBUTTONPRESSED>},
    {"SkipTutorial", call<&GamePlay::button_SKIPTUTORIAL_event_pressed>},
    {"BuyGoodsForCoins", call<&GamePlay::dialog_BUYGOODSFORCOINS_event_BUYBUTTONPRESSED>},
};

}  // namespace

const std::span<const GamePlay::TouchRow> GamePlay::TouchTable = Table;

// Derived from the table, so a new row needs no second entry here. The views point at string
// literals and stay valid for the whole run.
const std::vector<std::string_view> GamePlay::TouchEventTags = [] {
    std::vector<std::string_view> tags;
    for (const TouchRow& row : Table) tags.push_back(row.tag);
    return tags;
}();

// Every touch point marks the rows of the tag it hits; the marks are
// dispatched afterwards in the table's order, whatever order the touches came in.
void GamePlay::updateTouchDetection() {
    const InputState& input = world().input();
    const std::span<const TouchRow> table = touchTable();
    // Both arrays follow the table's size, so index i means the same row in all three.
    touchPending.resize(table.size());
    touchPendingX.resize(table.size());
    auto mark = [this, table](Vec2 screen) {
        Vec3 p = world().camera().screenToWorld(screen);
        RaycastHit hit = world().raycast({p.x, p.y});
        GameObject* o = world().get(hit.object);
        if (!o) return;
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].tag == o->tag) {
                // A mark is a flag and not a count: two fingers landing on the same tag in one
                // frame give one event, with the x of the later one.
                touchPending[i] = true;
                touchPendingX[i] = p.x;
            }
    };
    // Mouse and touches feed the same marks, so a tap reported both ways on one object is still
    // handled once. Only presses that begin in this frame count; a finger held down does not
    // repeat.
    if (input.mouseDownThisFrame) mark(input.mousePosition);
    for (const TouchPoint& t : input.touches)
        if (t.phase == TouchPhase::Began) mark(t.position);
    updateTouchEvents();
}

void GamePlay::updateTouchEvents() {
    const std::span<const TouchRow> table = touchTable();
    for (size_t i = 0; i < table.size() && i < touchPending.size(); ++i) {
        if (!touchPending[i]) continue;
        // Cleared before the handler runs, and also when touchEvent drops the tap because touches
        // are blocked, so a blocked tap is not kept for later.
        touchPending[i] = false;
        touchEvent(table[i].tag, touchPendingX[i]);
    }
}

void GamePlay::touchEvent(std::string_view tag, float x) {
    // Tested for each event and not once a frame: a handler that blocks touches also silences the
    // rows after it.
    if (TouchBlocked) return;
    playClick();
    for (const TouchRow& row : touchTable())
        if (row.tag == tag) return row.handle(*this, tag, x);
}

// A move takes two taps, with selectorA as the memory between them: 0 means nothing is picked,
// otherwise it is the source dock's number. Tapping dock 3 and then dock 9 sets it to 3, moves the
// last wagon of dock 3 if dock 9 accepts it, records {3, 9} for undo and sets it back to 0.
void GamePlay::UserAction(ObjectHandle DockArea) {
    if (stopCondition) return;
    dockarea* dock = dockAt(DockArea);
    if (!dock) return;
    const int n = getDockAreaNo(DockArea);
    const bool tutorialLevel = registryGetSelectedLevel() <= 4;
    if (selectorA == 0) {
        if (!dock->canRemoveVagon()) return;
        if (tutorialLevel && !tutorialCheckStepA(n)) return;
        selectorA = n;
        dock->selectVagonBeforeMove();
        return;
    }
    // Returning here keeps selectorA, so the picked wagon stays selected and the next tap is again
    // tried as the second step.
    if (tutorialLevel && !tutorialCheckStepB(n)) return;
    check_->clearNoSolution();
    dockarea* source = dockAt(getDockAreaByNo(selectorA));
    if (!source) {
        selectorA = 0;
        return;
    }
    // Taken before removeVagon, since the source's last wagon is a different one afterwards.
    ObjectHandle wagon = source->getLastVagonRef();
    if (dock->canAddVagon(wagon)) {
        source->unSelectVagon();
        source->removeVagon();
        dock->addVagon(wagon, getPathForVagon(selectorA, n));
        UndoPath.push_back({selectorA, n});
        countAcceptedMove(selectorA, n);
        checkForCurrentStateExistedSolution();
    } else {
        checkForCurrentStateExistedSolution();
        // With the setting off, a refused move shows no sign; the wagon is just put down.
        if (keys::read(settings(), keys::EasyMode) == keys::On) {
            canNOTAddVagonReason = dock->cantAddVagonReason(wagon);
            // Stays null when no sign fits, for instance when the picked wagon's own full dock is
            // tapped again; the lookup below then finds nothing to place.
            ObjectHandle sign;
            if (canNOTAddVagonReason == dockarea::TrackFull && selectorA != n)
                sign = world().instantiate(TrackFullPrefab);
            else if (canNOTAddVagonReason == dockarea::NotAllowed)
                sign = world().instantiate(NotAllowedPrefab);
            if (GameObject* s = world().get(sign)) {
                if (auto* turn = s->getComponentInChildren<TrackFullPrefabScript>())
                    turn->SetPrefabDirection(dock->direction);
                // The sign goes over the dock's last wagon, or over the dock itself when it is
                // empty.
                GameObject* last = world().get(dock->getLastVagonRef());
                Vec3 at = last ? last->position() : world().get(DockArea)->position();
                s->setPosition({at.x, at.y, SignDepth});
            }
        }
        source->unSelectVagon();
    }
    // Accepted or refused, the second tap ends the selection, so the next tap picks a wagon anew.
    selectorA = 0;
}

// Putting a wagon back on its own dock, such as 3 to 3, costs no move.
void GamePlay::countAcceptedMove(int from, int to) {
    if (HaveMoveRestriction && from != to)
        if (auto* moves = world().component<MoveCounterController>(MovesObject)) moves->DecrementMove();
}

ObjectHandle GamePlay::dockOfTag(std::string_view tag) const {
    for (int n = 1; n <= DockCount; ++n)
        if (tag == DockTags[n - 1]) return Dock[size_t(n - 1)];
    return {};
}

// Follows the selection: glowsFor_ holds the dock number the glows were last set for, and 0 once
// they are off, so the loop that turns them off runs once and not on each call without a
// selection.
void GamePlay::showWhereTheSelectedWagonMayGo() {
    dockarea* source = selectorA != 0 ? dockAt(getDockAreaByNo(selectorA)) : nullptr;
    if (!source || !source->selected) {
        if (glowsFor_ != 0)
            for (ObjectHandle d : Dock)
                if (dockarea* dock = dockAt(d)) dock->showLandingGlow(false, 0);
        glowsFor_ = 0;
        return;
    }
    // The setting is read once a selection, not every frame.
    if (glowsFor_ != selectorA) glowsWithTips_ = keys::read(settings(), keys::EasyMode) == keys::On;
    glowsFor_ = selectorA;
    ObjectHandle wagon = source->getLastVagonRef();
    const GameObject* w = world().get(wagon);
    const float scale = w ? w->lossyScale().x : 0;
    // The drawn width with the wagon's scale divided out: a bounds width of 3 at scale 1.5 gives
    // 2. A missing wagon or renderer, or a scale of zero, gives 0.
    const float width = w && w->renderer() && scale > 0 ? w->renderer()->bounds().size.x / scale : 0;
    for (ObjectHandle d : Dock)
        if (dockarea* dock = dockAt(d))
            dock->showLandingGlow(glowsWithTips_ && dock != source && dock->canAddVagon(wagon), width);
}

// Gives 1 to 12, or 0 for a missing object or one without a dock tag. getDockAreaByNo is the way
// back and turns 0 into a null handle.
int GamePlay::getDockAreaNo(ObjectHandle DockArea) const {
    GameObject* o = world().get(DockArea);
    if (!o) return 0;
    for (int n = 1; n <= DockCount; ++n)
        if (o->tag == DockTags[n - 1]) return n;
    return 0;
}

ObjectHandle GamePlay::getDockAreaByNo(int DockNo) const {
    return DockNo >= 1 && DockNo <= DockCount ? Dock[size_t(DockNo - 1)] : ObjectHandle{};
}

// Builds a path object in the world: along the source's line to x = 0, across to the target's
// line, then outwards. Both outer points take the source's side, whichever side the target is on.
// A null handle means no path, as when both docks are the same.
ObjectHandle GamePlay::getPathForVagon(int dockA, int dockB) {
    if (dockA == dockB) return {};
    GameObject* a = world().get(getDockAreaByNo(dockA));
    GameObject* b = world().get(getDockAreaByNo(dockB));
    if (!a || !b) return {};
    ObjectHandle pathObject = world().createObject("Path");
    Path& path = world().get(pathObject)->addComponent<Path>();
    path.curve = false;
    path.setLoop(false);
    path.setReturn(false);
    path.sectionSamples = 2;
    const Vec3 A = a->position(), B = b->position();
    const float s = WagonToDocareaCenterShift;
    const float e = A.x > 0 ? PathOuterX : -PathOuterX;
    path.addPoint({e, A.y + s, A.z});
    path.addPoint({0, A.y + s, A.z});
    // Docks on one line need no crossing and get four points, others five. Going from y 3 to y 1,
    // the extra point is at y 1 without the shift.
    if (A.y != B.y) path.addPoint({0, std::min(A.y, B.y), B.z});
    path.addPoint({0, B.y + s, B.z});
    path.addPoint({e, B.y + s, B.z});
    return pathObject;
}

// Rows follow docks, the order fillLevel used, and not the dock numbers. Docks out of play are
// skipped without using up a row, so row i stays the level's row i.
Delivery GamePlay::createDeliveryFromCurrentState() const {
    Delivery snapshot(LevelToPlay.docks, LevelToPlay.slots);
    int row = 0;
    for (ObjectHandle d : docks) {
        if (row >= snapshot.docks) break;
        const dockarea* dock = dockAt(d);
        if (!dock || dock->status == dockarea::NotInPlay) continue;
        int slot = 0;
        for (ObjectHandle w : dock->vagons) {
            if (slot >= snapshot.slots) break;
            const auto* v = world().component<vagon>(w);
            // A handle without a wagon component is written as Empty but still takes its slot, so
            // the wagons after it keep their places.
            snapshot.at(row, slot++) = int8_t(v ? v->color : Delivery::Empty);
        }
        ++row;
    }
    return snapshot;
}

}  // namespace shunter
