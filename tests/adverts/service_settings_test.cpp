// The service settings: the build's values, config.json over them and the
// command line over both; anything refused keeps what was there, with a line
// in the log.
#include "adverts/service_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/debug_log.h"
#include "platform/services/phone_platform.h"
#include "support/temp_folder.h"

namespace shunter {

// Settings pass through layers, each able to replace what lies below: the build's values, then a
// JSON text or file, then command line options. The tests start from a fixed Base and compare the
// whole result, so a field changed by mistake shows up as well. The two layers treat refusals
// differently: the file drops only the refused field, while one bad option drops all of them. This
// printer and the equality below are in the shunter namespace itself, so that the test library
// finds them by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const ServiceSettings& s) {
    return out << "{" << s.serverAddress << ", " << s.connectionMarker << ", " << s.advertsGameId << ", "
               << int(s.adverts) << " " << s.advertsPlan << ", " << s.packageId << "}";
}

// Every comparison in these tests rests on this list of fields; a field missing here could change
// without any case failing.
bool operator==(const ServiceSettings& a, const ServiceSettings& b) {
    return a.serverAddress == b.serverAddress && a.connectionMarker == b.connectionMarker &&
           a.advertsGameId == b.advertsGameId && a.adverts == b.adverts && a.advertsPlan == b.advertsPlan &&
           a.packageId == b.packageId;
}

