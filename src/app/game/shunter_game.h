// The game as the backends see it: its first scene and the installer that
// paints every sprite at the screen's density, synthesises every sound, hands
// the world its online services and registers every scene.
#pragma once

#include <string>

#include "adverts/service_settings.h"
#include "platform/headless/game_description.h"

namespace shunter {

// The game with its online services set up from the given settings; the
// analytics file goes into dataFolder (kept in memory when it is empty).
GameDescription shunterGame(const ServiceSettings& services = buildServiceSettings(),
                            const std::string& dataFolder = {});

}  // namespace shunter
