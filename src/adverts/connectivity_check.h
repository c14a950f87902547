// The connectivity check: a GET of "<server>/iConnect.txt" whose whole body
// must be the marker text for the game to count itself connected. It tells a
// missing network from a missing video when no rewarded video is ready.
//
// Made for one main thread and polled once a frame, as a routine does:
//
//   ConnectivityCheck check(client, settings.serverAddress, settings.connectionMarker);
//   check.start();
//   co_await waitUntil([&check] { return check.poll() != ConnectivityCheck::State::Pending; });
//   iConnection = check.poll() == ConnectivityCheck::State::Connected;
//
// poll() never waits: the request runs on the client's worker. Any error (no
// connection, a time-out, a status of 400 or more, a body over the cap), any
// other text and an empty body count as not connected. With no server, no
// client or no marker the answer is "not connected" at once, without a
// request. The client should be one made with ConnectivityCheck::clientOptions,
// so that a server that never answers is given up after a few seconds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/http_client.h"

namespace shunter {

class ConnectivityCheck {
public:
    enum class State { Idle, Pending, Connected, NotConnected };

    static constexpr const char* Path = "/iConnect.txt";
    // A short wait and a small body: the reply is one short line.
    static constexpr long TimeoutMilliseconds = 4000;
    static constexpr std::size_t MaxBodyBytes = 256;
    // A redirect to another server is not followed: that server serving the
    // marker says nothing about the game's own (the reason names it).
    static HttpClientOptions clientOptions() {
        HttpClientOptions options;
        options.timeoutMilliseconds = TimeoutMilliseconds;
        options.maxBodyBytes = MaxBodyBytes;
        options.redirectsToOtherServers = false;
        return options;
    }

    // A check that always finds no connection.
    ConnectivityCheck() = default;
    // The client is borrowed and must outlive the check (it may be null).
    ConnectivityCheck(HttpClient* client, std::string serverAddress, std::string marker);

    // Asks the server. A request to the same server on the same client that
    // is still on its way (this check's or another's) is shared rather than
    // started again, so reloading scenes never piles requests up. Main thread.
    void start();
    // Pending until the reply has come; then its verdict, each time asked.
    // Idle before start().
    State poll();
    bool finished() {
        State s = poll();
        return s == State::Connected || s == State::NotConnected;
    }
    bool connected() { return poll() == State::Connected; }

    // Why the last finished check found no connection, for the debug log;
    // empty when it was connected or has not finished.
    const std::string& reason() const { return reason_; }
    // The address asked; empty when there is no server.
    const std::string& url() const { return url_; }

    // Whether a reply's body is the marker: the text itself, allowing for the
    // one line ending an editor leaves at the end of the file.
    static bool bodyIsMarker(std::string_view body, std::string_view marker);

private:
    void conclude(bool connected, std::string reason);

    HttpClient* client_ = nullptr;
    std::string url_;
    std::string marker_;
    std::shared_ptr<const HttpRequest> request_;
    State state_ = State::Idle;
    std::string reason_;
};

}  // namespace shunter
