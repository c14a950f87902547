/*
 * Runs HTTP GETs on worker threads that share one locked queue. get() makes the request, queues it
 * with its deadline and may start a worker; the worker takes it in work() and passes it to runGet,
 * which drives a curl handle of its own and ends by calling finish. A request that fails sooner is
 * finished by whoever holds it then: get(), the worker or the destructor. The mutex guards the
 * queue, the idle count and the stopping flag, while cancelled is atomic because the curl callback
 * reads it in mid-transfer without the lock.
 */
#include "platform/curl/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>

namespace shunter {

namespace {

// State of one runGet call, living on its stack and reached by both curl callbacks through their
// user pointer.
struct Transfer {
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool overCap = false;
    const std::atomic<bool>* cancelled = nullptr;
};

// A body of exactly maxBodyBytes is accepted, and a chunk that would pass it is dropped whole:
// with 900 bytes held and a cap of 1000, a chunk of 200 adds nothing. overCap lets runGet tell
// this stop from other write errors.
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

// A non-zero return makes curl abort, which is how the destructor cuts a running transfer short.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

using Clock = std::chrono::steady_clock;

// Scheme, host and port of an address as curl reads it; empty when it cannot.
std::string serverOf(const char* url) {
    CURLU* parsed = curl_url();
    if (!parsed) return {};
    std::string server;
    if (curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK) {
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            std::string lowered = std::string(scheme) + "://" + host + ":" + port;
            // Case must not make two servers of one. With the default port filled in, plain http
            // ends in :80 and https in :443, so a redirect between the two counts as leading to
            // another server.
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            server = lowered;
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return server;
}

// The most redirects one request follows.
constexpr long MaxRedirects = 5;

// Finishes the request exactly once on every path, and blocks its worker until then.
void runGet(HttpRequest& request, const HttpClientOptions& options, Clock::time_point deadline,
            const std::atomic<bool>& cancelled) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        request.finish(0, {}, true, "cannot start a web request");
        return;
    }
    Transfer transfer;
    transfer.maxBodyBytes = options.maxBodyBytes;
    transfer.cancelled = &cancelled;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects to other servers are curl's to follow; the others are
    // followed here, one at a time, after a look at where they lead.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.redirectsToOtherServers ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
    // Keeps curl from using signals for its timeouts, which would not do in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses a reply by its announced length; one that announces none is caught by onBody as it
    // arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress callback only with this off, and cancelling relies on that callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "shunter");

    std::string url = request.url();
    const std::string server = serverOf(url.c_str());
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string error;
    for (long hop = 0;; ++hop) {
        // The deadline covers the whole chain of redirects: of 10 seconds, a first hop that takes
        // 4 leaves 6 for the next.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Must be caught before the options are set, as curl takes a timeout of 0 for no limit.
        if (left <= 0) {
            result = CURLE_OPERATION_TIMEDOUT;
            error = "timed out";
            break;
        }
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(left));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(left));
        // The body of a redirect reply must not run into the page it leads to, nor count against
        // its cap.
        transfer.body.clear();
        errorBuffer[0] = 0;
        result = curl_easy_perform(curl);
        status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char* next = nullptr;
        if (result != CURLE_OK || options.redirectsToOtherServers || status < 300 || status > 399 ||
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next)
            break;
        if (serverOf(next) != server) {
            error = "redirected to another server (" + std::string(next).substr(0, 200) + "); not followed";
            break;
        }
        // Hop 0 is the address asked for, so five redirects are followed; a sixth, met at hop 5,
        // gives 6 > 5 and ends the request.
        if (hop + 1 > MaxRedirects) {
            error = "more than " + std::to_string(MaxRedirects) + " redirects";
            break;
        }
        // Copies the text, since next belongs to the curl handle and lasts only until its next
        // transfer.
        url = next;
    }
    curl_easy_cleanup(curl);

    if (result == CURLE_OK && error.empty()) {
        request.finish(status, std::move(transfer.body), false, {});
        return;
    }
    // The order matters: passing the cap and cancelling both reach curl as a general write or
    // abort error, so the particular causes are tested before curl's own message is used.
    if (!error.empty()) {
        // Said already: a redirect not followed, or the time gone between hops.
    } else if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        error = "reply larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (cancelled.load()) {
        error = "request cancelled";
    } else {
        error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    }
    request.finish(status, {}, true, error);
}

}  // namespace

