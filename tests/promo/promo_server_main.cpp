// shunter-promo-server: our promotion server on 127.0.0.1, to run the game
// against by hand (see docs/DEVELOPING.md, "Online services"). It promotes a
// made-up game whose clip it draws itself, and answers the connectivity check.
//
//   shunter-promo-server [--port N] [--landscape] [--package NAME]
#include <csignal>
#include <iostream>
#include <string>
#include <thread>

#include "platform/gif/gif_maker.h"
#include "promo/promo_server.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

}  // namespace

int main(int argc, char** argv) {
    int port = 8642;
    bool landscape = false;
    std::string package = "com.example.tiles";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--landscape") {
            landscape = true;
        } else if (arg == "--package" && i + 1 < argc) {
            package = argv[++i];
        } else {
            std::cerr << "usage: shunter-promo-server [--port N] [--landscape] [--package NAME]\n";
            return 2;
        }
    }
    shunter::testing::PromoServer server(port);
    server.addGif("tiles.gif", landscape ? shunter::testing::promotedGameGif(160, 80, 8)
                                         : shunter::testing::promotedGameGif(80, 160, 8));
    server.setReply({200, shunter::testing::PromoServer::replyJson("Tiles", package, server.gifAddress("tiles.gif"),
                                                                   landscape ? "Landscape" : "Portrait")});
    std::signal(SIGINT, [](int) { stopping = 1; });
    std::signal(SIGTERM, [](int) { stopping = 1; });
    std::cout << "promotion server at " << server.address() << " (Ctrl-C stops it)" << std::endl;
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const std::string& target : server.targets()) std::cout << "served " << target << "\n";
    return 0;
}
