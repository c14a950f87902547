/*
 * Checks package names and addresses by their text, and derives a language code from locale names.
 * The environment's locale values pass through systemLanguageFromLocale(), which hands each to
 * languageOfLocale() until one yields a code.
 */
#include "platform/services/phone_platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace shunter {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lowerScheme(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

const char* buildPackageIdentifier() { return SHUNTER_PACKAGE_ID; }

bool isPackageName(std::string_view text) {
    bool segmentStart = true;
    for (char c : text) {
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
        } else if (segmentStart) {
            if (!isAsciiLetter(c)) return false;
            segmentStart = false;
        } else if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    // Still at a segment start means the text was empty or ended in a dot. "a.b" passes, while
    // "a..b" already failed at its second dot.
    return !segmentStart;
}

bool isOpenableAddress(const std::string& url) {
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return false;
    const std::string scheme = lowerScheme(url);
    const std::string rest = url.substr(std::min(url.size(), scheme.size() + 1));
    if (scheme == "http" || scheme == "https") {
        // A web address needs a host after the two slashes.
        return rest.size() > 2 && rest.compare(0, 2, "//") == 0 && rest[2] != '/';
    }
    if (scheme == "market") return !rest.empty();
    return false;
}

std::string languageOfLocale(const std::string& locale) {
    std::size_t n = 0;
    while (n < locale.size() && isAsciiLetter(locale[n])) ++n;
    // The letters must number two or three and end at a separator or the end of the name: "pt_BR"
    // gives n = 2, while "C" gives 1 and is refused.
    if (n < 2 || n > 3) return {};
    if (n < locale.size() && locale[n] != '_' && locale[n] != '.' && locale[n] != '@' && locale[n] != '-') return {};
    std::string code = locale.substr(0, n);
    if (code == "C" || code == "POSIX") return {};
    for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string systemLanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        // A value that names no language does not end the search: "C", null and "ru_RU.UTF-8" give
        // "RU".
        std::string code = languageOfLocale(value);
        if (!code.empty()) return code;
    }
    return "EN";
}

std::string systemLanguageFromEnvironment() {
    return systemLanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace shunter
