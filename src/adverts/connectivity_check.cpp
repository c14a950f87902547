/*
 * Turns one web request into a verdict of connected or not, with a reason when it is not. start()
 * either concludes at once, when something it needs is missing, or takes a request from a list
 * shared by all checks. poll() then leaves the state pending until that request is done, judges
 * the reply once and drops it. Later polls return the stored verdict until start() is called
 * again.
 */
#include "adverts/connectivity_check.h"

#include "adverts/service_settings.h"

#include <algorithm>
#include <vector>

namespace shunter {

namespace {

// Checks asked for while one is on its way share it: a player reloading a
// scene against a server that never answers would otherwise start request
// after request. Main thread only, as the checks are.
struct InFlight {
    // Compared by address only, to match requests; the list never calls through it.
    const HttpClient* client;
    std::string url;
    // Weak, so the list does not keep a request alive once its holders have let go; such entries
    // are pruned on the next call.
    std::weak_ptr<const HttpRequest> request;
};

std::shared_ptr<const HttpRequest> sharedGet(HttpClient& client, const std::string& url) {
    static std::vector<InFlight> inFlight;
    std::erase_if(inFlight, [](const InFlight& f) {
        std::shared_ptr<const HttpRequest> r = f.request.lock();
        return !r || r->done();
    });
    for (const InFlight& f : inFlight)
        if (f.client == &client && f.url == url)
            if (std::shared_ptr<const HttpRequest> running = f.request.lock()) return running;
    std::shared_ptr<const HttpRequest> request = client.get(url);
    // A request that is already done has nothing left to share, so it is not listed.
    if (!request->done()) inFlight.push_back({&client, url, request});
    return request;
}

}  // namespace

ConnectivityCheck::ConnectivityCheck(HttpClient* client, std::string serverAddress, std::string marker)
    : client_(client), marker_(std::move(marker)) {
    // An address that isServerAddress rejects leaves url_ empty too, so start() treats it like a
    // missing server.
    if (!serverAddress.empty() && isServerAddress(serverAddress)) url_ = normalisedServerAddress(serverAddress) + Path;
}

void ConnectivityCheck::start() {
    request_.reset();
    reason_.clear();
    if (url_.empty()) return conclude(false, "no server is configured");
    if (!client_) return conclude(false, "no web client");
    if (marker_.empty()) return conclude(false, "no connection marker");
    // Must be set before poll(), which returns at once in any other state. Polling here gives a
    // request that is already done its verdict within start().
    state_ = State::Pending;
    request_ = sharedGet(*client_, url_);
    poll();
}

ConnectivityCheck::State ConnectivityCheck::poll() {
    if (state_ != State::Pending || !request_ || !request_->done()) return state_;
    // Moving the pointer out releases the check's hold on the request, while the local keeps the
    // reply alive until it has been judged.
    std::shared_ptr<const HttpRequest> reply = std::move(request_);
    if (reply->failed()) {
        conclude(false, reply->errorText().empty() ? "the request failed" : reply->errorText());
    } else if (reply->body().empty()) {
        conclude(false, "the server's reply is empty");
    } else if (!bodyIsMarker(reply->body(), marker_)) {
        conclude(false, "the server's reply is not the marker");
    } else {
        conclude(true, {});
    }
    return state_;
}

// Strips one line ending at most: "abc\r\n" matches the marker "abc", but "abc\n\n" leaves "abc\n"
// and does not. The marker itself is not trimmed, and an empty one matches nothing.
bool ConnectivityCheck::bodyIsMarker(std::string_view body, std::string_view marker) {
    if (body.size() >= 2 && body.substr(body.size() - 2) == "\r\n") {
        body.remove_suffix(2);
    } else if (!body.empty() && body.back() == '\n') {
        body.remove_suffix(1);
    }
    return !marker.empty() && body == marker;
}

void ConnectivityCheck::conclude(bool connected, std::string reason) {
    state_ = connected ? State::Connected : State::NotConnected;
    reason_ = std::move(reason);
}

}  // namespace shunter
