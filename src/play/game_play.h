// `GamePlay`: the controller of the play scene "GamePlay", on the scene
// object of that name. It builds the yard of a level from the catalogue,
// turns taps into moves, decides win and failure, keeps the time and move
// limits, the undo record, the dialogs, the coins and the in-game shop, and
// starts the background solvability check at every point the position
// changes. The scene builder (scenes/gameplay_scene.cpp) sets the public
// handles; everything else is state of one scene visit. Main thread only; the
// solvability worker touches nothing here but the check it was given.
//
// Its frame, in this order: the first-start delay (the first build happens on
// the first frame after 0.01 s); touch detection and the dispatch of the tags
// touched; the win test; the Back key; the warning light; the help mode's
// answer; the time limit; the move limit.
//
// The implementation is split by concern: game_play_setup.cpp (start, level
// choice, building and restarting), game_play_touch.cpp (taps and moves),
// game_play_win.cpp (win, failure, limits), game_play_dialogs.cpp (pause, undo,
// restart, menu, Back key), game_play_coins.cpp (coins, bonuses, shop),
// game_play_adverts.cpp (rewarded video and the connectivity check),
// game_play_help.cpp (the help mode: moves to go, the hint, the way back).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/delivery.h"
#include "core/settings_store.h"
#include "levels/daily_date.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/math_types.h"
#include "platform/services/advertising_service.h"
#include "platform/services/random_source.h"
#include "play/game_play_dialog_table.h"
#include "ui/screen_anchor.h"

namespace shunter {

class dockarea;
class LevelsDB;
class BackgroundSolvabilityCheck;
class ShortestLineWorker;

class GamePlay : public Component {
public:
    static constexpr int DockCount = 12;
    // The touch table (game_play_touch.cpp): each row the tag a ray cast
    // finds and what a tap on it does (given the world x of the touch),
    // dispatched in the table's order.
    struct TouchRow {
        std::string_view tag;
        void (*handle)(GamePlay& play, std::string_view tag, float x);
    };
    static const std::span<const TouchRow> TouchTable;
    // The table this controller dispatches on: TouchTable here; a scene
    // variant of the controller brings its own.
    virtual std::span<const TouchRow> touchTable() const { return TouchTable; }
    // The table's tags, in its order.
    static const std::vector<std::string_view> TouchEventTags;
    // The dialogs and indicators whose live copy the controller keeps, in
    // the order of their table (play/game_play_dialog_table.h).
#define SHUNTER_DIALOG_ENUM(name, kind) name,
    enum class Dialog { SHUNTER_GAME_PLAY_DIALOGS(SHUNTER_DIALOG_ENUM) Count };
#undef SHUNTER_DIALOG_ENUM
    enum class DialogKind { Closable, Lasting, Indicator };
    // The template field's name of each, as the dump lists the live copies.
#define SHUNTER_DIALOG_NAME(name, kind) #name "Prefab",
    static constexpr std::array<std::string_view, size_t(Dialog::Count)> DialogNames = {
        SHUNTER_GAME_PLAY_DIALOGS(SHUNTER_DIALOG_NAME)};
#undef SHUNTER_DIALOG_NAME
#define SHUNTER_DIALOG_KIND(name, kind) DialogKind::kind,
    static constexpr std::array<DialogKind, size_t(Dialog::Count)> DialogKinds = {
        SHUNTER_GAME_PLAY_DIALOGS(SHUNTER_DIALOG_KIND)};
#undef SHUNTER_DIALOG_KIND

    GamePlay();
    ~GamePlay() override;
    GamePlay(const GamePlay&) = delete;

