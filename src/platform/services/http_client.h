// Web requests: an HTTP GET that runs on a worker thread and is polled from the
// main thread, frame after frame, until done() says it has finished. Every
// request finishes: a timeout bounds the whole exchange, counted from the
// moment it was asked for, and a cap bounds the body, so nothing waits for
// ever. Only http and https addresses are fetched.
// The interface and the request record; the clients live with their backends.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace shunter {

// One GET. The worker fills it in and then sets done; everything but done() is
// to be read only after done() has returned true (from any one thread).
class HttpRequest {
public:
    bool done() const { return done_.load(std::memory_order_acquire); }

    // The request never got a whole reply: no connection, a timeout, a body
    // over the cap, an address that is not http or https.
    bool networkError() const { return networkError_; }
    // A reply came, with a status of 400 or more (its body is kept).
    bool httpError() const { return httpError_; }
    bool failed() const { return networkError_ || httpError_; }
    // What went wrong, for the debug log; empty when nothing did.
    const std::string& errorText() const { return errorText_; }
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    const std::string& url() const { return url_; }

    // Called by the worker side; not for game code.
    void finish(long status, std::string body, bool networkError, std::string errorText);
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

private:
    std::string url_;
    std::string body_;
    std::string errorText_;
    long status_ = 0;
    bool networkError_ = false;
    bool httpError_ = false;
    std::atomic<bool> done_{false};
};

// The bounds every real client keeps to.
struct HttpClientOptions {
    long timeoutMilliseconds = 10000;
    std::size_t maxBodyBytes = 4u << 20;
    // Redirects are followed (five at most) to any server when set; when not,
    // only to the same scheme, host and port, and a redirect elsewhere ends
    // the request as a network error that names it.
    bool redirectsToOtherServers = true;
    // Requests share this many workers; past maxWaiting requests waiting for
    // one, a request fails at once instead of queueing.
    int workers = 2;
    std::size_t maxWaiting = 16;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET at once and returns its handle; never null. Main thread.
    virtual std::shared_ptr<const HttpRequest> get(const std::string& url) = 0;
};

// What a program hands to the game to make its web clients: the desktop's is
// libcurl's, a browser's the page's fetch. The game never names one.
using HttpClientFactory = std::function<std::unique_ptr<HttpClient>(HttpClientOptions)>;

// Whether the address is one that may be fetched: http:// or https:// and a host.
bool isFetchableAddress(const std::string& url);

}  // namespace shunter
