// The play scene's dialogs, indicators and HUD: the templates `GamePlay`
// copies from (named as its fields), and the HUD objects that stand in the
// scene from the start. Called from the play scene's builder after the yard;
// setGamePlayTemplates() hands the templates to the controller.
//
// Every dialog is a panel in front of the yard with a full-screen backdrop
// tagged "SkipTouchZone" behind it, so that a tap beside the panel is eaten
// instead of reaching a dock. Buttons are objects with a BoxCollider and the
// touch table's tag; their child "Text" (when they have one) carries the
// label. Every label is a TextLabel with a `LabelLocalization` under the
// string-table key it shows; the text and size are already set for the
// language of `texts` when the template is built, fitted to its box.
//
// Depths (smaller z is nearer): the yard lies at z >= 0, the HUD at -1 to -2,
// the warning light and the thinking indicator at -3, the coins at -4, the
// refusal signs at -5, the tutorial's hand at -8, dialogs from -20 (backdrop)
// to -23 (button labels). Only one dialog is open at a time, bar the failure
// dialog under the shop, which is why the shop stands a little nearer.
//
// Child objects the play scene's components reach, by name under the copy's
// root (the components already hold the handles; the names are for tests and
// scripts):
//   every dialog   "SkipTouchZone" (backdrop), "Panel", "Title", "Body",
//                  and one object per button named as its tag.
//   GameFailedPrefab  `LevelFailedManager` on the root; its reason label
//                  templates "TimeLabel" ("DIALOG_TimeExp") and "MoveLabel"
//                  ("DIALOG_MovesExc") are copied under the root, each with
//                  its offer "Offer" ("DIALOG_Buy30Seconds" /
//                  "DIALOG_Buy10Moves"); buttons "BuyGoodsForCoins",
//                  "RestartConfirm" (a failed level is restarted at once:
//                  the restart button of the HUD is refused while the level
//                  is over) and "PauseLevelSelectButton" (home).
//   GameWinGamePlayPrefab  "Moves" (`GetMovesNo`), "LevelNumber" (`GetLevelNo`),
//                  buttons "LevelWinNext" with its "Text" ("LABEL_Next") and
//                  "PauseLevelSelectButton" (home).
//   MenuPrefab     buttons "PausePlayButton", "PauseLevelSelectButton",
//                  "PauseUndoButton", "PauseRestartButton", "WatchVideo";
//                  switches "SwitchMusic" (key "CommonMusic"),
//                  "SwitchEasyMode" (key "EasyMode"), "SwitchSound" (key
//                  "SoundEffects") and "SwitchHelpMode" (key "HelpMode", off
//                  when absent), each a `switchControl` on the tapped object
//                  itself, with the captions "MusicCaption" ("LABEL_Music"),
//                  "TipsCaption" ("LABEL_Tips"), "SoundCaption"
//                  ("LABEL_Sounds") and "HelpCaption" ("LABEL_HelpMode").
//   UndoSemaforeHelpPrefab  the no-solution dialog when the help mode knows
//                  where the play went wrong ("DIALOG_NoWayFromHere"): the
//                  buttons of UndoSemaforePrefab and "UndoBackToHere" with
//                  its "Count" ("×3").
//   ShopInGamePlayPrefab  "Coins" (`GetCoinNo`), buttons "WatchVideo",
//                  "CancelWatchVideo".
//   TimerPrefab    `TimerController` on the root; children "Bar" (ProgressBar)
//                  and "Text" (the time, "1:05").
//   MovesPrefab    `MoveCounterController` on the root; children "Caption"
//                  ("LABEL_Moves"), "Bar" and "Text" (moves left).
//   LevelNumberIndicator  `LevelNumberIndicator` on the root; children
//                  "Text" (its `noLabel`: "Level: 12") and "Boss" (its
//                  `bossLabel`, a crown with "LABEL_Boss").
//   SemaforePrefab the light, tagged "SemaforeClick", with `semaforeManager`
//                  whose hint hand (`semaforeHandManager`) points at it.
//   ThinkingPrefab `ThinkingIndicator` on the root; its children are the dots.
//   Coin           a coin sprite with a RigidBody and `coin`.
//   TutorialButtonPrefab  tagged "GPTutorialButton"; SkipTutorialButtonPrefab
//                  tagged "SkipTutorial" with its "Text" ("LABEL_SkipTut").
//
// The HUD (a root object "Hud", live from the scene's start): round buttons
// tagged "UndoButton", "RestartButton" and "MenuMenuButton"; the coin counter
// "CoinsCounter" (a TextLabel tagged "CoinsCounter" that `GamePlay` fills
// with the stored balance) next to a coin icon, and "fakeCoins" (tagged
// "fakeCoins": "+3" while free coins remain).
#pragma once

