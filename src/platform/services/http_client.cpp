/*
 * Records the outcome of a web request for the polling thread, and checks by text alone whether an
 * address may be fetched.
 */
#include "platform/services/http_client.h"

#include <algorithm>
#include <cctype>

namespace shunter {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    // Only the text is lowered, so the prefix must be given in lower case.
    for (; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

void HttpRequest::finish(long status, std::string body, bool networkError, std::string errorText) {
    status_ = status;
    body_ = std::move(body);
    networkError_ = networkError;
    httpError_ = !networkError && status >= 400;
    errorText_ = std::move(errorText);
    // A reason from the caller is kept; otherwise a status of 404 reads "HTTP 404".
    if (httpError_ && errorText_.empty()) errorText_ = "HTTP " + std::to_string(status);
    // Must stay last: the release store pairs with the acquire load in done(), which makes the
    // fields above visible to the reader.
    done_.store(true, std::memory_order_release);
}

bool isFetchableAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        if (!startsWithNoCase(url, scheme)) continue;
        const std::string rest = url.substr(std::char_traits<char>::length(scheme));
        if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;
        // No spaces or control characters: they never belong in an address.
        return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    }
    return false;
}

}  // namespace shunter