    // --- set in the scene ---
    std::array<ObjectHandle, DockCount> Dock;  // Dock1 ... Dock12: index = number - 1
    ObjectHandle MusicManager;                 // carries the scene's `musicManager`
    ObjectHandle VagonPrefab, RailsPrefab, DockAreaBlockedPrefab, LevelNumberIndicator;
    ObjectHandle TutorialButtonPrefab, SkipTutorialButtonPrefab, TimerPrefab, MovesPrefab;
    std::array<ObjectHandle, size_t(Dialog::Count)> dialogPrefabs;  // by Dialog
    ObjectHandle Coin, TrackFullPrefab, NotAllowedPrefab;
    float WagonToDocareaCenterShift = 0.6f;
    // fillLevel shuffles the docks of levels above 4, and nudges the barrier
    // of an unused dock 6; the level editor builds its yards without either.
    bool shufflesDocks = true;
    bool nudgesDock6Marker = true;
    // fillLevel frames the camera on the docks in play, between the HUD's
    // bands; the level editor keeps the whole yard in view, every track of
    // which it edits.
    bool framesDocksInPlay = true;
    std::function<ViewInsets(const Viewport&, ScreenAnchor::Strip)> hudInsets;
    // The HUD's groups whose buttons leave the bar for a column or a row
    // where it has no room for them: a row for a wide framing (few rows of
    // docks leave height to spare), a column for a tall one.
    std::array<ObjectHandle, 2> HudStripParts;
    // Seed of the controller's own random source, used when the world provides
    // none (a RandomSource service takes precedence).
    uint64_t randomSeed = 20260101;

    // --- state, readable by tests, the dump and the scene's other components ---
    std::array<ObjectHandle, DockCount> docks;  // the dock order: row i of the grid goes to docks[i]
    Delivery LevelConfig1;                      // copy of the catalogue grid of the level
    Delivery LevelToPlay;                       // the attempt's copy; sizes every snapshot
    int GameMode = 0;
    int GameModeSub = 0;
    bool HaveTimer = false, HaveMoveRestriction = false;
    int SelectedLevel = -1;
    // The daily puzzle, when the scene was asked for one ("daily.play" holds
    // its date when the scene starts): it is played like a world-0 level with
    // no list around it, SelectedLevel holds its date as YYYYMMDD, and the win
    // shows the moves taken beside DailyShortest, the proved shortest line.
    std::optional<DailyDate> Daily;
    int DailyShortest = -1;
    // A day's puzzle as the scene's maker hands it over: no docks when there
    // is none, and the request then plays the stored level.
    struct DailyLevel {
        Delivery grid;
        int shortest = -1;
        uint32_t seed = 0;  // the generator's, for the log
    };
    // Set by the scene builder, which may reach the designer's tools (the
    // generator and the exact searches that make the puzzle); none plays no
    // daily puzzle. Called once, when the scene starts.
    std::function<DailyLevel(const DailyDate&)> DailyPuzzleMaker;
    bool FirstStart = true;
    float firstStartTimer = 0.01f;
    std::vector<std::array<int, 2>> UndoPath;
    int selectorA = 0;
    std::vector<bool> touchPending;    // by row of the touch table
    std::vector<float> touchPendingX;  // the world x of the touch that marked the row
    bool TouchBlocked = false;
    bool stopCondition = false;
    bool GamePaused = false;
    int fakeCoins = 0;
    int ShopInGameGoodsRequested = 0;
    int canNOTAddVagonReason = 0;
    bool iConnection = false;
    // A rewarded video is on the screen: the game stays paused and the Back
    // key does nothing until the advert's answer has been handled.
    bool advertShowing = false;
    bool semaforShown = false;  // the warning light's copy exists
    // A won level lets its trains leave the view before its dialog shows, or,
    // after the tutorial's last level, before the loading screen covers the
    // yard (`sceneAfterTrains`).
    bool trainsLeaving = false;
    std::string sceneAfterTrains;
    ObjectHandle Tutorial;  // the object tagged "Tutorial"

    // Live copies (none when there is none).
    ObjectHandle RailsObject, LevelNumberIndicatorObject, TutorialButtonObject, SkipTutorialButtonObject;
    ObjectHandle TimerObject, MovesObject;
    std::array<ObjectHandle, size_t(Dialog::Count)> dialogObjects;
    ObjectHandle dialogObject(Dialog d) const { return dialogObjects[size_t(d)]; }

    // --- lifecycle ---
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void dumpState(nlohmann::json& dump) const override;
    // The names of the open dialogs (as the dump's "dialogs") whose buttons are on screen.
    nlohmann::json dialogsAnsweringTaps() const;