struct CurlHttpClient::Queue {
    struct Waiting {
        std::shared_ptr<HttpRequest> request;
        Clock::time_point deadline;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Waiting> waiting;
    std::size_t idle = 0;  // workers waiting for a request
    bool stopping = false;
    std::atomic<bool> cancelled{false};

    // A worker's life: the next request, until the client goes.
    void work(const HttpClientOptions& options) {
        std::unique_lock lock(mutex);
        for (;;) {
            // Counted under the mutex, which wait() gives up only while asleep, so get() sees a
            // worker as idle until that worker has woken and holds the lock again.
            ++idle;
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            --idle;
            // Tested before the queue is touched: what still waits then is left to the destructor
            // to finish.
            if (stopping) return;
            Waiting next = std::move(waiting.front());
            waiting.pop_front();
            // The lock is not held during the transfer, so other workers can take requests and
            // get() does not block.
            lock.unlock();
            if (Clock::now() >= next.deadline)
                next.request->finish(0, {}, true, "timed out waiting for an earlier request");
            else
                runGet(*next.request, options, next.deadline, cancelled);
            lock.lock();
        }
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(HttpClientOptions{}) {}

CurlHttpClient::CurlHttpClient(HttpClientOptions options, StartWorker startWorker)
    : options_(options), startWorker_(startWorker), queue_(std::make_shared<Queue>()) {
    // With no workers nothing would be fetched, and with no waiting places every request would be
    // refused.
    options_.workers = std::max(1, options_.workers);
    options_.maxWaiting = std::max<std::size_t>(1, options_.maxWaiting);
    // curl's global set-up is not thread-safe; it must run before any worker.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpClient::~CurlHttpClient() {
    // The waiting requests are taken out under the same lock that sets stopping, so no worker can
    // take one as well. They are finished only after the workers are joined and the lock is
    // released.
    std::deque<Queue::Waiting> left;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
        queue_->cancelled.store(true);
        left.swap(queue_->waiting);
    }
    queue_->wake.notify_all();
    for (std::thread& t : threads_) t.join();
    for (Queue::Waiting& w : left) w.request->finish(0, {}, true, "request cancelled");
}

// threads_ is changed outside the mutex, so calls to get() must not overlap each other or the
// destructor.
std::shared_ptr<const HttpRequest> CurlHttpClient::get(const std::string& url) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!isFetchableAddress(url)) {
        request->finish(0, {}, true, "not an http or https address: " + url.substr(0, 200));
        return request;
    }
    std::unique_lock lock(queue_->mutex);
    if (queue_->waiting.size() >= options_.maxWaiting) {
        lock.unlock();
        request->finish(0, {}, true, "too many requests waiting");
        return request;
    }
    // The time runs from here, so waiting in the queue uses up part of it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(options_.timeoutMilliseconds);
    queue_->waiting.push_back({request, deadline});
    // Idle workers are compared with the requests waiting, not with zero: one idle worker may
    // already be due for an earlier request, so with 1 idle and 2 waiting another is started if
    // the pool has room.
    const bool needsWorker = queue_->idle < queue_->waiting.size() && threads_.size() < std::size_t(options_.workers);
    lock.unlock();
    if (needsWorker) {
        try {
            // The bare queue pointer stays valid because the destructor joins the workers before
            // queue_ goes; the options are copied into the worker.
            std::function<void()> work = [queue = queue_.get(), options = options_] { queue->work(options); };
            threads_.push_back(startWorker_ ? startWorker_(std::move(work)) : std::thread(std::move(work)));
        } catch (const std::system_error& e) {
            // With no worker at all nothing would ever take the request: it
            // is taken back and fails now. With some, it waits its turn.
            if (threads_.empty()) {
                lock.lock();
                auto it = std::find_if(queue_->waiting.begin(), queue_->waiting.end(),
                                       [&](const Queue::Waiting& w) { return w.request == request; });
                if (it != queue_->waiting.end()) queue_->waiting.erase(it);
                lock.unlock();
                request->finish(0, {}, true, std::string("cannot start a worker thread: ") + e.what());
                return request;
            }
        }
    }
    queue_->wake.notify_one();
    return request;
}

std::unique_ptr<HttpClient> makeCurlHttpClient(HttpClientOptions options) {
    return std::make_unique<CurlHttpClient>(options);
}

}  // namespace shunter
