// The desktop's web client, on libcurl: HttpClient with one worker thread a
// request. Only programs make one (and the tests of the client itself); the
// game sees the HttpClient interface alone.
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/http_client.h"

namespace shunter {

// Dropping the client cuts every running request short and waits for its
// worker.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    explicit CurlHttpClient(HttpClientOptions options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<const HttpRequest> get(const std::string& url) override;

private:
    struct Worker {
        std::shared_ptr<HttpRequest> request;
        std::thread thread;
    };
    void joinFinished();

    HttpClientOptions options_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::list<Worker> workers_;
};

// The factory a program hands to the game.
std::unique_ptr<HttpClient> makeCurlHttpClient(HttpClientOptions options);

}  // namespace shunter
