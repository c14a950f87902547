// shunter in a browser tab: the desktop game's options (the page passes its
// address's query as arguments), HTTP through the page's fetch.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "adverts/service_settings.h"
#include "app/game/shunter_game.h"
#include "platform/services/data_folder.h"
#include "platform/services/debug_log.h"
#include "platform/web/browser_loop.h"
#include "platform/web/fetch_http_client.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The data folder is the page's database, loaded before main.
    const std::string folder = shunter::playerDataFolderFromEnvironment();
    shunter::StderrFileLog log;
    shunter::ServiceSettings services = shunter::loadServiceConfig(
        folder + "/" + shunter::ServiceConfigFileName, shunter::buildServiceSettings(), &log);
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
