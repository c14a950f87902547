#include "platform/curl/curl_http_client.h"

#include <curl/curl.h>

#include <mutex>

namespace shunter {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool overCap = false;
    const std::atomic<bool>* cancelled = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->overCap = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

void runGet(HttpRequest& request, HttpClientOptions options, const std::atomic<bool>& cancelled) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        request.finish(0, {}, true, "cannot start a web request");
        return;
    }
    Transfer transfer;
    transfer.maxBodyBytes = options.maxBodyBytes;
    transfer.cancelled = &cancelled;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "shunter");

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (result == CURLE_OK) {
        request.finish(status, std::move(transfer.body), false, {});
        return;
    }
    std::string error;
    if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED)
        error = "reply larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    else if (cancelled.load())
        error = "request cancelled";
    else
        error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    request.finish(status, {}, true, error);
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(HttpClientOptions{}) {}

CurlHttpClient::CurlHttpClient(HttpClientOptions options)
    : options_(options), cancelled_(std::make_shared<std::atomic<bool>>(false)) {
    // curl's global set-up is not thread-safe; it must run before any worker.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpClient::~CurlHttpClient() {
    cancelled_->store(true);
    for (Worker& w : workers_)
        if (w.thread.joinable()) w.thread.join();
}

void CurlHttpClient::joinFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->request->done()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<const HttpRequest> CurlHttpClient::get(const std::string& url) {
    joinFinished();
    auto request = std::make_shared<HttpRequest>(url);
    if (!isFetchableAddress(url)) {
        request->finish(0, {}, true, "not an http or https address: " + url);
        return request;
    }
    Worker& w = workers_.emplace_back();
    w.request = request;
    w.thread = std::thread([request, options = options_, cancelled = cancelled_] { runGet(*request, options, *cancelled); });
    return request;
}

std::unique_ptr<HttpClient> makeCurlHttpClient(HttpClientOptions options) {
    return std::make_unique<CurlHttpClient>(options);
}

}  // namespace shunter
