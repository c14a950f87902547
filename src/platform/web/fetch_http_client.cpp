#include "platform/web/fetch_http_client.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace shunter {

FetchHttpClient::FetchHttpClient(HttpClientOptions options) : options_(options) {}

FetchHttpClient::~FetchHttpClient() {
    closing_ = true;
    // Closing a running fetch calls onDone at once, which finishes its request.
    while (!running_.empty()) emscripten_fetch_close(running_.begin()->first);
}

std::shared_ptr<const HttpRequest> FetchHttpClient::get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!isFetchableAddress(url)) {
        request->finish(0, {}, true, "not an http or https address: " + url);
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(options_.timeoutMilliseconds);
    attr.userData = this;
    attr.onsuccess = &FetchHttpClient::onDone;
    attr.onerror = &FetchHttpClient::onDone;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        request->finish(0, {}, true, "cannot start a web request");
        return request;
    }
    running_[fetch] = request;
    return request;
}

void FetchHttpClient::onDone(emscripten_fetch_t* fetch) { static_cast<FetchHttpClient*>(fetch->userData)->finish(fetch); }

void FetchHttpClient::finish(emscripten_fetch_t* fetch) {
    auto it = running_.find(fetch);
    if (it == running_.end()) return;
    std::shared_ptr<HttpRequest> request = std::move(it->second);
    running_.erase(it);
    const long status = fetch->status;
    const auto bytes = std::size_t(fetch->numBytes);
    if (closing_) {
        request->finish(0, {}, true, "request cancelled");
        return;  // emscripten_fetch_close is freeing it
    }
    // The browser tells no connection, a refusal, a timeout and a reply its
    // cross-origin rules keep from the page apart by nothing but status 0 (its
    // status text then is a stale guess); 400 and over is an HTTP error.
    if (status == 0)
        request->finish(0, {}, true, "no reply (no connection, refused, timed out, or not allowed by the server's CORS headers)");
    else if (bytes > options_.maxBodyBytes)
        request->finish(status, {}, true, "reply larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
    else request->finish(status, std::string(fetch->data ? fetch->data : "", bytes), false, {});
    emscripten_fetch_close(fetch);
}

}  // namespace shunter