    // --- set-up (game_play_setup.cpp) ---
    void proceed_to_NextLevel();
    // The first-start delay: true while it lasts (the frame does nothing
    // more), and the first build of the yard on the frame it ends.
    bool firstStartPending();
    virtual void restartGameFunction();
    // The parts of a restart the level editor shares: a fresh track, no undo
    // record, the docks emptied and filled from a copy of LevelConfig1 ...
    void rebuildYard();
    // ... and the first check of the attempt, waited for, with the time and
    // move limits set up anew.
    void startCheckAndLimits();
    void fillLevel(const Delivery& LevelConfig);
    // Fades the live rails copy's pieces along an unused dock's line.
    void dimTrackOf(const GameObject& dock);
    // Keeps the docks in play and the centre line between them in view, as
    // large as the window allows between the HUD's bands.
    void frameDocksInPlay();
    void reshuffle2(std::span<ObjectHandle> Elements, int LevelDockZoneCount);
    void reshuffle(std::span<ObjectHandle> Elements);
    void reshuffleLevelColors();
    static void arrayChangeOneColor(Delivery& delivery, int A, int TMP);
    static void arrayChangeColors(Delivery& delivery, int A, int B);
    int registryGetSelectedLevel();
    int registrySetFirstSelectedLevel();
    int registrySetNextSelectedLevel();

    // --- touch and moves (game_play_touch.cpp) ---
    void updateTouchDetection();
    void updateTouchEvents();
    // A tap on the object tagged so: nothing while touches are blocked, else
    // the click and the row's handler (an unknown tag only clicks).
    void touchEvent(std::string_view EventTagName, float x = 0);
    void UserAction(ObjectHandle DockArea);
    // Counts an accepted move from dock number `from` to `to` against the
    // move limit (a tap back on the source dock is not counted).
    virtual void countAcceptedMove(int from, int to);
    // With tips on ("EasyMode" "ON"), every other dock that would take the
    // selected wagon shows a glow over the slot it would stand in; none
    // without a selection. Called every frame.
    void showWhereTheSelectedWagonMayGo();
    int getDockAreaNo(ObjectHandle DockArea) const;
    // The dock of a touch-table tag ("dock1" ... "dock12"), none for another tag.
    ObjectHandle dockOfTag(std::string_view tag) const;
    ObjectHandle getDockAreaByNo(int DockNo) const;
    ObjectHandle getPathForVagon(int dockA, int dockB);
    Delivery createDeliveryFromCurrentState() const;
    void BlockTouch() { TouchBlocked = true; }

    // --- win, failure and limits (game_play_win.cpp) ---
    void verifyForWinCondition();
    bool CheckForWinnCondidionFULL() const;
    void clearAllDockZones();
    void updateTimeAndMoves();
    void checkForFailure();
    void registryCompleteLevel();
    // Shows the win once every train has left (each frame while trainsLeaving).
    void watchTheTrainsLeave();
    void openDialog_LEVELWIN();
    void openDialog_GAMELEVELSCOMPLETE();
    // The win dialog of the daily puzzle: the level row shows the shortest
    // line instead, and there is no next level.
    void openDialog_DAILYWIN();
    // The scene a finished or abandoned daily puzzle returns to.
    static constexpr const char* DailyReturnScene = "MainMenu";
    void dialog_GAMELEVELSCOMPLETE_event_OKBUTTONPRESSED();
    void GoToTutorialScene();
    void button_SKIPTUTORIAL_event_pressed();
    int GetMovesNo() const { return int(UndoPath.size()); }

