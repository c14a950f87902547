// GamePlay: scene start, the level choice, building the yard from a grid and
// the restart sequence every attempt begins with.
#include <algorithm>
#include <cmath>
#include <utility>

#include "levels/daily_progress.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text_label.h"
#include "platform/engine/world.h"
#include "platform/services/debug_log.h"
#include "play/game_play.h"
#include "play/level_labels.h"
#include "solver/background_check.h"
#include "solver/delivery_stamp_cache.h"
#include "ui/screen_anchor.h"
#include "yard/dock_area.h"
#include "yard/dock_size_semafor.h"
#include "yard/vagon.h"

namespace shunter {

namespace {

// The framing of the docks in play: a wagon's length when no dock holds one,
// the half width of the centre line's strip and the room around them.
constexpr float FramedWagonLength = 2;
constexpr float FramedCentreLine = 1;
constexpr float FramedMargin = 0.3f;
// Docks framed this much wider than high leave a 16:9 window height to spare
// under a row of buttons below the bar.
constexpr float RowStripAspect = 2.3f;

// The docks a level's rows go to, before any shuffle: the first four are the
// middle rows the in-game tutorial points at.
constexpr std::array<int, GamePlay::DockCount> StartingDockOrder = {3, 4, 9, 10, 2, 5, 11, 8, 1, 12, 6, 7};

// The barrier over an unused dock sits past the dock's open end, on its link
// to the centre line.
constexpr float BlockedMarkerOffsetX = 6.9f;
constexpr float BlockedMarkerOffsetYOpenRight = 0.1f;
constexpr float BlockedMarkerOffsetYOpenLeft = -0.099f;
constexpr float BlockedMarkerDock6Nudge = -0.1f;
// An unused dock's track recedes into the ground; the pieces of its line are
// within this of the dock's y.
constexpr Color BlockedTrackTint{0.72f, 0.76f, 0.7f, 0.5f};
constexpr float BlockedTrackRowSlack = 0.3f;

// Levels of the easy list that show the help button.
bool showsHelpButton(int level) { return level == 3 || level == 4 || (level >= 140 && level <= 145); }

}  // namespace

void GamePlay::onEnable() { checkInternetConnection(); }

void GamePlay::start() {
    world().setKeepScreenAwake(true);
    checkInternetConnection();
    for (int i = 0; i < DockCount; ++i) docks[size_t(i)] = Dock[size_t(StartingDockOrder[size_t(i)] - 1)];
    int worldNumber = keys::read(settings(), keys::World);
    if (LevelsDB* db = catalogue()) {
        db->load(worldNumber);
        GameModeSub = db->GetLevelsSubNo();
    } else {
        GameModeSub = keys::read(settings(), keys::WorldSub);
    }
    GameMode = worldNumber != 0 ? 1 : 0;
    if ((Daily = takeDailyPlayRequest(settings()))) {
        const DailyLevel day = DailyPuzzleMaker ? DailyPuzzleMaker(*Daily) : DailyLevel{};
        if (day.grid.docks > 0) {
            // No list, no tutorial, no limits: only the yard of the day.
            GameMode = 0;
            GameModeSub = -1;
            SelectedLevel = Daily->number();
            LevelConfig1 = day.grid;
            DailyShortest = day.shortest;
            logLine("Daily puzzle " + Daily->text() + ": seed " + std::to_string(day.seed) + ", shortest " +
                    std::to_string(day.shortest));
        } else {
            logLine("No daily puzzle for " + Daily->text() + "; playing the stored level");
            Daily.reset();
        }
    }
    proceed_to_NextLevel();
    // A menu's own music does not follow the player into the yard; the
    // game's common music (tagged "MenuBackMusic") plays on across screens.
    ObjectHandle menuMusic = world().find("MainMenuMusic(Clone)");
    if (GameObject* music = world().get(menuMusic); music && music->tag != "MenuBackMusic") world().destroy(menuMusic);
    Tutorial = world().findWithTag("Tutorial");
}

void GamePlay::proceed_to_NextLevel() {
    if (Daily) {
        // One puzzle a day: the win dialog offers no next level, and were it
        // asked for one, the day is over.
        if (!FirstStart) {
            TouchBlocked = true;
            loadScene(DailyReturnScene);
            return;
        }
        // The day's grid is in place since the start; the classic tables
        // know only catalogue levels.
        check_->uploadDeliveryStampMatrix({});
        return;
    }
    int level = FirstStart ? registryGetSelectedLevel() : registrySetNextSelectedLevel();
    LevelsDB* db = catalogue();
    LevelConfig1 = db ? db->getLevel(GameMode, level) : Delivery{};
    // A stored level the catalogue does not hold would be an empty yard, won
    // at once; the world's first level is played instead.
    if (LevelConfig1.docks == 0 && db) {
        logLine("No level " + std::to_string(level) + " in world " + std::to_string(GameMode) + "; playing level 1");
        level = SelectedLevel = 1;
        LevelConfig1 = db->getLevel(GameMode, level);
    }
    if (GameMode == 1) {
        check_->uploadDeliveryStampMatrix(DeliveryStampCache2{}.getClassicDeliveryStampCache(level));
        updateTimeAndMoves();
    } else {
        check_->uploadDeliveryStampMatrix(DeliveryStampCache{}.getClassicDeliveryStampCache(level));
    }
    if (!FirstStart) restartGameFunction();
    PlayADVregulary();
}

void GamePlay::rebuildYard() {
    world().destroyImmediate(RailsObject);
    RailsObject = {};
    destroyDialog(Dialog::GameWinGamePlay);
    trainsLeaving = false;
    RailsObject = world().instantiate(RailsPrefab);
    UndoPath.clear();
    clearAllDockZones();
    reshuffleLevelColors();
    fillLevel(LevelToPlay);
}

void GamePlay::startCheckAndLimits() {
    checkForCurrentStateExistedSolution();
    check_->waitForRunningCheck();
    destroyCopy(TimerObject);
    destroyCopy(MovesObject);
    destroyDialog(Dialog::GameFailed);
    updateTimeAndMoves();
}

void GamePlay::restartGameFunction() {
    checkInternetConnection();
    rebuildYard();
    selectorA = 0;
    stopCondition = false;
    startCheckAndLimits();

    destroyCopy(TutorialButtonObject);
    int level = registryGetSelectedLevel();
    if (showsHelpButton(level) && GameMode == 0 && GameModeSub == 1)
        TutorialButtonObject = world().instantiate(TutorialButtonPrefab);

    // The first start's periodic video may already be on screen: the level's
    // clock, made just now, waits for the video's result as it would later.
    if (advertShowing)
        PauseGameForHUDoperations();
    else
        UnPauseGameFromHUDOperations();

    destroyCopy(SkipTutorialButtonObject);
    if (GameMode == 1 || GameModeSub != 0) {
        tutorialSkip();
    } else {
        tutorialReset(level);
        SkipTutorialButtonObject = world().instantiate(SkipTutorialButtonPrefab);
    }

    fakeCoins = 0;
    manageFakeCoins();
    updateCoinsLabel();

    destroyCopy(LevelNumberIndicatorObject);
    LevelNumberIndicatorObject = world().instantiate(LevelNumberIndicator);
    if (auto* label = world().component<shunter::LevelNumberIndicator>(LevelNumberIndicatorObject)) {
        label->BossLevel = false;
        if (Daily) {
            label->LevelNumberToShow = 0;
        } else if (GameMode == 1) {
            label->LevelNumberToShow = level;
            label->BossLevel = isBossLevel(level);
        } else {
            // Its place in the chosen sub-world's list; a scene opened
            // straight onto a level (no sub-world chosen) shows the level's own
            // number, not a 0.
            const int visible = catalogue() ? catalogue()->GetLevelVisibleNumberForWorld0() : 0;
            label->LevelNumberToShow = visible > 0 ? visible : level;
        }
        constexpr const char* SubWorldKeys[] = {"LABEL_Tutorial", "LABEL_Easy", "LABEL_Medium", "LABEL_Hard"};
        label->groupKey = GameMode == 1                         ? "LABEL_Career"
                          : GameModeSub >= 0 && GameModeSub < 4 ? SubWorldKeys[GameModeSub]
                                                                : "";
        label->redraw();
        // The day's date stands where a level's number would.
        if (auto* number = world().component<TextLabel>(label->noLabel); number && Daily)
            number->setText(Daily->text());
    }
}

void GamePlay::fillLevel(const Delivery& LevelConfig) {
    const int rows = LevelConfig.docks, columns = LevelConfig.slots;
    if (shufflesDocks && registryGetSelectedLevel() > 4) reshuffle2(docks, rows);
    for (ObjectHandle d : docks)
        if (dockarea* dock = dockAt(d)) {
            dock->status = dockarea::NotInPlay;
            dock->setMaxVagonsInDock(columns);
        }
    for (int i = 0; i < rows && i < DockCount; ++i) {
        dockarea* dock = dockAt(docks[size_t(i)]);
        if (!dock) continue;
        dock->status = dockarea::Ready;
        for (int j = 0; j < columns; ++j) {
            int colour = LevelConfig.at(i, j);
            if (colour < 0) continue;
            ObjectHandle wagon = world().instantiate(VagonPrefab);
            if (auto* v = world().component<vagon>(wagon)) v->resetTypeAndColor(random().intInRange(0, 4), colour);
            dock->addVagon(wagon);
        }
    }
    for (ObjectHandle d : docks) {
        dockarea* dock = dockAt(d);
        if (!dock) continue;
        if (dock->status == dockarea::NotInPlay) {
            if (dock->DocNumber >= 1 && dock->DocNumber <= DockCount)
                world().destroy(world().findWithTag("DockZoneBlokingArea" + std::to_string(dock->DocNumber)));
            ObjectHandle marker = world().instantiate(DockAreaBlockedPrefab, RailsObject);
            if (GameObject* m = world().get(marker)) {
                Vec3 at = world().get(d)->position();
                bool openLeft = dock->direction != 0;
                float dy = openLeft ? BlockedMarkerOffsetYOpenLeft : BlockedMarkerOffsetYOpenRight;
                if (nudgesDock6Marker && dock->DocNumber == 6 && !openLeft) dy += BlockedMarkerDock6Nudge;
                m->setEulerAngles({0, 0, openLeft ? -90.f : 90.f});
                m->setPosition({at.x + (openLeft ? -BlockedMarkerOffsetX : BlockedMarkerOffsetX), at.y + dy, at.z});
            }
            dimTrackOf(*world().get(d));
        }
        dock->updateDockSizeSemaforePosition();
    }
    if (framesDocksInPlay) frameDocksInPlay();
}

void GamePlay::frameDocksInPlay() {
    // A wagon's length, for the buffer slot each dock keeps at its closed end.
    float wagon = 0;
    for (ObjectHandle d : docks)
        if (const dockarea* dock = dockAt(d); dock && dock->status != dockarea::NotInPlay)
            for (ObjectHandle v : dock->vagons)
                if (const GameObject* o = world().get(v); o && o->renderer())
                    wagon = std::max(wagon, o->renderer()->bounds().size.x);
    if (!(wagon > 0)) wagon = FramedWagonLength;
    // The centre line the wagons cross is always in the picture.
    Vec2 lo{-FramedCentreLine, 0}, hi{FramedCentreLine, 0};
    bool any = false;
    for (ObjectHandle d : docks) {
        const dockarea* dock = dockAt(d);
        if (!dock || dock->status == dockarea::NotInPlay) continue;
        const Bounds area = dock->wagonArea(wagon);
        const Vec3 a = area.min(), b = area.max();
        if (!any) lo.y = a.y, hi.y = b.y;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
        any = true;
    }
    if (!any) return;
    framedCentre_ = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    framedHalf_ = {(hi.x - lo.x) / 2 + FramedMargin, (hi.y - lo.y) / 2 + FramedMargin};
    framed_ = true;
    applyFraming();
}

bool GamePlay::bottomBandInUse() const {
    return world().get(TutorialButtonObject) || world().get(SkipTutorialButtonObject) ||
           (world().get(HelpHudObject) && world().get(HelpHudObject)->activeInHierarchy());
}

void GamePlay::applyFraming() {
    framedAboveBottomBand_ = bottomBandInUse();
    const auto strip =
        framedHalf_.x >= RowStripAspect * framedHalf_.y ? ScreenAnchor::Strip::Row : ScreenAnchor::Strip::Column;
    world().camera().keepInView(framedCentre_, framedHalf_,
                                [insets = hudInsets, strip, bottom = framedAboveBottomBand_](const Viewport& v) {
                                    ViewInsets in = insets ? insets(v, strip) : ViewInsets{};
                                    if (!bottom) in.bottom = 0;
                                    return in;
                                });
    for (ObjectHandle part : HudStripParts)
        if (auto* anchor = world().component<ScreenAnchor>(part); anchor && anchor->landscapeStrip != strip) {
            anchor->landscapeStrip = strip;
            anchor->place();
        }
}

void GamePlay::keepTheFraming() {
    // Not while trains leave: their trips end beyond the edges of the view
    // they started in.
    if (!framed_ || !framesDocksInPlay || trainsLeaving) return;
    if (bottomBandInUse() != framedAboveBottomBand_) applyFraming();
}

void GamePlay::dimTrackOf(const GameObject& dock) {
    // The rails copy's pieces on the dock's line and side of the centre line.
    GameObject* rails = world().get(RailsObject);
    if (!rails) return;
    const Vec3 at = dock.position();
    for (ObjectHandle h : rails->children()) {
        GameObject* piece = world().get(h);
        auto* sprite = piece ? piece->getComponent<SpriteRenderer>() : nullptr;
        if (!sprite) continue;
        const Vec3 p = piece->position();
        if (std::fabs(p.y - at.y) < BlockedTrackRowSlack && p.x * at.x > 0) sprite->color = BlockedTrackTint;
    }
}

void GamePlay::reshuffle2(std::span<ObjectHandle> Elements, int LevelDockZoneCount) {
    int k = LevelDockZoneCount > 8 ? int(Elements.size()) : LevelDockZoneCount < 5 ? 4 : 8;
    shuffleFront(Elements.first(std::min(size_t(k), Elements.size())));
}

void GamePlay::reshuffle(std::span<ObjectHandle> Elements) { shuffleFront(Elements); }

void GamePlay::shuffleFront(std::span<ObjectHandle> front) {
    const int k = int(front.size());
    for (int i = 0; i < k; ++i) std::swap(front[size_t(i)], front[size_t(random().intInRange(i, k))]);
}

void GamePlay::reshuffleLevelColors() { LevelToPlay = LevelConfig1; }

void GamePlay::arrayChangeOneColor(Delivery& delivery, int A, int TMP) {
    for (int i = 0; i < delivery.docks; ++i)
        for (int j = 0; j < delivery.slots; ++j)
            if (delivery.at(i, j) == A) delivery.at(i, j) = int8_t(TMP);
}

void GamePlay::arrayChangeColors(Delivery& delivery, int A, int B) {
    arrayChangeOneColor(delivery, A, -9);
    arrayChangeOneColor(delivery, B, A);
    arrayChangeOneColor(delivery, -9, B);
}

int GamePlay::registryGetSelectedLevel() {
    if (SelectedLevel > 0) return SelectedLevel;
    SelectedLevel = keys::read(settings(), keys::selectedLevel(GameMode));
    return SelectedLevel;
}

int GamePlay::registrySetFirstSelectedLevel() {
    SelectedLevel = registryGetSelectedLevel();
    return SelectedLevel;
}

int GamePlay::registrySetNextSelectedLevel() {
    int next = catalogue() ? catalogue()->getNextLevel(GameMode, registryGetSelectedLevel()) : -1;
    keys::write(settings(), keys::selectedLevel(GameMode), next);
    SelectedLevel = next;
    return next;
}

}  // namespace shunter
