// The maker's promotion server, our own, on 127.0.0.1: it answers
// "/CrossPromo/CrossPromo.php" with a JSON reply (or a status, or silence),
// serves the GIFs it was given under "/gifs/<name>", and "/iConnect.txt" with
// the connection marker. The tests of the banner run against it, and the
// program shunter-promo-server serves it by hand.
#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "adverts/yard_server.h"

namespace shunter::testing {

class PromoServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool silent = false;  // reads the request and never answers
    };

    explicit PromoServer(int port = 0) : server_([this](const std::string& target) { return route(target); }, port) {}

    std::string address() const { return server_.address(); }
    std::string gifAddress(const std::string& name) const { return address() + "/gifs/" + name; }
    std::vector<std::string> targets() const { return server_.targets(); }

    void setReply(Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        reply_ = std::move(reply);
    }
    void addGif(const std::string& name, std::string bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        gifs_[name] = std::move(bytes);
    }

    // A reply naming the game to promote; an empty orientation is left out.
    static std::string replyJson(const std::string& appName, const std::string& androidPackage,
                                 const std::string& gifLink, const std::string& orientation) {
        nlohmann::json reply = {{"appName", appName},
                                {"androidPackage", androidPackage},
                                {"appleID", "1234567890"},
                                {"adGifLink", gifLink}};
        if (!orientation.empty()) reply["screenOrientation"] = orientation;
        return reply.dump();
    }

private:
    std::optional<std::string> route(const std::string& target) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string path = target.substr(0, target.find('?'));
        if (path == "/CrossPromo/CrossPromo.php") {
            if (reply_.silent) return std::nullopt;
            return YardServer::reply(reply_.status, reply_.body, "application/json");
        }
        if (path == "/iConnect.txt") return YardServer::reply(200, "YardIsUp");
        const std::string gifPrefix = "/gifs/";
        if (path.rfind(gifPrefix, 0) == 0) {
            auto it = gifs_.find(path.substr(gifPrefix.size()));
            if (it != gifs_.end()) return YardServer::reply(200, it->second, "image/gif");
        }
        return YardServer::reply(404, "no such file");
    }

    std::mutex mutex_;
    Reply reply_;
    std::map<std::string, std::string> gifs_;
    YardServer server_;  // last: it stops before what it reads goes
};

}  // namespace shunter::testing
