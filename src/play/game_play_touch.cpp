// GamePlay: the touch table, its dispatch, the two-tap move and the path a
// wagon takes through the yard's centre line.
#include <algorithm>

#include "platform/engine/path.h"
#include "platform/engine/world.h"
#include "play/game_play.h"
#include "play/play_counters.h"
#include "solver/background_check.h"
#include "yard/dock_area.h"
#include "yard/track_full_prefab_script.h"
#include "yard/vagon.h"

namespace shunter {

namespace {

constexpr std::string_view DockTags[GamePlay::DockCount] = {"dock1", "dock2", "dock3", "dock4",  "dock5",  "dock6",
                                                            "dock7", "dock8", "dock9", "dock10", "dock11", "dock12"};
// Where a wagon's path starts and ends: beyond either end of the docks; the
// receiving dock replaces these x values by the wagon's own and its slot's.
constexpr float PathOuterX = 15;
constexpr float SignDepth = -5;

}  // namespace

const std::array<std::string_view, GamePlay::TouchEventCount> GamePlay::TouchEventTags = {
    "dock1", "dock2", "dock3", "dock4", "dock5", "dock6", "dock7", "dock8", "dock9", "dock10", "dock11", "dock12",
    "UndoButton", "UndoCancel", "UndoConfirm", "RestartButton", "RestartCancel", "RestartConfirm",
    "MenuMenuButton", "SkipTouchZone", "SwitchHelpMode", "SwitchEasyMode", "SwitchSound", "SwitchMusic",
    "PausePlayButton", "PauseLevelSelectButton", "PauseUndoButton", "PauseRestartButton", "SemaforeClick",
    "CancelWatchVideo", "WatchVideo", "WatchFullVideoOK", "LevelWinNext", "GPTutorialButton",
    "ComplettePrefabOKButton", "SkipTutorial", "BuyGoodsForCoins",
};

void GamePlay::updateTouchDetection() {
    const InputState& input = world().input();
    auto mark = [this](Vec2 screen) {
        Vec3 p = world().camera().screenToWorld(screen);
        RaycastHit hit = world().raycast({p.x, p.y});
        GameObject* o = world().get(hit.object);
        if (!o) return;
        for (int i = 0; i < TouchEventCount; ++i)
            if (TouchEventTags[size_t(i)] == o->tag) touchPending[size_t(i)] = true;
    };
    if (input.mouseDownThisFrame) mark(input.mousePosition);
    for (const TouchPoint& t : input.touches)
        if (t.phase == TouchPhase::Began) mark(t.position);
    updateTouchEvents();
}

void GamePlay::updateTouchEvents() {
    for (int i = 0; i < TouchEventCount; ++i) {
        if (!touchPending[size_t(i)]) continue;
        touchPending[size_t(i)] = false;
        touchEvent(TouchEventTags[size_t(i)]);
    }
}

void GamePlay::touchEvent(std::string_view tag) {
    if (TouchBlocked) return;
    playClick();
    for (int n = 1; n <= DockCount; ++n)
        if (tag == DockTags[n - 1]) return UserAction(Dock[size_t(n - 1)]);
    if (tag == "UndoButton") { if (!stopCondition) openDialog_UNDO(); }
    else if (tag == "UndoCancel") dialod_UNDO_event_CANCELBUTTONPRESSED();
    else if (tag == "UndoConfirm") dialog_UNDO_event_CONFIRMBUTTONPRESSED();
    else if (tag == "RestartButton") { if (!stopCondition) openDialog_RESTART(); }
    else if (tag == "RestartCancel") dialog_RESTART_event_CANCELBUTTONPRESSED();
    else if (tag == "RestartConfirm") dialog_RESTART_event_CONFIRMBUTTONPRESSED();
    else if (tag == "MenuMenuButton") { if (!stopCondition) openDialog_MAINMENU(); }
    else if (tag == "SwitchHelpMode" || tag == "SwitchEasyMode" || tag == "SwitchSound" || tag == "SwitchMusic") {
        flipSwitch(tag);
    }
    else if (tag == "PausePlayButton") dialog_MAINMENU_event_PLAYBUTTONPRESSED();
    else if (tag == "PauseLevelSelectButton") dialog_MAINMENU_event_LEVELSELECTBUTTONPRESSED();
    else if (tag == "PauseUndoButton") dialog_MAINMENU_event_UNDOBUTTONPRESSED();
    else if (tag == "PauseRestartButton") dialog_MAINMENU_event_RESTARTBUTTONPRESSED();
    else if (tag == "SemaforeClick") openDialog_SEMAFORE();
    else if (tag == "CancelWatchVideo") dialog_SHOPINGAME_event_CANCELBUTTONPRESSED();
    else if (tag == "WatchVideo") dialog_MAINMENU_event_WATCHVIDEOFORCOINSBUTTONPRESSED();
    else if (tag == "WatchFullVideoOK") dialog_YOUMUSTWATCHFULLTHIDEO_event_OKBUTTONPRESSED();
    else if (tag == "LevelWinNext") proceed_to_NextLevel();
    else if (tag == "GPTutorialButton") {
        TouchBlocked = true;
        GoToTutorialScene();
    }
    else if (tag == "ComplettePrefabOKButton") dialog_GAMELEVELSCOMPLETE_event_OKBUTTONPRESSED();
    else if (tag == "SkipTutorial") button_SKIPTUTORIAL_event_pressed();
    else if (tag == "BuyGoodsForCoins") dialog_BUYGOODSFORCOINS_event_BUYBUTTONPRESSED();
    // "SkipTouchZone" and unknown tags: the tap is consumed.
}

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
    if (tutorialLevel && !tutorialCheckStepB(n)) return;
    check_->clearNoSolution();
    dockarea* source = dockAt(getDockAreaByNo(selectorA));
    if (!source) {
        selectorA = 0;
        return;
    }
    ObjectHandle wagon = source->getLastVagonRef();
    if (dock->canAddVagon(wagon)) {
        source->unSelectVagon();
        source->removeVagon();
        dock->addVagon(wagon, getPathForVagon(selectorA, n));
        UndoPath.push_back({selectorA, n});
        if (HaveMoveRestriction && selectorA != n)
            if (auto* moves = world().component<MoveCounterController>(MovesObject)) moves->DecrementMove();
        checkForCurrentStateExistedSolution();
    } else {
        checkForCurrentStateExistedSolution();
        if (settings().getString("EasyMode", "ON") == "ON") {
            canNOTAddVagonReason = dock->cantAddVagonReason(wagon);
            ObjectHandle sign;
            if (canNOTAddVagonReason == dockarea::TrackFull && selectorA != n)
                sign = world().instantiate(TrackFullPrefab);
            else if (canNOTAddVagonReason == dockarea::NotAllowed)
                sign = world().instantiate(NotAllowedPrefab);
            if (GameObject* s = world().get(sign)) {
                if (auto* turn = s->getComponentInChildren<TrackFullPrefabScript>())
                    turn->SetPrefabDirection(dock->direction);
                GameObject* last = world().get(dock->getLastVagonRef());
                Vec3 at = last ? last->position() : world().get(DockArea)->position();
                s->setPosition({at.x, at.y, SignDepth});
            }
        }
        source->unSelectVagon();
    }
    selectorA = 0;
}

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
    if (A.y != B.y) path.addPoint({0, std::min(A.y, B.y), B.z});
    path.addPoint({0, B.y + s, B.z});
    path.addPoint({e, B.y + s, B.z});
    return pathObject;
}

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
            snapshot.at(row, slot++) = int8_t(v ? v->color : Delivery::Empty);
        }
        ++row;
    }
    return snapshot;
}

}  // namespace shunter
