// `GamePlayEditMode`: the controller of the level designers' scene
// "GamePlayEditor", on the scene object "GamePlay". It plays a level as the
// play scene does (it is a `GamePlay`) and adds an edit mode, switched by the
// object tagged "EMSwitcher", in which a tap on a slot of a dock picks that
// wagon and a tap on another slot swaps the two or moves the wagon to the end
// of the other dock's row. Every change rebuilds the yard and starts the
// solvability check, so the warning light says at once whether the new
// start can still be won. The edited grid is the catalogue's own, kept in
// `EditedLevels` until the game ends.
//
// What differs from the play scene: the yard is built unshuffled after
// 0.5 s; undo is free and counted on "FAILCOUNTER"; "TotalMoves" and
// "TotalTime" count the attempt; winning opens nothing and records nothing;
// the Back key leads to "LevelSelect"; coins are read with the editor's
// default, a finished video pays 5 and the periodic video comes every tenth
// level; the solver's table starts empty and fills as the designer plays;
// analytics events go to the world's analytics service; with "HelpMode" on,
// the moves to go and the hint follow every move and every edit, and the hint
// is free. "SAVE" on a sorted yard in play mode blocks further taps and
// writes the level's export texts to a file in the player's data folder, and
// says where.
//
// Main thread only, as `GamePlay`. Split: game_play_edit_mode.cpp (start,
// frame, restart, the dump), game_play_edit_touch.cpp (the touch table and
// the edits), game_play_edit_extras.cpp (undo, coins, adverts, analytics,
// "SAVE").
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/delivery.h"
#include "platform/services/analytics_service.h"
#include "play/game_play.h"
#include "tools/level_edit/level_edit.h"

namespace shunter {

class DifficultyControl;
class EMSitcherStatus;

// The grids the designer has edited, by world and level, on an object that
// outlives scene loads ("EditedLevels"): the editor scene writes an edit
// back here and into its catalogue, and gives it to the next visit's
// catalogue, so edits last until the game ends and are stored nowhere.
class EditedLevels : public Component {
public:
    std::map<std::pair<int, int>, Delivery> grids;

    // The scene's object, made (and kept across loads) when there is none.
    static EditedLevels& of(World& world);
};

class GamePlayEditMode : public GamePlay {
public:
    static constexpr float FirstStartDelay = 0.5f;
    static constexpr int PeriodicAdvertEvery = 10;
    static constexpr int VideoRewardCoins = 5;

    GamePlayEditMode();

    // --- set in the scene ---
    ObjectHandle SaveMessagePrefab;  // "where it went": "Title" (LabelLocalization), "Where" (TextLabel)

    // --- state ---
    bool lastKnownEditMode = false;
    int modifierA = -1, modifierB = -1;
    float GameTime = 0;
    int GameMoves = 0;
    bool GameWIN = false;
    int UserCoinsCount = 0;
    // The last export's file, or why it could not be written; empty before.
    std::string savedTo, saveFailure;
    ObjectHandle SaveMessageObject;

    // The editor's touch table: the play scene's rows without
    // "BuyGoodsForCoins", some with the editor's own handlers, then "SAVE",
    // "EMSwitcher" and "DIFICULTYCONTROLLER".
    static std::span<const TouchRow> EditorTouchTable();
    std::span<const TouchRow> touchTable() const override { return EditorTouchTable(); }

    // No connectivity check: the editor's videos play only when one is ready.
    void onEnable() override {}
    void start() override;
    void update() override;
    void dumpState(nlohmann::json& dump) const override;

    void restartGameFunction() override;
    // A tap on a dock at world x: an edit in edit mode, else the play scene's move.
    void UserAction(ObjectHandle DockArea, float x);
    void clearEditSelection();
    // The slot a tap at world x names through the zones "PH1" ... "PH10", -1 for none.
    int slotAtX(float x) const;
    bool pointInsideObject(std::string_view TAG, float point) const;
    // MODIFYINITIALDELIVERY on the level's grid, kept in the catalogue and in
    // EditedLevels (rows are grid rows).
    void MODIFYINITIALDELIVERY(int dockA, int modifierA, int dockB, int modifierB);

    // --- the editor's handlers of the touch table ---
    void openDialog_UNDO();
    void dialog_UNDO_event_CONFIRMBUTTONPRESSED();
    void dialog_MAINMENU_event_UNDOBUTTONPRESSED();
    void dialog_RESTART_event_CONFIRMBUTTONPRESSED();
    void dialog_MAINMENU_event_WATCHVIDEOFORCOINSBUTTONPRESSED();
    void dialog_YOUMUSTWATCHFULLTHIDEO_event_OKBUTTONPRESSED();
    void dialog_GAMELEVELSCOMPLETE_event_OKBUTTONPRESSED();
    void proceed_to_NextLevel();
    void GoToTutorialScene();
    void SAVE();
    void EMSwitcher();
    void DIFICULTYCONTROLLER();

    // --- undo, coins and adverts ---
    void showUndoPrice(ObjectHandle dialog) override;
    bool chargeForUndo() override;
    // Help is a designer's tool here, free as the undo is: the hint costs
    // nothing and the way back from a dead end is never refused for coins.
    bool chargeForHint() override { return true; }
    bool canPayForUndos(int) const override { return true; }
    void undoCarriedOut() override;
    void countAcceptedMove(int from, int to) override;
    void ShowRewardedAd() override;
    void RewardPlayer() override;
    void analyticsEventVideoComplete() override;
    void analyticsEventVideoSkipped() override;
    void analyticsEventVideoFailed() override;
    void PlayADVregulary();
    void UpdateCoinsInfo();
    int getAvailableCoins() const { return UserCoinsCount; }
    void checkForAllDocksFullOrEmpty() {}
    void sendEvent(const std::string& name, const AnalyticsService::Parameters& parameters = {});

    // "SAVE" itself: waits a frame and writes nothing ...
    Routine saveDelivery();
    // ... and, kept apart from it, the designer's copy of the level: the file
    // in the data folder and the message that says where it went.
    void exportEditedLevel();

    // The edit switch, the difficulty control and the undo count on "FAILCOUNTER".
    EMSitcherStatus* editSwitch() const;
    DifficultyControl* difficultyControl() const;
    int failCounter() const;
    void setFailCounter(int count);

private:
    void takeLevel(int level);
    void showTotals();
    void handleEditorBackKey();
    void checkTimeLimit();
    void setLabel(std::string_view name, const std::string& text);
};

}  // namespace shunter
