// The maker's web server as the game meets it, on 127.0.0.1 at a port the
// system picks, for tests that need a real exchange over a socket: every
// request gets the same raw reply, or silence, and a gate can hold the reply
// back while the client waits in the middle of the exchange.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace shunter::testing {

// A TCP socket on 127.0.0.1 at a port the system picks; `port` gets it.
inline int bindLoopback(int& port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
    explicit YardServer(std::string rawReply, bool answers = true) : reply_(std::move(rawReply)), answers_(answers) {
        listener_ = bindLoopback(port_);
        ::listen(listener_, 8);
        worker_ = std::thread([this] { serve(); });
    }
    ~YardServer() {
        closing_ = true;
        worker_.join();
        ::close(listener_);
    }

    static std::string reply(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) +
               " Yard\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void shutGate() { gateOpen_ = false; }
    void openGate() { gateOpen_ = true; }
    int requestsRead() const { return requestsRead_; }

private:
    // Waits a little for the socket; false once the server is closing.
    bool readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        while (!closing_)
            if (::poll(&p, 1, 10) > 0) return true;
        return false;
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
            while (!gateOpen_ && !closing_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (answers_) {
                ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            } else {
                while (readable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
                }
            }
            ::close(client);
        }
    }

    std::string reply_;
    bool answers_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> closing_{false};
    std::atomic<bool> gateOpen_{true};
    std::atomic<int> requestsRead_{0};
    std::thread worker_;
};

// A port on 127.0.0.1 that nothing listens on.
inline std::string refusingAddress() {
    int port = 0;
    ::close(bindLoopback(port));
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace shunter::testing
