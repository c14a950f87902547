// shunter: the game in a window, or with --headless the scripted runner.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "adverts/service_settings.h"
#include "app/game/shunter_game.h"
#include "platform/curl/curl_http_client.h"
#include "platform/headless/runner.h"
#include "platform/sdl/desktop.h"
#include "platform/services/data_folder.h"
#include "platform/services/debug_log.h"

namespace {

// The value of "--settings FILE" or "--settings=FILE" (the runner takes both),
// or empty.
std::string settingsFileOption(const std::vector<std::string>& args) {
    const std::string joined = "--settings=";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--settings" && i + 1 < args.size()) return args[i + 1];
        if (args[i].rfind(joined, 0) == 0) return args[i].substr(joined.size());
    }
    return {};
}

// Where "config.json" and the analytics file live: beside the settings store.
// A headless run without a settings file keeps to the build's values and
// writes nothing.
std::string serviceFolder(bool headless, const std::string& settingsFile) {
    if (!settingsFile.empty()) {
        std::string parent = std::filesystem::path(settingsFile).parent_path().string();
        return parent.empty() ? "." : parent;
    }
    return headless ? std::string() : shunter::playerDataFolderFromEnvironment();
}

// Takes "--data-folder DIR" out of the runner's options: where a headless run
// writes the player's files (analytics, the level generator's), which it
// otherwise keeps in memory. Empty when not given.
std::string takeDataFolderOption(std::vector<std::string>& args) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--data-folder") continue;
        std::string folder = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return folder;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool headless = !args.empty() && args.front() == "--headless";
    if (headless) args.erase(args.begin());
    const std::string headlessDataFolder = headless ? takeDataFolderOption(args) : std::string();

    const std::string folder = serviceFolder(headless, settingsFileOption(args));
    shunter::StderrFileLog log;
    shunter::ServiceSettings services =
        folder.empty() ? shunter::buildServiceSettings()
                       : shunter::loadServiceConfig(folder + "/" + shunter::ServiceConfigFileName,
                                                    shunter::buildServiceSettings(), &log);
    shunter::ServiceOptions serviceOptions = shunter::takeServiceOptions(args, services);
    if (!serviceOptions.ok()) {
        std::cerr << "shunter: " << serviceOptions.error << "\n" << shunter::ServiceOptionsUsage;
        return 1;
    }
    args = serviceOptions.rest;
    static shunter::SystemCalendar calendar;
    const shunter::GameDescription game =
        shunter::shunterGame(services, headless ? headlessDataFolder : folder, shunter::makeCurlHttpClient, &calendar);

    if (headless) return shunter::runHeadless(args, game);

    shunter::DesktopArgs desktop = shunter::parseDesktopArgs(args);
    if (desktop.help) {
        std::cout << shunter::DesktopUsage << shunter::ServiceOptionsUsage;
        return 0;
    }
    if (!desktop.ok) {
        std::cerr << "shunter: " << desktop.error << "\n" << shunter::DesktopUsage << shunter::ServiceOptionsUsage;
        return 1;
    }
    return shunter::runDesktop(desktop.options, game);
}
