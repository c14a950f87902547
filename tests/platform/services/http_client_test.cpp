/*
 * Runs a real CurlHttpClient against throwaway servers on the loopback interface, so the tests
 * need no outside network. A test usually starts a TinyServer, hands its address to the client's
 * get(), polls the returned request with waitDone() and then checks status, body and error text.
 * Requests are answered on the client's worker threads while the server runs on its own thread, so
 * the test thread only watches done(). Servers are declared before the client that talks to them,
 * so they outlive it. The last test needs no client and checks which addresses count as fetchable.
 */
#include "platform/curl/curl_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shunter {
namespace {

using namespace std::chrono_literals;

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every
// request the same way, or not at all.
class TinyServer {
public:
    enum class Mode { Reply, Silent };

    TinyServer(Mode mode, std::string reply) : mode_(mode), reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port stays zero, which asks the kernel for any free one. getsockname() below reads
        // back the number it chose, so several servers, or several test runs, can live side by
        // side without agreeing on ports.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because serve() uses the listener, mode and reply at once. The socket
        // already listens by now, so a client that connects before the thread gets going just
        // waits in the backlog.
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the flag lets waitReadable() return false within about 20 ms, the join
    // waits for serve() to leave its loops, and only then is the listener closed. Closing it
    // earlier would leave the thread polling a dead descriptor, or one since reused for something
    // else.
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Content-Length is taken from the body, so "no such file" is announced as 12 bytes. The
    // reason phrase is just X, since the tests look at the status number and not at the phrase.
    static std::string response(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    // Waits in slices of 20 ms so that a raised stop_ is noticed soon, even when nothing ever
    // arrives. False therefore means only that the server is stopping. A hang-up also makes poll()
    // return, so true can mean that the next recv() gives 0 rather than data.
    bool waitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_) {
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void serve() {
        while (waitReadable(listener_)) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[1024];
            // The blank line that ends a request's headers may be split between two reads, so the
            // search runs over everything gathered so far and not over the latest piece. The
            // requests are plain GETs, so nothing after the headers is waited for.
            while (request.find("\r\n\r\n") == std::string::npos && waitReadable(client)) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, std::size_t(n));
            }
            // The client may hang up before the whole reply is sent, as when a body passes its
            // cap. MSG_NOSIGNAL turns that into an error return instead of a SIGPIPE that would
            // end the whole test program.
            if (mode_ == Mode::Reply) {
                ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            } else {
                // Hold the connection open, saying nothing, until the client gives up.
                while (waitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
                }
            }
            ::close(client);
        }
    }

    Mode mode_;
    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the test's thread in the destructor and read by the server's thread, hence
    // atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Polls as the main thread does, frame by frame; gives up far beyond any
// timeout, so that only a real hang ends the wait.
bool waitDone(const HttpRequest& request) {
    // 6000 sleeps of at least 10 ms make a minute or more, three times the longest timeout used
    // with this wait. done() is asked once more afterwards, so a request that finishes during the
    // last sleep still counts.
    for (int frame = 0; frame < 6000 && !request.done(); ++frame) std::this_thread::sleep_for(10ms);
    return request.done();
}

// Gives a port number on which a connection is refused: the kernel picks a free port for the
// socket, which is closed without ever having listened.
int refusedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);  // nothing listens there now
    return ntohs(address.sin_port);
}

// Requests that get an answer must not be cut short by a busy machine, so only
// the server that never answers is waited for briefly.
constexpr int PatientMilliseconds = 20000;
constexpr int SilenceMilliseconds = 400;

// The 1000-byte cap is far above the short bodies of the ordinary replies and far below the 5000
// bytes of the oversized ones, whose error text must quote this very number.
HttpClientOptions quickOptions(int timeoutMilliseconds = PatientMilliseconds) {
    HttpClientOptions options;
    options.timeoutMilliseconds = timeoutMilliseconds;
    options.maxBodyBytes = 1000;
    return options;
}

TEST(CurlHttpClient, AReplyArrivesWithItsBody) {
    TinyServer server(TinyServer::Mode::Reply, TinyServer::response(200, "SHUNTER1"));
    CurlHttpClient client(quickOptions());
    auto request = client.get(server.url("/iConnect.txt"));
    // An ASSERT and not an EXPECT, because the result of a request that is still running says
    // nothing.
    ASSERT_TRUE(waitDone(*request));
    EXPECT_FALSE(request->failed()) << request->errorText();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), "SHUNTER1");
    EXPECT_TRUE(request->errorText().empty());
}

