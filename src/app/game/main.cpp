// shunter: the game in a window, or with --headless the scripted runner.
#include <string>
#include <vector>

#include "app/game/shunter_game.h"
#include "platform/headless/runner.h"
#include "platform/sdl/desktop.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--headless")
        return shunter::runHeadless({args.begin() + 1, args.end()}, shunter::shunterGame());

    shunter::DesktopArgs desktop = shunter::parseDesktopArgs(args);
    if (desktop.help) {
        std::cout << shunter::DesktopUsage;
        return 0;
    }
    if (!desktop.ok) {
        std::cerr << "shunter: " << desktop.error << "\n" << shunter::DesktopUsage;
        return 1;
    }
    return shunter::runDesktop(desktop.options, shunter::shunterGame());
}