#include <array>
#include <functional>

#include "platform/engine/camera.h"
#include "platform/engine/object_handle.h"
#include "play/game_play_dialog_table.h"
#include "ui/screen_anchor.h"

namespace shunter {

class GamePlay;
class World;

namespace localization {
class LocalizationTables;
}
namespace ui {
class TemplateBuilder;
}

struct GamePlayTemplates {
    // Dialogs and indicators, one per row of play/game_play_dialog_table.h
    // (UndoPrefab, RestartPrefab, ...).
#define SHUNTER_DIALOG_FIELD(name, kind) ObjectHandle name##Prefab;
    SHUNTER_GAME_PLAY_DIALOGS(SHUNTER_DIALOG_FIELD)
#undef SHUNTER_DIALOG_FIELD
    // Counters, labels and buttons of an attempt.
    ObjectHandle TimerPrefab, MovesPrefab, LevelNumberIndicator, TutorialButtonPrefab, SkipTutorialButtonPrefab;
    ObjectHandle Coin;

    // Live HUD objects.
    ObjectHandle hud;            // "Hud", the parent of the rest
    ObjectHandle undoButton;     // tag "UndoButton"
    ObjectHandle restartButton;  // tag "RestartButton"
    ObjectHandle menuButton;     // tag "MenuMenuButton"
    ObjectHandle coinsCounter;   // tag "CoinsCounter", a TextLabel
    ObjectHandle freeCoins;      // tag "fakeCoins", a TextLabel

    // The help mode's (gameplay_template_help.cpp): "HelpHud", at the bottom
    // edge and shown only while help is on, with `HelpHud`, the caption
    // "Caption" ("LABEL_MovesToGo"), the value "MovesToGo" and the button
    // "HintButton"; and the template of the hint's pulse over a dock.
    ObjectHandle helpHud;
    ObjectHandle HintLightPrefab;
    // The pixels along the window's edges that the HUD takes, with its
    // buttons in a column or a row where they leave the bar in landscape.
    std::function<ViewInsets(const Viewport&, ScreenAnchor::Strip)> insets;
    // The anchored groups told which (the buttons and the coins before them).
    std::array<ObjectHandle, 2> stripParts;
};

// Builds the templates and the HUD in `world` with the texts of `texts` (the
// language of the scene being built). Call it once the camera is fitted to
// the yard: the HUD stands along the top edge of that view and the tutorial's
// buttons along its bottom. The sprites of the art set must be registered; a
// missing sprite leaves its object undrawn but in place.
GamePlayTemplates buildGamePlayTemplates(World& world, const localization::LocalizationTables& texts);

// The dialogs of gameplay_template_dialogs.cpp, for buildGamePlayTemplates.
void buildGamePlayDialogs(const ui::TemplateBuilder& build, GamePlayTemplates& out);

// The help mode's HUD group and pulse, for buildGamePlayTemplates.
void buildGamePlayHelp(const ui::TemplateBuilder& build, GamePlayTemplates& out);

// Sets the controller's template fields (its dialogPrefabs by Dialog, the
// counters, labels, buttons and the coin).
void setGamePlayTemplates(GamePlay& play, const GamePlayTemplates& templates);

}  // namespace shunter