    // --- pause, undo, restart, menu (game_play_dialogs.cpp) ---
    void PauseGameForHUDoperations();
    void UnPauseGameFromHUDOperations();
    void DestroyAllDialogs();
    bool undoFunction();
    void openDialog_UNDO();
    // Shows on an undo dialog what the undo costs: free, or one coin.
    virtual void showUndoPrice(ObjectHandle dialog);
    // Pays for the undo about to be carried out: false when it cannot be paid
    // (the shop has been opened instead). The play scene's costs one coin.
    virtual bool chargeForUndo();
    // Called once an undo has put its wagon back.
    virtual void undoCarriedOut() {}
    void dialod_UNDO_event_CANCELBUTTONPRESSED();
    void dialog_UNDO_event_CONFIRMBUTTONPRESSED();
    void openDialog_RESTART();
    void dialog_RESTART_event_CANCELBUTTONPRESSED();
    void dialog_RESTART_event_CONFIRMBUTTONPRESSED();
    void openDialog_MAINMENU();
    void dialog_MAINMENU_event_PLAYBUTTONPRESSED();
    void dialog_MAINMENU_event_LEVELSELECTBUTTONPRESSED();
    void dialog_MAINMENU_event_RESTARTBUTTONPRESSED();
    void dialog_MAINMENU_event_UNDOBUTTONPRESSED();
    // The Back key; false when the rest of the frame is to be skipped.
    bool handleBackKey();

    // --- coins, bonuses and shop (game_play_coins.cpp) ---
    int getUserCoinsCountClear() const;
    int getUserCoinsCount() const { return getUserCoinsCountClear() + fakeCoins; }
    void setUserCoins(int NewCoinsValue);
    void FulfillUserCoinCont(int BONUS);
    bool debitOneCoin();
    void updateCoinsLabel();
    void manageFakeCoins();
    void manageBonuses();
    int detectGoodsExpired() const;
    bool buyGoodsForCoinFunction();
    void openDialog_SHOPINGAME(int GoodsType);
    void dialog_SHOPINGAME_event_CANCELBUTTONPRESSED();
    void dialog_BUYGOODSFORCOINS_event_BUYBUTTONPRESSED();
    void makeCoins(int count);

    // --- adverts and connectivity (game_play_adverts.cpp) ---
    void checkInternetConnection();
    virtual void ShowRewardedAd();
    // The advertising service's answer to a view.
    void HandleShowResult(AdvertisingService::ShowResult result);
    virtual void RewardPlayer();
    void PlayADVregulary();
    void openDialog_YOUMUSTWATCHFULLTHIDEO();
    void openDialog_VIDEOUNAVAILABLE();
    void openDialog_INTERNETUNAVAILABLE();
    void dialog_MAINMENU_event_WATCHVIDEOFORCOINSBUTTONPRESSED();
    void dialog_YOUMUSTWATCHFULLTHIDEO_event_OKBUTTONPRESSED();
    // Closes the dialogs that say why no video was shown, or that it was cut short.
    void closeVideoNotices();
    // Analytics hooks: the play scene sends nothing from them.
    static void analyticsEventLevelStart(World& world, int LevelNO);
    static void analyticsEventLevelComplete(World& world, int LevelNO, int totalSeconds);
    void analyticsEventVideoStart();
    virtual void analyticsEventVideoComplete();
    virtual void analyticsEventVideoSkipped();
    void analyticsEventVideoNoAds();
    virtual void analyticsEventVideoFailed();
    void analyticsEventVideoNoInternet();

    // --- the background check ---
    // Replaces the search the checks run (the memoising finder by default);
    // the memo is kept. For tests that need a check to take its time.
    void setSolvabilitySearch(std::function<bool(const Delivery&, const std::atomic<bool>& stop)> search);
    void checkForCurrentStateExistedSolution();
    void checkOnUpdateIfSemaforeToBeShown();
    void openDialog_SEMAFORE();
    bool checkRunning() const;
    // The background check with its memo of solvable stamps.
    BackgroundSolvabilityCheck& solvabilityCheck() { return *check_; }
    const BackgroundSolvabilityCheck& solvabilityCheck() const { return *check_; }
    // The advertising service has a rewarded video ready.
    bool rewardedVideoReady() const;

