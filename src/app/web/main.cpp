// shunter in a browser tab: the desktop game's options (the page passes its
// address's query as arguments), HTTP through the page's fetch.
#include <emscripten.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "adverts/service_settings.h"
#include "app/game/shunter_game.h"
#include "levels/settings_keys.h"
#include "platform/engine/world.h"
#include "platform/services/data_folder.h"
#include "platform/services/debug_log.h"
#include "platform/web/browser_loop.h"
#include "platform/web/fetch_http_client.h"
#include "play/game_play.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The data folder is the page's database, loaded before main.
    const std::string folder = shunter::playerDataFolderFromEnvironment();
    shunter::StderrFileLog log;
    shunter::ServiceSettings services = shunter::loadServiceConfig(folder + "/" + shunter::ServiceConfigFileName,
                                                                   shunter::buildServiceSettings(), &log);
    shunter::ServiceOptions serviceOptions = shunter::takeServiceOptions(args, services);
    shunter::DesktopArgs desktop = shunter::parseDesktopArgs(serviceOptions.rest);
    if (!serviceOptions.ok() || !desktop.ok) {
        std::cerr << "shunter: " << (serviceOptions.ok() ? desktop.error : serviceOptions.error) << "\n";
        return 1;
    }
    shunter::HttpClientFactory fetch = [](const shunter::HttpClientOptions& options) {
        return std::make_unique<shunter::FetchHttpClient>(options);
    };
    static shunter::SystemCalendar calendar;
    return shunter::runInBrowser(desktop.options, shunter::shunterGame(services, folder, std::move(fetch), &calendar));
}

// For the page's tests: the running play scene starts a fresh attempt on the
// grid given as JSON rows (one a dock, in the scene's dock order, slot 0 first,
// -1 for an empty slot), its tutorial skipped, as the desktop's tests set up a
// position. 0 when it did; 1 when no play scene runs or the grid is not one.
extern "C" EMSCRIPTEN_KEEPALIVE int shunter_play_grid(const char* json) {
    shunter::World* world = shunter::browserWorld();
    shunter::GamePlay* play = world ? world->component<shunter::GamePlay>(world->find("GamePlay")) : nullptr;
    if (!play || !json) return 1;
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_array()) return 1;
    std::vector<std::vector<int>> rows;
    for (const nlohmann::json& row : doc) {
        if (!row.is_array()) return 1;
        std::vector<int>& cells = rows.emplace_back();
        for (const nlohmann::json& cell : row) {
            // Integers only, and only those a cell can hold (a float or a huge number is no colour).
            if (!cell.is_number_integer() ||
                (cell.is_number_unsigned() && cell.get<uint64_t>() > uint64_t(shunter::Delivery::MaxColour)))
                return 1;
            const int64_t value = cell.get<int64_t>();
            if (value < -1 || value > shunter::Delivery::MaxColour) return 1;
            cells.push_back(int(value));
        }
    }
    if (rows.empty() || rows.size() > size_t(shunter::GamePlay::DockCount) || !shunter::validateRows(rows).empty())
        return 1;
    play->LevelConfig1 = shunter::Delivery::fromRows(rows);
    play->restartGameFunction();
    play->tutorialSkip();
    return 0;
}

// For the page's tests: the play scene's help as the runner's dump shows it
// (its "help" object as JSON: "on", "movesToGo", "hint", ...), after switching
// help on (on = 1) or off (0) as the pause menu's switch does; any other value
// leaves it as it is. "null" when no play scene runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shunter_play_help(int on) {
    static std::string text;
    shunter::World* world = shunter::browserWorld();
    shunter::GamePlay* play = world ? world->component<shunter::GamePlay>(world->find("GamePlay")) : nullptr;
    if (!play) return "null";
    if (on == 0 || on == 1) {
        shunter::keys::write(play->settings(), shunter::keys::HelpMode, on ? shunter::keys::On : shunter::keys::Off);
        play->refreshHelp();
    }
    nlohmann::json dump;
    play->dumpHelp(dump);
    text = dump["help"].dump();
    return text.c_str();
}
