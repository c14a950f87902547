/*
 * Feeds reply bodies to readCrossPromoReply and looks at both of its results, the error text it
 * returns and the record it fills. A good reply gives an empty error and a filled record. A
 * refused one gives a reason and leaves the record untouched, so a caller can keep using what it
 * had.
 */
#include "promo/cross_promo_class.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

TEST(CrossPromoClass, AGoodReplyIsReadByExactKey) {
    // The keys "screenOrientation" and "ScreenOrientation" carry different values, so a reader
    // that ignored case could end up with Portrait. The unknown key "more" holds an array, which
    // must not count as a wrong type.
    CrossPromoClass reply;
    EXPECT_EQ(readCrossPromoReply(R"({"appName":"Tiles","androidPackage":"com.example.tiles","appleID":"12",
        "adGifLink":"https://example.org/t.gif","screenOrientation":"Landscape","ScreenOrientation":"Portrait",
        "more":[1,2]})",
                                  reply),
              "");
    EXPECT_EQ(reply.appName, "Tiles");
    EXPECT_EQ(reply.androidPackage, "com.example.tiles");
    EXPECT_EQ(reply.appleID, "12");
    EXPECT_EQ(reply.adGifLink, "https://example.org/t.gif");
    EXPECT_EQ(reply.screenOrientation, "Landscape");
    EXPECT_EQ(reply.storeAddress(), "market://details?id=com.example.tiles");
}

TEST(CrossPromoClass, ARefusedReplyLeavesTheRecordAsItWas) {
    const std::string fine = R"("androidPackage":"com.example.tiles","adGifLink":"http://example.org/t.gif")";
    struct Case {
        std::string body;
        const char* saying;
    };
    // Bare key and value pairs inside brackets do not parse at all, while "[]" parses but is no
    // object, hence the two different reasons.
    const Case cases[] = {
        {"{" + fine + ",\"pad\":\"" + std::string(CrossPromoClass::MaxReplyBytes, 'x') + "\"}", "over 65536 bytes"},
        {"[" + fine + "]", "not JSON"},
        {"[]", "not a JSON object"},
        {"{" + fine + ",\"appName\":{\"en\":\"Tiles\"}}", "\"appName\" is not a string"},
        {"{" + fine + ",\"screenOrientation\":false}", "\"screenOrientation\" is not a string"},
        {R"({"androidPackage":"x; rm -rf /","adGifLink":"http://example.org/t.gif"})", "not a package name"},
        {R"({"adGifLink":"http://example.org/t.gif"})", "not a package name"},
        {R"x({"androidPackage":"com.example.tiles","adGifLink":"javascript:alert(1)"})x", "not an http or https"},
    };
    for (const Case& c : cases) {
        CrossPromoClass reply;
        reply.appName = "before";
        const std::string error = readCrossPromoReply(c.body, reply);
        EXPECT_NE(error.find(c.saying), std::string::npos) << error;
        EXPECT_EQ(reply.appName, "before");
        EXPECT_EQ(reply.storeAddress(), "");
    }
    // The wrapping adds 9 bytes to `fine` and the padding, so this body is one byte under the
    // limit and must pass.
    CrossPromoClass exact;
    EXPECT_EQ(readCrossPromoReply("{" + fine + ",\"p\":\"" +
                                      std::string(CrossPromoClass::MaxReplyBytes - fine.size() - 10, 'x') + "\"}",
                                  exact),
              "");
}

}  // namespace
}  // namespace shunter
