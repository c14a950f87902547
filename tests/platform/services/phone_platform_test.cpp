/*
 * Checks the small decisions made around the phone or desktop system: which package names and
 * addresses are acceptable, which language the locale names, and where the player's data goes.
 * Most are plain functions whose inputs, environment values included, are passed as arguments, so
 * the tests use tables and never touch the real environment. The recording platform stands in for
 * a real one and shows that a refused address goes no further.
 */
#include "platform/services/phone_platform.h"
#include "platform/services/data_folder.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

// Shared by two tables; in the first, url holds a package name and openable tells whether it is
// valid.
struct AddressCase {
    const char* url;
    bool openable;
};

// Each segment has to start with a letter, so "com.9lives" and "com._x" fail while "a.b_c" passes.
// One segment is enough, but an empty one is not, whether at the start, middle or end. Only ASCII
// letters count, and a trailing newline spoils the name.
TEST(PhonePlatform, PackageNamesAreLettersDigitsAndUnderscoresInDottedSegments) {
    const AddressCase cases[] = {
        {"com.example.tiles", true},
        {"tiles", true},
        {"Com.Example_2.t9", true},
        {"a.b_c", true},
        {"", false},
        {".com.x", false},
        {"com.x.", false},
        {"com..x", false},
        {"com.9lives", false},
        {"com._x", false},
        {"x; rm -rf /", false},
        {"javascript:alert(1)", false},
        {"https://example.org/app", false},
        {"com.x&referrer=y", false},
        {"com.x\n", false},
        {"com.\xc3\xa9x", false},
        {"com-x.y", false},
    };
    for (const AddressCase& c : cases) EXPECT_EQ(isPackageName(c.url), c.openable) << c.url;
    // The build's own identifier must obey the same rule.
    EXPECT_TRUE(isPackageName(buildPackageIdentifier()));
}

// Schemes match in either case, and whatever is not on the short list is refused. Blanks and
// newlines are refused even in an address with a good scheme.
TEST(PhonePlatform, OnlyWebAndStoreAddressesAreOpened) {
    const AddressCase cases[] = {
        {"market://details?id=com.example.tiles", true},
        {"MARKET://details?id=x", true},
        {"https://example.org/app", true},
        {"http://example.org", true},
        {"market:", false},
        {"https://", false},
        {"https:///x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"market://details?id=a b", false},
        {"https://example.org/\n; rm -rf ~", false},
        {"market://details?id=x`reboot`", true},  // never reaches a shell, so harmless
        {"", false},
        {"details?id=x", false},
    };
    for (const AddressCase& c : cases) EXPECT_EQ(isOpenableAddress(c.url), c.openable) << c.url;

    EXPECT_NE(std::string(buildPackageIdentifier()), "");
    RecordingPhonePlatform phone(buildPackageIdentifier(), "RU");
    EXPECT_TRUE(phone.openAddress("market://details?id=com.example.tiles"));
    EXPECT_FALSE(phone.openAddress("file:///etc/passwd"));
    // The refused file address must leave no trace, so the list holds the first address alone.
    EXPECT_EQ(phone.openedAddresses(), std::vector<std::string>{"market://details?id=com.example.tiles"});
}

// The first three are the values of LC_ALL, LC_MESSAGES and LANG, in falling order of precedence;
// nullptr means the variable is not set.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
};

// The language is the part before the underscore, dot or at sign, in capitals: "pt_BR@euro" gives
// PT. An empty value is passed over like an unset one. Two and three letters are accepted, while
// "x", "english" and "r1" are not, and the answer then falls back to EN.
TEST(PhonePlatform, SystemLanguageComesFromTheLocale) {
    const LocaleCase cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "RU"},
        {nullptr, nullptr, "de", "DE"},
        {nullptr, nullptr, "pt_BR@euro", "PT"},
        {nullptr, nullptr, "it_IT.UTF-8", "IT"},
        {nullptr, nullptr, "fil_PH", "FIL"},
        {"fr_FR.UTF-8", "de_DE", "ru_RU", "FR"},
        {"", "es_ES.UTF-8", "ru_RU", "ES"},
        {"C", nullptr, "ru_RU.UTF-8", "RU"},  // C names no language, so the next one speaks
        {"POSIX", "C.UTF-8", nullptr, "EN"},
        {nullptr, nullptr, nullptr, "EN"},
        {nullptr, nullptr, "x", "EN"},
        {nullptr, nullptr, "english_US", "EN"},
        {nullptr, nullptr, "r1_RU", "EN"},
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(systemLanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
}

// The first argument wins only if it is an absolute path; an empty or relative one is ignored in
// favour of the home folder. With neither, the empty result tells the caller there is no folder.
TEST(DataFolder, FollowsTheXdgRules) {
    EXPECT_EQ(playerDataFolder("/data", "/home/p"), "/data/shunter");
    EXPECT_EQ(playerDataFolder(nullptr, "/home/p"), "/home/p/.local/share/shunter");
    EXPECT_EQ(playerDataFolder("", "/home/p"), "/home/p/.local/share/shunter");
    EXPECT_EQ(playerDataFolder("relative/dir", "/home/p"), "/home/p/.local/share/shunter");
    EXPECT_EQ(playerDataFolder(nullptr, nullptr), "");
}

}  // namespace
}  // namespace shunter
