// The game as the backends see it: its first scene and the installer that
// paints every sprite at the screen's density, synthesises every sound, hands
// the world its online services and registers every scene.
#pragma once

#include <string>

#include "adverts/service_settings.h"
#include "platform/game_description.h"
#include "platform/services/calendar.h"
#include "platform/services/http_client.h"

namespace shunter {

// The game with its online services set up from the given settings; the
// analytics file, the editor's saved levels and the generator's files go into
// dataFolder (kept in memory, or not saved, when it is empty), web requests go
// through clients of makeClient's (none: never connected);
// the main menu offers the daily puzzle of calendar's day (none: no daily
// puzzle). The calendar outlives the game.
GameDescription shunterGame(const ServiceSettings& services = buildServiceSettings(),
                            const std::string& dataFolder = {}, HttpClientFactory makeClient = {},
                            Calendar* calendar = nullptr);

}  // namespace shunter