// The server did answer, so the exchange itself worked: the status and even the body of the error
// page stay readable, and only httpError() is set. The error text must still carry the status
// number for whoever reads the log.
TEST(CurlHttpClient, A404IsAnHttpErrorNotANetworkError) {
    TinyServer server(TinyServer::Mode::Reply, TinyServer::response(404, "no such file"));
    CurlHttpClient client(quickOptions());
    auto request = client.get(server.url("/missing"));
    ASSERT_TRUE(waitDone(*request));
    EXPECT_FALSE(request->networkError());
    EXPECT_TRUE(request->httpError());
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->body(), "no such file");
    EXPECT_NE(request->errorText().find("404"), std::string::npos);
}

struct FailureCase {
    // Also becomes the last part of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* what;
    TinyServer::Mode mode;
    // Sent as it stands, headers included; a Silent server never sends it.
    std::string reply;
    int timeoutMilliseconds;
    const char* errorHas;  // a part of the error text that names the reason
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.what; }

class HttpFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HttpFailureTest, EndsAsANetworkErrorWithoutHanging) {
    TinyServer server(GetParam().mode, GetParam().reply);
    CurlHttpClient client(quickOptions(GetParam().timeoutMilliseconds));
    auto request = client.get(server.url("/CrossPromo/CrossPromo.php?shortBundleID=x"));
    ASSERT_TRUE(waitDone(*request));
    EXPECT_TRUE(request->networkError());
    EXPECT_NE(request->errorText().find(GetParam().errorHas), std::string::npos) << request->errorText();
    // Holds for the oversized replies too: the part that came in before the cap was passed must
    // not be left behind as if it were a body.
    EXPECT_TRUE(request->body().empty());
}

// The two oversized replies reach the cap by different roads. The first announces 5000 bytes in
// its headers, so it can be turned down before any body is read; the second gives no length and
// ends when the connection closes, so only counting the bytes as they arrive can catch it.
INSTANTIATE_TEST_SUITE_P(
    Servers, HttpFailureTest,
    ::testing::Values(FailureCase{"NeverAnswers", TinyServer::Mode::Silent, "", SilenceMilliseconds, "timed out"},
                      FailureCase{"BodyOverTheCap", TinyServer::Mode::Reply,
                                  TinyServer::response(200, std::string(5000, 'x')), PatientMilliseconds,
                                  "larger than 1000"},
                      FailureCase{"BodyOverTheCapWithoutALength", TinyServer::Mode::Reply,
                                  "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'x'),
                                  PatientMilliseconds, "larger than 1000"},
                      FailureCase{"NotHttp", TinyServer::Mode::Reply, "garbage\r\n\r\n", PatientMilliseconds, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CurlHttpClient, ARefusedConnectionIsANetworkError) {
    CurlHttpClient client(quickOptions());
    auto request = client.get("http://127.0.0.1:" + std::to_string(refusedPort()) + "/iConnect.txt");
    ASSERT_TRUE(waitDone(*request));
    EXPECT_TRUE(request->networkError());
    EXPECT_FALSE(request->errorText().empty());
}

TEST(CurlHttpClient, OnlyHttpAndHttpsAreFetchedAndRefusalsAreDoneAtOnce) {
    CurlHttpClient client(quickOptions());
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "market://details?id=x", "", "http://"}) {
        auto request = client.get(url);
        // No waitDone() here: get() itself must settle the refusal before it returns.
        EXPECT_TRUE(request->done()) << url;
        EXPECT_TRUE(request->networkError()) << url;
    }
}

