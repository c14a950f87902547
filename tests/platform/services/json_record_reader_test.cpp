/*
 * Checks how string fields are copied from a JSON object into a plain record. One rule runs
 * through the tests: either the text is accepted and the matching fields are filled, or an error
 * text comes back and the record stays exactly as it was. To see that, records are given a marker
 * value before the call and compared after it. The lenient reading, reached through fill(), skips
 * values that are not strings, while the strict one refuses them.
 */
#include "platform/services/json_record_reader.h"

#include <gtest/gtest.h>

#include <random>

namespace shunter {
namespace {

struct PromoReply {
    std::string appName, androidPackage, appleID, adGifLink, screenOrientation;
};

// Binds each JSON key to a member of the record. An empty result means success; otherwise it holds
// the error.
std::string fill(const std::string& json, PromoReply& reply) {
    return fillStringFields(json, reply,
                            {{"appName", &PromoReply::appName},
                             {"androidPackage", &PromoReply::androidPackage},
                             {"appleID", &PromoReply::appleID},
                             {"adGifLink", &PromoReply::adGifLink},
                             {"screenOrientation", &PromoReply::screenOrientation}});
}

TEST(JsonRecordReader, FillsFieldsByExactNameAndLeavesTheRest) {
    PromoReply reply;
    reply.appleID = "kept";
    std::string error = fill(R"({"appName": "Tiles", "androidPackage": "com.x.tiles", "AdGifLink": "wrong case",
                                 "adGifLink": 5, "screenOrientation": "Portrait", "extra": {"a": 1}})",
                             reply);
    EXPECT_EQ(error, "");
    EXPECT_EQ(reply.appName, "Tiles");
    EXPECT_EQ(reply.androidPackage, "com.x.tiles");
    EXPECT_EQ(reply.appleID, "kept");        // missing key
    EXPECT_EQ(reply.adGifLink, "");          // a number is not a string; key case matters
    EXPECT_EQ(reply.screenOrientation, "Portrait");
}

// Only the fields asked for are judged: the number under "extra" passes in the last case, while
// null and a list under "appName" do not.
TEST(JsonRecordReader, AStrictReaderRefusesAFieldThatIsNoStringAndFillsNothing) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"appName": "Tiles", "adGifLink": 5})", "\"adGifLink\" is not a string"},
        {R"({"appName": null})", "\"appName\" is not a string"},
        {R"({"appName": ["Tiles"], "extra": 1})", "\"appName\" is not a string"},
        {R"({"appName": "Tiles", "extra": 1})", ""},
    };
    for (const auto& [text, error] : cases) {
        PromoReply reply;
        reply.appName = "untouched";
        std::vector<JsonStringField> fields = {{"appName", &reply.appName}, {"adGifLink", &reply.adGifLink}};
        EXPECT_EQ(fillStringFields(text, fields, JsonNonString::Refuse), error) << text;
        // In the first case "Tiles" is a good value that comes before the bad one, yet it must not
        // be written. The reader therefore has to check the whole set of fields before it fills
        // the first.
        EXPECT_EQ(reply.appName, error.empty() ? "Tiles" : "untouched") << text;
    }
}

TEST(JsonRecordReader, TextThatIsNotAnObjectIsAnErrorAndFillsNothing) {
    // Some of these are broken text, such as the trailing comma, and others are valid JSON of the
    // wrong kind, such as null or a list.
    for (const char* text : {"", "{", "[1,2]", "\"appName\"", "null", "{\"appName\": \"A\",}", "\xff\xfe"}) {
        PromoReply reply;
        reply.appName = "untouched";
        EXPECT_NE(fill(text, reply), "") << text;
        EXPECT_EQ(reply.appName, "untouched") << text;
    }
}

TEST(JsonRecordReader, DamagedRepliesNeverHalfFillTheRecord) {
    const std::string reply = R"({"appName":"Tiles","androidPackage":"com.x.tiles","appleID":"123",)"
                              R"("adGifLink":"https://example.org/a.gif","screenOrientation":"Landscape"})";
    // A fixed seed makes the same damage on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = reply;
        // Always below the size, so the overwrite stays in bounds and the cut removes at least the
        // closing brace; a cut at 0 leaves an empty text.
        const std::size_t at = random() % damaged.size();
        if (random() % 2) {
            damaged[at] = char(random() % 256);
        } else {
            damaged.resize(at);
        }
        PromoReply record;
        record.appName = "untouched";
        // An overwritten byte can leave valid JSON, for instance a changed letter inside a value,
        // so success is allowed and only failures are checked.
        if (!fill(damaged, record).empty()) {
            EXPECT_EQ(record.appName, "untouched") << damaged;
            EXPECT_EQ(record.adGifLink, "") << damaged;
        }
    }
}

}  // namespace
}  // namespace shunter
