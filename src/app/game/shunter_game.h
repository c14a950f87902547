// The game as the backends see it: its first scene and the installer that
// paints every sprite at the screen's density, synthesises every sound and
// registers every scene.
#pragma once

#include "platform/headless/game_description.h"

namespace shunter {

GameDescription shunterGame();

}  // namespace shunter
