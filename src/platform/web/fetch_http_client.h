// Web requests in the browser: the page's own fetch behind the HttpClient
// interface, with the desktop client's promises (a timeout, a body cap, only
// http and https). No worker thread: the browser calls back on the main thread
// between frames. Dropping the client cuts every running request short.
// The server must allow the page's origin (CORS), and an https page cannot
// fetch an http server.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services/http_client.h"

struct emscripten_fetch_t;

namespace shunter {

class FetchHttpClient : public HttpClient {
public:
    explicit FetchHttpClient(HttpClientOptions options = {});
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::shared_ptr<const HttpRequest> get(const std::string& url) override;

private:
    static void onDone(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch);

    HttpClientOptions options_;
    std::map<emscripten_fetch_t*, std::shared_ptr<HttpRequest>> running_;
    bool closing_ = false;
};

}  // namespace shunter
