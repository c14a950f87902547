/*
 * Checks the test doubles other tests rely on: an HTTP client that can withhold its replies until
 * released, and an advertising service that answers a show at once or keeps the result back until
 * told.
 */
#include "platform/services/advertising_service.h"
#include "platform/services/scripted_http_client.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

TEST(ScriptedHttpClient, HeldRequestsWaitUntilReleased) {
    ScriptedHttpClient client;
    client.setReply("https://maker.example/iConnect.txt", {200, "SHUNTER1", false, {}});
    client.hold(true);
    auto marker = client.get("https://maker.example/iConnect.txt");
    // No reply is set for this address, so after the release it must finish as a network error
    // with an empty body, not borrow the marker's reply.
    auto other = client.get("https://maker.example/CrossPromo/CrossPromo.php?shortBundleID=x");
    EXPECT_FALSE(marker->done());
    EXPECT_EQ(client.waitingCount(), 2u);
    client.release();
    ASSERT_TRUE(marker->done());
    EXPECT_EQ(marker->body(), "SHUNTER1");
    ASSERT_TRUE(other->done());
    EXPECT_TRUE(other->networkError());
    EXPECT_TRUE(other->body().empty());
    EXPECT_EQ(client.requestedUrls().size(), 2u);
}

TEST(ScriptedAdvertising, AnswersEachShowOnceAtOnceOrWhenTold) {
    ScriptedAdvertising ads;
    std::vector<AdvertisingService::ShowResult> results;
    auto record = [&results](AdvertisingService::ShowResult r) { results.push_back(r); };
    ads.show("rewardedVideo", record);
    // From here on show() keeps its callback until answer(); the show above has already reported
    // Finished.
    ads.holdResults = true;
    ads.nextResult = AdvertisingService::ShowResult::Skipped;
    ads.show("rewardedVideo", record);
    EXPECT_TRUE(ads.showing());
    ads.answer();
    ads.answer();  // nothing is showing any more
    // Two shows, two results: the second answer() must not add a third.
    EXPECT_EQ(results, (std::vector<AdvertisingService::ShowResult>{AdvertisingService::ShowResult::Finished,
                                                                    AdvertisingService::ShowResult::Skipped}));
    NoAdvertising none;
    EXPECT_FALSE(none.isReady("rewardedVideo"));
    none.show("rewardedVideo", record);
    EXPECT_EQ(results.back(), AdvertisingService::ShowResult::Failed);
}

}  // namespace
}  // namespace shunter