namespace {

// Its values differ from those the cases set, except where a case expects no change, so a kept
// value can be told from a replaced one.
const ServiceSettings Base{"https://built.example", "BuiltIn1", "built-id", AdvertsKind::House, "", "com.built.app"};

// Takes a plain function pointer, so only lambdas without captures fit. The change is made to a
// copy and Base stays as it is.
ServiceSettings with(void (*change)(ServiceSettings&)) {
    ServiceSettings s = Base;
    change(s);
    return s;
}

TEST(ServiceSettings, TheBuildsValuesAreUsable) {
    ServiceSettings built = buildServiceSettings();
    EXPECT_TRUE(isServerAddress(built.serverAddress)) << built;
    EXPECT_TRUE(isConnectionMarker(built.connectionMarker)) << built;
    EXPECT_FALSE(built.advertsGameId.empty());
    EXPECT_EQ(built.adverts, AdvertsKind::House);
    EXPECT_EQ(built.packageId, buildPackageIdentifier());
}

// `logLines` counts refusals, not fields: a text that cannot be read as an object costs one line,
// and two bad fields cost two.
struct ConfigCase {
    const char* what;
    std::string text;
    ServiceSettings expected;
    int logLines;
};

TEST(ServiceSettings, TheConfigurationFileIsLaidOverTheBuildsValues) {
    // A refused field does not stop the others: with a number for the server, "none" for the
    // adverts is still taken. An accepted address loses its trailing slash, and an empty one is
    // valid and means no server.
    const ConfigCase cases[] = {
        {"every field",
         R"({"serverAddress":"http://yard.example/","connectionMarker":"Yard2026",
                            "advertsGameId":"g-1","adverts":"none","packageId":"com.example.yard"})",
         {"http://yard.example", "Yard2026", "g-1", AdvertsKind::None, "", "com.example.yard"},
         0},
        {"a plan", R"({"adverts":"plan:skipped, finished"})", with([](ServiceSettings& s) {
             // The "plan:" prefix is cut off and the rest kept as written, with its space.
             s.adverts = AdvertsKind::Planned;
             s.advertsPlan = "skipped, finished";
         }),
         0},
        {"a plan with a word it does not know", R"({"adverts":"plan:finished,maybe"})", Base, 1},
        {"an empty object", "{}", Base, 0},
        {"unknown fields", R"({"colour":"blue","serverAddress":"https://other.example"})",
         with([](ServiceSettings& s) { s.serverAddress = "https://other.example"; }), 0},
        {"no server", R"({"serverAddress":""})", with([](ServiceSettings& s) { s.serverAddress.clear(); }), 0},
        {"not JSON", "{\"serverAddress\":", Base, 1},
        {"an empty file", "", Base, 1},
        {"an array", R"(["http://yard.example"])", Base, 1},
        {"a number for the server", R"({"serverAddress":42,"adverts":"none"})",
         with([](ServiceSettings& s) { s.adverts = AdvertsKind::None; }), 1},
        {"a file address", R"({"serverAddress":"file:///etc/passwd"})", Base, 1},
        {"an address with a query", R"({"serverAddress":"http://yard.example/?a=1"})", Base, 1},
        {"a short marker", R"({"connectionMarker":"Yard"})", Base, 1},
        {"a marker with a space", R"({"connectionMarker":"Yard Up!"})", Base, 1},
        {"a marker beyond ASCII", R"({"connectionMarker":"Yard\u00e9Up"})", Base, 1},
        {"an empty game id", R"({"advertsGameId":""})", Base, 1},
        {"an unknown kind of adverts", R"({"adverts":"video"})", Base, 1},
        {"a package id that is no package name", R"({"packageId":"x; rm -rf /"})", Base, 1},
        {"an empty package id", R"({"packageId":""})", Base, 1},
        {"two refusals", R"({"adverts":true,"connectionMarker":null})", Base, 2},
    };
    for (const ConfigCase& c : cases) {
        MemoryLog log;
        EXPECT_EQ(readServiceConfig(c.text, Base, &log), c.expected) << c.what;
        EXPECT_EQ(int(log.lines().size()), c.logLines) << c.what;
    }
}

TEST(ServiceSettings, TheFileIsReadFromTheDataFolder) {
    TempFolder folder;
    MemoryLog log;
    std::string path = folder.file(ServiceConfigFileName);
    // A missing file is normal and must not be logged.
    EXPECT_EQ(loadServiceConfig(path, Base, &log), Base);  // none yet: the first run
    EXPECT_TRUE(log.lines().empty());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next line reads it.
    std::ofstream(path) << R"({"adverts":"none"})";
    EXPECT_EQ(loadServiceConfig(path, Base, &log).adverts, AdvertsKind::None);
    // Opening the stream again replaces the old content with bytes that are not JSON. This gives
    // the single log line counted below.
    std::ofstream(path) << "\x89PNG\r\n\x1a\n";
    EXPECT_EQ(loadServiceConfig(path, Base, &log), Base);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(loadServiceConfig(folder.path(), Base, &log), Base);  // a folder where the file should be
}

// `rest` holds the arguments that are not service options, in their order, for whoever reads the
// command line next.
struct OptionsCase {
    std::vector<std::string> args;
    std::vector<std::string> rest;
    ServiceSettings expected;
    bool ok;
};

TEST(ServiceSettings, TheCommandLineHasTheLastWord) {
    // A repeated option takes its last value. An option at the end without its value is an error,
    // but the foreign arguments before it are still handed on in `rest`.
    const OptionsCase cases[] = {
        {{}, {}, Base, true},
        {{"--scene", "GamePlay", "--server", "http://127.0.0.1:8080/", "--dt", "0.02"},
         {"--scene", "GamePlay", "--dt", "0.02"},
         with([](ServiceSettings& s) { s.serverAddress = "http://127.0.0.1:8080"; }),
         true},
        {{"--server", ""}, {}, with([](ServiceSettings& s) { s.serverAddress.clear(); }), true},
        {{"--marker", "Marker42", "--adverts", "none", "--adverts-game-id", "x"},
         {},
         {"https://built.example", "Marker42", "x", AdvertsKind::None, "", "com.built.app"},
         true},
        {{"--adverts", "plan:unready,finished"},
         {},
         with([](ServiceSettings& s) {
             s.adverts = AdvertsKind::Planned;
             s.advertsPlan = "unready,finished";
         }),
         true},
        {{"--adverts", "house", "--adverts", "none"},
         {},
         with([](ServiceSettings& s) { s.adverts = AdvertsKind::None; }),
         true},
        // Refused values leave every setting as it was, the good ones too.
        {{"--adverts", "none", "--server", "gopher://yard.example"}, {}, Base, false},
        {{"--marker", "short"}, {}, Base, false},
        {{"--script", "-", "--marker"}, {"--script", "-"}, Base, false},
        {{"--adverts", "sometimes"}, {}, Base, false},
        {{"--package-id", "com.example.tiles"},
         {},
         with([](ServiceSettings& s) { s.packageId = "com.example.tiles"; }),
         true},
        {{"--package-id", "com.example.tiles/../x"}, {}, Base, false},
    };
    for (const OptionsCase& c : cases) {
        // takeServiceOptions() changes the settings in place, so each case starts from a fresh
        // copy. After an error this copy must still equal Base, even when an earlier option was
        // good.
        ServiceSettings s = Base;
        ServiceOptions o = takeServiceOptions(c.args, s);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(o.ok(), c.ok) << line << o.error;
        EXPECT_EQ(o.rest, c.rest) << line;
        EXPECT_EQ(s, c.expected) << line;
    }
}

}  // namespace
}  // namespace shunter
