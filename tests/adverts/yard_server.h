// The maker's web server as the game meets it, on 127.0.0.1 at a port the
// system picks (or a given one), for tests that need a real exchange over a
// socket: every request gets the same raw reply, or silence, or what a router
// answers for its target, and a gate can hold the reply back while the
// client waits in the middle of the exchange.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace shunter::testing {

// A TCP socket on 127.0.0.1 at the wanted port, or one the system picks for
// 0; `port` gets it.
inline int bindLoopback(int& port, int wanted = 0) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(wanted));
    socklen_t length = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        ADD_FAILURE() << "no loopback port";
    port = ntohs(address.sin_port);
    return s;
}

// The maker's server as the check meets it: every request gets the same raw
// reply, or silence. While the gate is shut the server reads the request and
// then waits, so the client sits in the middle of a real exchange.
class YardServer {
public:
    // The raw reply to a request's target ("/CrossPromo/CrossPromo.php?..."),
    // or nothing for silence. Called on the server's thread.
    using Router = std::function<std::optional<std::string>(const std::string& target)>;

    explicit YardServer(std::string rawReply, bool answers = true)
        : YardServer([reply = std::move(rawReply), answers](const std::string&) {
              return answers ? std::optional<std::string>(reply) : std::nullopt;
          }) {}
    explicit YardServer(Router router, int port = 0) : router_(std::move(router)) {
        listener_ = bindLoopback(port_, port);
        ::listen(listener_, 8);
        worker_ = std::thread([this] { serve(); });
    }
    ~YardServer() {
        closing_ = true;
        worker_.join();
        ::close(listener_);
    }

    static std::string reply(int status, const std::string& body, const std::string& type = "text/plain") {
        return "HTTP/1.1 " + std::to_string(status) + " Yard\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void shutGate() { gateOpen_ = false; }
    void openGate() { gateOpen_ = true; }
    int requestsRead() const { return requestsRead_; }
    // The target of every request read, in order.
    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

private:
    // Waits a little for the socket; false once the server is closing.
    bool readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        while (!closing_)
            if (::poll(&p, 1, 10) > 0) return true;
        return false;
    }

    // "GET /a?b HTTP/1.1 ..." -> "/a?b".
    static std::string targetOf(const std::string& request) {
        if (request.size() < 4) return {};
        const std::size_t end = request.find(' ', 4);
        return request.substr(4, end == std::string::npos ? std::string::npos : end - 4);
    }

    void serve() {
        while (readable(listener_)) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[512];
            while (request.find("\r\n\r\n") == std::string::npos && readable(client)) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, std::size_t(n));
            }
            if (request.rfind("GET /iConnect.txt ", 0) == 0) ++requestsRead_;
            const std::string target = targetOf(request);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                targets_.push_back(target);
            }
            while (!gateOpen_ && !closing_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (const std::optional<std::string> reply = router_(target)) {
                // A reply larger than the socket's buffer goes out in pieces.
                for (std::size_t sent = 0; sent < reply->size() && !closing_;) {
                    ssize_t n = ::send(client, reply->data() + sent, reply->size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += std::size_t(n);
                }
            } else {
                while (readable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
                }
            }
            ::close(client);
        }
    }

    Router router_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> closing_{false};
    std::atomic<bool> gateOpen_{true};
    std::atomic<int> requestsRead_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::thread worker_;
};

// A port on 127.0.0.1 that nothing listens on.
inline std::string refusingAddress() {
    int port = 0;
    ::close(bindLoopback(port));
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace shunter::testing
