// The connectivity check against servers that misbehave on purpose: huge and
// endless replies, a trickle, silence, a reset in the middle, replies that are
// not HTTP. Whatever the server does, each poll comes straight back (the frame
// keeps its pace), the check ends within its timeout, and the verdict is
// "not connected" with a reason for the log.
#include "adverts/connectivity_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "adverts/yard_server.h"
#include "platform/curl/curl_http_client.h"

namespace shunter {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using State = ConnectivityCheck::State;

constexpr const char* Marker = "YardIsUp";
constexpr long TimeoutMilliseconds = 1500;

// A server on 127.0.0.1 that treats each connection as its behaviour says,
// after reading the request's head. The behaviour should return soon once
// `closing` reads true.
class HostileServer {
public:
    using Behaviour = std::function<void(int client, const std::atomic<bool>& closing)>;

    explicit HostileServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
        listener_ = testing::bindLoopback(port_);
        ::listen(listener_, 8);
        worker_ = std::thread([this] { serve(); });
    }
    ~HostileServer() {
        closing_ = true;
        worker_.join();
        ::close(listener_);
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Sends all of the text unless the client has gone; false once it has.
    static bool sendAll(int client, const std::string& text) {
        return ::send(client, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    }

private:
    void serve() {
        pollfd p{listener_, POLLIN, 0};
        while (!closing_) {
            if (::poll(&p, 1, 10) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[512];
            pollfd c{client, POLLIN, 0};
            while (request.find("\r\n\r\n") == std::string::npos && !closing_) {
                if (::poll(&c, 1, 10) <= 0) continue;
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, std::size_t(n));
            }
            behaviour_(client, closing_);
            ::close(client);
        }
    }

    Behaviour behaviour_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> closing_{false};
    std::thread worker_;
};

// Keeps the connection until the client goes or the server closes.
void holdOpen(int client, const std::atomic<bool>& closing) {
    char buffer[256];
    pollfd p{client, POLLIN, 0};
    while (!closing) {
        if (::poll(&p, 1, 10) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) return;
    }
}

std::string head(const std::string& extra) { return "HTTP/1.1 200 OK\r\n" + extra + "\r\n"; }

struct HostileCase {
    const char* what;
    HostileServer::Behaviour behaviour;
    State expected;
};

std::ostream& operator<<(std::ostream& out, const HostileCase& c) { return out << c.what; }

const HostileCase Cases[] = {
    {"HugeBody",
     [](int client, const std::atomic<bool>& closing) {
         HostileServer::sendAll(client, head("Content-Length: 100000000\r\n"));
         const std::string block(65536, 'Y');
         while (!closing && HostileServer::sendAll(client, block)) {
         }
     },
     State::NotConnected},
    {"EndlessBodyWithoutALength",
     [](int client, const std::atomic<bool>& closing) {
         HostileServer::sendAll(client, head("Connection: close\r\n"));
         const std::string block(4096, 'Y');
         while (!closing && HostileServer::sendAll(client, block)) {
         }
     },
     State::NotConnected},
    {"GzipBomb",
     [](int client, const std::atomic<bool>& closing) {
         // What a compressed stream of zeros looks like; never inflated.
         HostileServer::sendAll(client, head("Content-Encoding: gzip\r\nContent-Length: 10000000\r\n"));
         std::string block("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10);
         block += std::string(65536, '\0');
         while (!closing && HostileServer::sendAll(client, block)) {
         }
     },
     State::NotConnected},
    {"OneByteASecond",
     [](int client, const std::atomic<bool>& closing) {
         HostileServer::sendAll(client, head("Content-Length: 8\r\n"));
         for (const char* c = Marker; *c && !closing; ++c) {
             if (!HostileServer::sendAll(client, std::string(1, *c))) return;
             for (int i = 0; i < 100 && !closing; ++i) std::this_thread::sleep_for(10ms);
         }
     },
     State::NotConnected},
    {"HeldOpenInSilence", holdOpen, State::NotConnected},
    {"HeadersForEver",
     [](int client, const std::atomic<bool>& closing) {
         HostileServer::sendAll(client, "HTTP/1.1 200 OK\r\n");
         const std::string line = "X-Yard: " + std::string(1000, 'a') + "\r\n";
         while (!closing && HostileServer::sendAll(client, line)) {
         }
     },
     State::NotConnected},
    {"NotHttp", [](int client, const std::atomic<bool>&) { HostileServer::sendAll(client, "garbage\r\n\r\n"); },
     State::NotConnected},
    {"Http09", [](int client, const std::atomic<bool>&) { HostileServer::sendAll(client, Marker); },
     State::NotConnected},
    {"ResetMidBody",
     [](int client, const std::atomic<bool>&) {
         HostileServer::sendAll(client, head("Content-Length: 8\r\n") + "Yard");
         linger hard{1, 0};  // close with a reset, not a goodbye
         ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
     },
     State::NotConnected},
    {"LengthLongerThanTheBody",
     [](int client, const std::atomic<bool>&) {
         HostileServer::sendAll(client, head("Content-Length: 100\r\nConnection: close\r\n") + Marker);
     },
     State::NotConnected},
    {"LengthShorterThanTheBody",
     [](int client, const std::atomic<bool>& closing) {
         HostileServer::sendAll(client, head("Content-Length: 4\r\n") + Marker);
         holdOpen(client, closing);
     },
     State::NotConnected},
    {"RedirectToAnotherPort",
     [](int client, const std::atomic<bool>&) {
         HostileServer::sendAll(client, "HTTP/1.1 301 Moved\r\nLocation: http://127.0.0.1:1/iConnect.txt\r\n"
                                        "Content-Length: 0\r\n\r\n");
     },
     State::NotConnected},
    // The type is no part of the verdict: the marker is the marker.
    {"WrongContentType",
     [](int client, const std::atomic<bool>&) {
         HostileServer::sendAll(client, head("Content-Type: image/gif\r\nContent-Length: 8\r\nConnection: close\r\n") +
                                            Marker);
     },
     State::Connected},
};

class HostileServerTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileServerTest, PollsComeStraightBackAndTheCheckEndsWithinItsTimeout) {
    HostileServer server(GetParam().behaviour);
    HttpClientOptions options = ConnectivityCheck::clientOptions();
    options.timeoutMilliseconds = TimeoutMilliseconds;
    CurlHttpClient client(options);
    ConnectivityCheck check(&client, server.address(), Marker);
    const auto started = Clock::now();
    check.start();
    auto slowestPoll = Clock::duration::zero();
    // Frames of 5 ms, for far longer than the timeout: only a hang runs out.
    for (int frame = 0; frame < 4000; ++frame) {
        const auto before = Clock::now();
        const bool finished = check.finished();
        slowestPoll = std::max(slowestPoll, Clock::now() - before);
        if (finished) break;
        std::this_thread::sleep_for(5ms);
    }
    const auto took = Clock::now() - started;
    ASSERT_TRUE(check.finished());
    EXPECT_EQ(check.poll(), GetParam().expected) << check.reason();
    if (GetParam().expected == State::NotConnected) {
        EXPECT_FALSE(check.reason().empty());
    }
    // Generous bounds for a busy machine; a poll that waited for the network
    // would take the timeout itself.
    EXPECT_LT(slowestPoll, 100ms);
    EXPECT_LT(took, std::chrono::milliseconds(TimeoutMilliseconds) + 3s);
}

INSTANTIATE_TEST_SUITE_P(Servers, HostileServerTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace shunter