TEST(CurlHttpClient, DroppingTheClientCutsARunningRequestShort) {
    TinyServer server(TinyServer::Mode::Silent, "");
    HttpClientOptions slow = quickOptions();
    slow.timeoutMilliseconds = 60000;
    // Kept outside the inner scope, since the request must stay readable after the client that
    // made it is gone.
    std::shared_ptr<const HttpRequest> request;
    {
        CurlHttpClient client(slow);
        request = client.get(server.url("/"));
        // Gives the worker time to take the request up, so that the client is dropped in the
        // middle of an exchange and not before it.
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(request->done());
    EXPECT_TRUE(request->networkError());
}

// The location goes in unchanged, so it may be a full address on another port or a bare path on
// the same server.
std::string redirectTo(const std::string& location) {
    return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// A redirect leads to another server (another port) only when the client
// allows it; otherwise the request ends as a network error that names it.
TEST(CurlHttpClient, RedirectsToAnotherServerOnlyWhenAllowed) {
    TinyServer other(TinyServer::Mode::Reply, TinyServer::response(200, "elsewhere"));
    TinyServer server(TinyServer::Mode::Reply, redirectTo(other.url("/iConnect.txt")));
    for (bool allowed : {true, false}) {
        HttpClientOptions options = quickOptions();
        options.redirectsToOtherServers = allowed;
        CurlHttpClient client(options);
        auto request = client.get(server.url("/iConnect.txt"));
        ASSERT_TRUE(waitDone(*request));
        if (allowed) {
            EXPECT_FALSE(request->failed()) << request->errorText();
            EXPECT_EQ(request->body(), "elsewhere");
        } else {
            EXPECT_TRUE(request->networkError());
            EXPECT_NE(request->errorText().find("another server"), std::string::npos) << request->errorText();
            EXPECT_TRUE(request->body().empty());
        }
    }
}

TEST(CurlHttpClient, ARedirectLoopOnOneServerEnds) {
    // Each answer, also the one for /again, is the same redirect, so the chain has no natural end.
    // It never leaves this port, so the ban on other servers is not what should stop it, and the
    // error must speak of redirects.
    TinyServer server(TinyServer::Mode::Reply, redirectTo("/again"));
    HttpClientOptions options = quickOptions();
    options.redirectsToOtherServers = false;
    CurlHttpClient client(options);
    auto request = client.get(server.url("/iConnect.txt"));
    ASSERT_TRUE(waitDone(*request));
    EXPECT_TRUE(request->networkError());
    EXPECT_NE(request->errorText().find("redirects"), std::string::npos) << request->errorText();
}

// Against a server that accepts and never answers, requests wait for the one
// worker instead of each starting a thread; each still ends within about its
// own timeout, counted from when it was asked for, and those past the queue's
// bound are refused at once.
TEST(CurlHttpClient, ASilentServerTiesUpThePoolNotTheMachine) {
    TinyServer server(TinyServer::Mode::Silent, "");
    HttpClientOptions options = quickOptions(1000);
    options.workers = 1;
    options.maxWaiting = 16;
    CurlHttpClient client(options);
    const auto asked = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<const HttpRequest>> requests;
    for (int i = 0; i < 40; ++i) requests.push_back(client.get(server.url("/iConnect.txt")));
    EXPECT_EQ(client.workerCount(), 1u);
    int refused = 0;
    // Runs right after the 40 calls, well inside the 1000 ms timeout, so a request that is already
    // done can only have been turned away.
    for (const auto& request : requests) {
        if (request->done()) {
            ++refused;
            EXPECT_NE(request->errorText().find("too many requests"), std::string::npos) << request->errorText();
        }
    }
    // Sixteen wait, and the one the worker has taken off the queue may make room for one more.
    EXPECT_GE(refused, 40 - 16 - 1);
    // With 40 asked and 16 places, 24 are refused if the worker has taken nothing yet, and 23 if
    // it took one off the queue while requests were still coming in.
    EXPECT_LE(refused, 40 - 16);
    for (const auto& request : requests) {
        ASSERT_TRUE(waitDone(*request));
        EXPECT_TRUE(request->networkError());
    }
    // One after another they would take sixteen seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 8s);
    EXPECT_EQ(client.workerCount(), 1u);
}

// Stands in for the client's way of starting threads and throws what std::thread's constructor
// throws when the system has none left.
std::thread refuseThreads(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "no more threads");
}

// A system out of threads makes a request that fails at once, which the caller
// sees like any network error: nothing aborts and nothing waits for ever.
TEST(CurlHttpClient, ARefusedThreadIsAnErrorTheCallerSees) {
    CurlHttpClient client(quickOptions(), &refuseThreads);
    // Repeated so that one failed start cannot pass while leaving the client stuck for the next
    // request. The address is valid and thus gets past the address check to the point where a
    // worker is needed.
    for (int i = 0; i < 3; ++i) {
        auto request = client.get("http://127.0.0.1:" + std::to_string(refusedPort()) + "/iConnect.txt");
        ASSERT_TRUE(request->done());
        EXPECT_TRUE(request->networkError());
        EXPECT_NE(request->errorText().find("cannot start a worker thread"), std::string::npos) << request->errorText();
    }
    EXPECT_EQ(client.workerCount(), 0u);
}

struct AddressCase {
    const char* url;
    bool fetchable;
};

TEST(IsFetchableAddress, AcceptsOnlyWebAddressesWithAHost) {
    const AddressCase cases[] = {
        {"http://example.org/iConnect.txt", true},
        {"HTTPS://example.org", true},
        {"https://127.0.0.1:8080/CrossPromo/CrossPromo.php?shortBundleID=a.b", true},
        {"https://", false},
        {"https:///path", false},
        {"http://exa mple.org", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"httpx://example.org", false},
        {" http://example.org", false},
    };
    for (const AddressCase& c : cases) EXPECT_EQ(isFetchableAddress(c.url), c.fetchable) << c.url;
}

}  // namespace
}  // namespace shunter
