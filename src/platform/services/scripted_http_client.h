// A web client with canned replies, for the headless backend and for tests of
// the connectivity check and the cross-promotion banner: no network, every
// answer chosen in advance. Requests finish at once, or, while held, only when
// release() is called, so a test can watch a routine wait across frames.
#pragma once

#include "platform/services/http_client.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shunter {

class ScriptedHttpClient : public HttpClient {
public:
    struct Reply {
        long status = 200;
        std::string body;
        bool networkError = false;
        std::string errorText;
    };

    // The reply for one exact address.
    void setReply(const std::string& url, Reply reply) { replies_[url] = std::move(reply); }
    // The reply for any other address; a refused connection until set.
    void setDefaultReply(Reply reply) { defaultReply_ = std::move(reply); }
    void hold(bool held) { held_ = held; }
    // Finishes every request that is waiting.
    void release() {
        for (auto& [request, reply] : waiting_) finish(*request, reply);
        waiting_.clear();
    }

    std::shared_ptr<const HttpRequest> get(const std::string& url) override {
        requested_.push_back(url);
        auto request = std::make_shared<HttpRequest>(url);
        auto it = replies_.find(url);
        const Reply& reply = it != replies_.end() ? it->second : defaultReply_;
        if (held_) {
            waiting_.emplace_back(request, reply);
        } else {
            finish(*request, reply);
        }
        return request;
    }

    const std::vector<std::string>& requestedUrls() const { return requested_; }
    std::size_t waitingCount() const { return waiting_.size(); }

private:
    static void finish(HttpRequest& request, const Reply& reply) {
        request.finish(reply.status, reply.networkError ? std::string() : reply.body, reply.networkError,
                       reply.errorText);
    }

    std::map<std::string, Reply> replies_;
    Reply defaultReply_{0, {}, true, "connection refused"};
    std::vector<std::pair<std::shared_ptr<HttpRequest>, Reply>> waiting_;
    std::vector<std::string> requested_;
    bool held_ = false;
};

}  // namespace shunter
