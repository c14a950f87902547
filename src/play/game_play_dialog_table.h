// The play scene's dialogs and indicators, one row each, as
// X(name, kind): the one list from which come the `GamePlay::Dialog`
// enumeration, `GamePlay::DialogNames` (the template's name, name + "Prefab",
// which is also how the dump lists a live copy), the template fields of
// `GamePlayTemplates` (namePrefab) and setGamePlayTemplates. Adding a dialog
// is one row here and its builder (scenes/gameplay_template_dialogs.cpp).
//
// The kinds:
//   Closable   a dialog that DestroyAllDialogs closes;
//   Lasting    a dialog that stays until its own buttons close it (the
//              failure dialog stays under the shop it opens);
//   Indicator  not a dialog: the dump lists it under a key of its own.
#pragma once

#define SHUNTER_GAME_PLAY_DIALOGS(X) \
    X(Undo, Closable)                \
    X(Restart, Closable)             \
    X(Menu, Closable)                \
    X(Semafore, Indicator)           \
    X(UndoSemafore, Closable)        \
    X(UndoSemaforeHelp, Closable)    \
    X(ShopInGamePlay, Closable)      \
    X(GameWinGamePlay, Closable)     \
    X(WatchFullVideo, Closable)      \
    X(GameFailed, Lasting)           \
    X(GamesLevelComplete, Closable)  \
    X(VideoUnavailable, Closable)    \
    X(InternetUnavailable, Closable) \
    X(Thinking, Indicator)
