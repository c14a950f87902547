/*
 * Checks which addresses SdlPhonePlatform passes to the system, and the package and language it
 * reports. The opener given to the constructor is a lambda, so nothing is really launched: in the
 * address test it records each address it receives and answers as the case says. The language
 * tests go through the process environment, which the last one sets for itself.
 */
#include "platform/sdl/sdl_phone_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace shunter {
namespace {

struct OpenCase {
    const char* url;
    bool systemTakesIt;
    bool handedOn;  // reaches the system's opener
    bool opened;
};

TEST(SdlPhonePlatform, HandsOnlyOpenableAddressesToTheSystem) {
    // The refused addresses have systemTakesIt true, so their false result can only come from the
    // platform's own check and not from the opener.
    const OpenCase cases[] = {
        {"market://details?id=com.example.tiles", true, true, true},
        {"https://example.org/app", true, true, true},
        {"https://example.org/app", false, true, false},  // no browser: not opened
        {"file:///etc/passwd", true, false, false},
        {"https://example.org/\n; rm -rf ~", true, false, false},
        {"", true, false, false},
    };
    for (const OpenCase& c : cases) {
        std::vector<std::string> handed;
        SdlPhonePlatform phone([&](const std::string& url) {
            handed.push_back(url);
            return c.systemTakesIt;
        });
        EXPECT_EQ(phone.openAddress(c.url), c.opened) << c.url;
        // Comparing the whole list also shows that the opener is called once at most and gets the
        // address unchanged.
        EXPECT_EQ(handed, c.handedOn ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
}

TEST(SdlPhonePlatform, ReportsTheBuildsPackageAndALanguageCode) {
    SdlPhonePlatform phone([](const std::string&) { return true; });
    EXPECT_EQ(phone.packageIdentifier(), buildPackageIdentifier());
    const std::string language = phone.systemLanguage();
    EXPECT_TRUE(language.size() == 2 || language.size() == 3) << language;
    for (char c : language) EXPECT_TRUE(c >= 'A' && c <= 'Z') << language;
}

// SDL reads the desktop's language list (LANG, then LANGUAGE's list); the
// first language it names wins.
TEST(SdlPhonePlatform, TakesTheFirstPreferredLanguage) {
    struct Case {
        const char* language;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {{"ru_RU:de", nullptr, "RU"}, {nullptr, "pt_BR.UTF-8", "PT"}, {nullptr, "C", "EN"}};
    for (const Case& c : cases) {
        // Both variables are set or cleared in every case, since a value left by the case before
        // or by the user's shell would otherwise decide the answer. In "ru_RU:de" the first entry
        // wins and loses its country, giving RU; the "C" locale names no language and gives EN.
        for (auto [name, value] : {std::pair{"LANGUAGE", c.language}, std::pair{"LANG", c.lang}}) {
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        }
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        EXPECT_EQ(SdlPhonePlatform([](const std::string&) { return true; }).systemLanguage(), c.expected)
            << c.expected;
    }
}

}  // namespace
}  // namespace shunter
