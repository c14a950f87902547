// The game in a browser tab: the desktop session (window, renderer, store,
// fonts, audio, world) played one frame per animation frame of the page, with
// what a page adds around it: the settings folder kept in the browser's
// database after each write, the screen kept awake through the page's wake
// lock, and the page's back navigation arriving as the game's Back key. The
// page's script (page_services.js) loads the settings folder before the game
// starts and does the rest of the page's share.
#pragma once

#include "platform/game_description.h"
#include "platform/sdl/desktop.h"

namespace shunter {

// Starts the game and hands its frames to the page; returns only when the game
// could not start (the exit status, 1), as the page runs the loop from then on.
int runInBrowser(DesktopOptions options, const GameDescription& game);

class World;
// The world of the game the page plays; null before it has started.
World* browserWorld();

}  // namespace shunter
