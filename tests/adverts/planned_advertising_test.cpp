// Planned adverts: each entry answers one request, in order.
#include "adverts/planned_advertising.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shunter {
namespace {

using Entry = PlannedAdvertising::Entry;
using Result = AdvertisingService::ShowResult;

// Plans are parsed from text and then played through isReady() and show(), the two calls a caller
// makes. An unready entry is used up by the question itself, while the others stay until show()
// reports them. Once the plan is empty, nothing is ready.
TEST(PlannedAdvertising, ReadsItsPlan) {
    struct Case {
        const char* text;
        std::optional<std::vector<Entry>> plan;
    };
    const Case cases[] = {
        {"finished,skipped,failed,unready",
         std::vector<Entry>{Entry::Finished, Entry::Skipped, Entry::Failed, Entry::Unready}},
        {" unready , finished ", std::vector<Entry>{Entry::Unready, Entry::Finished}},
        {"", std::vector<Entry>{}},
        {"finished,", std::nullopt},
        {",finished", std::nullopt},
        {"Finished", std::nullopt},
        {"finished;skipped", std::nullopt},
    };
    // An empty text is a valid plan without entries, while an empty word, wrong case or another
    // separator refuses the whole text with nullopt.
    for (const Case& c : cases) EXPECT_EQ(PlannedAdvertising::parsePlan(c.text), c.plan) << c.text;
}

// One request as the play scene makes it: ask, and show when ready.
struct Request {
    bool ready;
    std::vector<Result> results;
};

// The callback writes to the local `r`, so it has to be called before show() returns.
Request request(PlannedAdvertising& adverts) {
    Request r{adverts.isReady("rewardedVideo"), {}};
    if (r.ready) adverts.show("rewardedVideo", [&r](Result result) { r.results.push_back(result); });
    return r;
}

TEST(PlannedAdvertising, EachEntryAnswersOneRequest) {
    PlannedAdvertising adverts(*PlannedAdvertising::parsePlan("unready,skipped,unready,unready,finished,failed"));
    // Six entries meet eight requests: the last two find the plan used up and are not ready.
    const std::vector<std::pair<bool, std::vector<Result>>> expected = {
        {false, {}},
        {true, {Result::Skipped}},
        {false, {}},
        {false, {}},
        {true, {Result::Finished}},
        {true, {Result::Failed}},
        {false, {}},
        {false, {}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Request r = request(adverts);
        EXPECT_EQ(r.ready, expected[i].first) << i;
        EXPECT_EQ(r.results, expected[i].second) << i;
    }
}

TEST(PlannedAdvertising, AskingAgainBeforeShowingKeepsTheView) {
    PlannedAdvertising adverts({Entry::Finished});
    EXPECT_TRUE(adverts.isReady("rewardedVideo"));
    EXPECT_TRUE(adverts.isReady("rewardedVideo"));
    EXPECT_EQ(request(adverts).results, std::vector<Result>{Result::Finished});
}

TEST(PlannedAdvertising, AShowWithNoVideoReadyFailsAndUsesNothing) {
    // show() is called without asking first. The unready entry at the front makes it fail, and
    // both entries remain.
    PlannedAdvertising adverts({Entry::Unready, Entry::Finished});
    std::vector<Result> results;
    adverts.show("rewardedVideo", [&](Result r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<Result>{Result::Failed});
    EXPECT_EQ(adverts.entriesLeft(), 2u);
}

}  // namespace
}  // namespace shunter
