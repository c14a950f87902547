// The desktop's web client, on libcurl: HttpClient on a small fixed pool of
// worker threads that take the requests in the order asked, so a server that
// accepts and never answers ties up the pool, never the machine. A request
// that waits for its turn past its timeout, one asked for while too many
// already wait, and one that finds no worker because the system refused a
// thread all finish at once as network errors. Only programs make one (and
// the tests of the client itself); the game sees the HttpClient interface
// alone.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/http_client.h"

namespace shunter {

// Dropping the client cuts every running request short, finishes the waiting
// ones and waits for the workers.
class CurlHttpClient : public HttpClient {
public:
    // Starts a worker; empty for std::thread. Tests stand in a system that
    // refuses threads (by throwing std::system_error).
    using StartWorker = std::thread (*)(std::function<void()> work);

    CurlHttpClient();
    explicit CurlHttpClient(HttpClientOptions options, StartWorker startWorker = nullptr);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<const HttpRequest> get(const std::string& url) override;

    // Worker threads started so far (they start as requests come, up to the
    // pool's size), for tests.
    std::size_t workerCount() const { return threads_.size(); }

    struct Queue;  // what the workers share with the client

private:
    HttpClientOptions options_;
    StartWorker startWorker_;
    std::shared_ptr<Queue> queue_;
    std::vector<std::thread> threads_;
};

// The factory a program hands to the game.
std::unique_ptr<HttpClient> makeCurlHttpClient(HttpClientOptions options);

}  // namespace shunter