    // --- help mode (game_play_help.cpp) ---
    // Set in the scene: the HUD group of the moves to go and the hint button
    // (a `HelpHud`), and the pulse the hint puts over a dock (a `HintPulse`).
    ObjectHandle HelpHudObject, HintLightPrefab;
    // What help knows of the current position; nothing while help is off.
    struct HelpState {
        bool on = false;         // "HelpMode" is "ON"
        bool computing = false;  // a search for this position runs
        std::optional<int> movesToGo;
        bool deadEnd = false;                    // proved: no position reachable is won
        std::optional<std::array<int, 2>> hint;  // dock numbers of the first move of a shortest line
        std::optional<int> wentWrongAt;          // index in UndoPath of the move into the dead end
        std::vector<ObjectHandle> hintLights;    // the pulses of a hint paid for
        bool hintPaid = false;                   // for this position: lighting it again is free
        // Beside the positions of the undo path (start first): proved
        // winnable or dead, so that no search is made twice.
        std::vector<int8_t> known;
    };
    HelpState help;
    bool helpOn() const;
    // The position changed (move, undo, restart) or help was switched: a new search.
    void refreshHelp();
    // Every frame: takes a finished search's answer and shows it.
    void updateHelp();
    // "HintButton": lights the hint's docks for a coin, or opens the shop.
    void button_HINT_event_pressed();
    // The hint's price: one coin, paid as an undo is, or the shop; false when
    // nothing was paid.
    virtual bool chargeForHint();
    // Whether `count` undos in a row can be paid, before the first is made.
    virtual bool canPayForUndos(int count) const { return getUserCoinsCount() >= count; }
    // "UndoBackToHere" in the no-solution dialog: undoes every move from the
    // one that went wrong on, paid as that many undos.
    void dialog_SEMAFORE_event_UNDOBACKTOHEREPRESSED();
    // The positions of the attempt along the undo path, the start first and
    // the current position last, rows as in createDeliveryFromCurrentState.
    std::vector<Delivery> positionsAlongUndoPath() const;
    // The dock number of each row of a snapshot.
    std::vector<int> snapshotDockNumbers() const;
    // Searches the help mode has started in this scene.
    int helpSearchesStarted() const;
    void dumpHelp(nlohmann::json& play) const;

    // Helpers the split files share.
    SettingsStore& settings() const;
    LevelsDB* catalogue() const;
    dockarea* dockAt(ObjectHandle dock) const;
    RandomSource& random();
    // Makes the copy of a dialog or indicator (destroying an earlier one).
    ObjectHandle openDialogCopy(Dialog d);
    void destroyDialog(Dialog d);
    // Destroys a live copy at the end of the frame and forgets it.
    void destroyCopy(ObjectHandle& copy);
    bool tutorialOn() const;
    // The move the tutorial teaches now, as dock numbers; none without one.
    std::optional<std::array<int, 2>> tutorialMove() const;
    bool tutorialCheckStepA(int dockNo);
    bool tutorialCheckStepB(int dockNo);
    void tutorialReset(int level);
    void tutorialSkip();
    void playClick();
    void playWin();
    void playWarning();
    // A tap on one of the pause menu's switches, found by its tag.
    void flipSwitch(std::string_view tag);
    void loadScene(const std::string& name);
    void logLine(std::string_view line) const;

private:
    // Swaps each entry with a uniformly chosen one at or after it.
    void shuffleFront(std::span<ObjectHandle> front);

    // The framing of the docks in play: the rectangle, whether the camera
    // keeps it in view, and whether it left the bottom band free (the bottom
    // band is free only while the tutorial's buttons or the help HUD are up).
    Vec2 framedCentre_, framedHalf_;
    bool framed_ = false, framedAboveBottomBand_ = false;
    bool bottomBandInUse() const;
    void applyFraming();
    void keepTheFraming();

    int glowsFor_ = 0;            // the selection the landing glows were last shown for, 0 none
    bool glowsWithTips_ = false;  // tips were on when that selection was made

    mutable MemorySettingsStore fallbackSettings_;
    std::unique_ptr<SeededRandom> fallbackRandom_;
    std::unique_ptr<BackgroundSolvabilityCheck> check_;
    std::unique_ptr<ShortestLineWorker> helpWorker_;
    void clearHint();
    // Pulses over the two docks of a move [from, to] (dock numbers).
    void lightDocks(std::array<int, 2> move);
};

}  // namespace shunter
