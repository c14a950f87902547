// The play scene's rewarded video and connectivity check through the world's
// online services: a real server on 127.0.0.1, canned replies, scripted and
// house adverts, and the analytics the scene must leave silent.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "adverts/game_services.h"
#include "adverts/house_advertising.h"
#include "adverts/yard_server.h"
#include "platform/services/advertising_service.h"
#include "platform/services/analytics_service.h"
#include "platform/curl/curl_http_client.h"
#include "platform/services/scripted_http_client.h"
#include "play_test_support.h"

namespace shunter::testing {
namespace {

using namespace std::chrono_literals;
using R = AdvertisingService::ShowResult;

constexpr const char* Marker = "YardIsUp";
constexpr const char* GameId = "yard-test-id";
constexpr const char* MarkerUrl = "http://yard.example/iConnect.txt";

ServiceSettings settingsFor(std::string server) {
    ServiceSettings s = buildServiceSettings();
    s.serverAddress = std::move(server);
    s.connectionMarker = Marker;
    s.advertsGameId = GameId;
    return s;
}

// Hands the world its services and plays the scene again from its start, as
// a world whose installer made them would.
void restartSceneWith(PlayFixture& f, GameServices& services) {
    services.provideTo(f.world);
    f.world.loadScene("GamePlay");
    f.frames(4);
    f.waitForCheck();
}

bool logHas(const PlayFixture& f, const std::string& start) {
    for (const std::string& line : f.log.lines())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// Frames, a few milliseconds apart, until `done` or far beyond any time-out.
void framesUntil(PlayFixture& f, const std::function<bool()>& done) {
    for (int i = 0; i < 1500 && !done(); ++i) {
        f.frames(1);
        std::this_thread::sleep_for(4ms);
    }
}

// A world-1 level whose maker's server answers the marker, with scripted
// adverts that have no video ready until a test says so.
struct ConnectedYard {
    explicit ConnectedYard(const std::vector<std::pair<std::string, int>>& ints = {{"world", 1}, {"selectedLevel1", 6}},
                           AnalyticsService* analytics = nullptr)
        : services(settingsFor("http://yard.example"), &client, &adverts, analytics), f(ints) {
        client.setReply(MarkerUrl, {200, Marker, false, {}});
        adverts.ready = false;
    }
    ScriptedHttpClient client;
    ScriptedAdvertising adverts;
    GameServices services;
    PlayFixture f;
};

struct ServerCase {
    const char* what;
    std::string rawReply;  // empty: nothing listens on the port
    bool answers;
    bool connected;
};

TEST(GamePlayAdvertsTest, TheCheckAsksTheMakersServerAndJudgesItsReply) {
    const ServerCase cases[] = {
        {"the marker", YardServer::reply(200, Marker), true, true},
        {"another text", YardServer::reply(200, "YardIsOff"), true, false},
        {"a 404", YardServer::reply(404, Marker), true, false},
        {"an empty body", YardServer::reply(200, ""), true, false},
        {"a server that never answers", YardServer::reply(200, Marker), false, false},
        {"a refused connection", "", true, false},
    };
    for (const ServerCase& c : cases) {
        std::unique_ptr<YardServer> server;
        if (!c.rawReply.empty()) server = std::make_unique<YardServer>(c.rawReply, c.answers);
        HttpClientOptions options = ConnectivityCheck::clientOptions();
        options.timeoutMilliseconds = 600;  // the silent server is given up soon
        CurlHttpClient client(options);
        ScriptedAdvertising adverts;
        GameServices services(settingsFor(server ? server->address() : refusingAddress()), &client, &adverts,
                              nullptr);
        PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
        services.provideTo(f.world);
        // The opposite of the verdict, so that the verdict shows it has come.
        f.play()->iConnection = !c.connected;
        f.play()->checkInternetConnection();
        framesUntil(f, [&] { return f.play()->iConnection == c.connected; });
        EXPECT_EQ(f.play()->iConnection, c.connected) << c.what;
        if (server) { EXPECT_EQ(server->requestsRead(), 1) << c.what; }
        EXPECT_EQ(logHas(f, "Not connected"), !c.connected) << c.what;
        EXPECT_EQ(adverts.initialisedWith(), std::vector<std::string>{GameId}) << c.what << ": whatever the verdict";
    }
}

TEST(GamePlayAdvertsTest, FramesGoOnWhileTheServerHoldsItsReply) {
    YardServer server(YardServer::reply(200, Marker));
    server.shutGate();
    HttpClientOptions patient = ConnectivityCheck::clientOptions();
    patient.timeoutMilliseconds = 20000;
    CurlHttpClient client(patient);
    GameServices services(settingsFor(server.address()), &client, nullptr, nullptr);
    PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
    services.provideTo(f.world);
    f.play()->checkInternetConnection();
    framesUntil(f, [&] { return server.requestsRead() == 1; });
    ASSERT_EQ(server.requestsRead(), 1);
    // The gate opens only after these frames have come back: a frame that
    // waited for the reply would wait for the time-out and find no connection.
    f.frames(30);
    EXPECT_FALSE(f.play()->iConnection);
    ASSERT_FALSE(f.dump()["paused"]);
    server.openGate();
    framesUntil(f, [&] { return f.play()->iConnection; });
    EXPECT_TRUE(f.play()->iConnection);
}

TEST(GamePlayAdvertsTest, WithNoServerTheCheckFindsNoConnectionAtOnceWithoutARequest) {
    struct Case {
        const char* what;
        bool services;
    };
    for (const Case& c : {Case{"no services in the world", false}, Case{"services without a server", true}}) {
        ScriptedHttpClient client;
        client.setDefaultReply({200, Marker, false, {}});
        ScriptedAdvertising adverts;
        GameServices services(settingsFor(""), &client, &adverts, nullptr);
        PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
        if (c.services) services.provideTo(f.world);
        f.play()->iConnection = true;
        f.play()->checkInternetConnection();
        EXPECT_FALSE(f.play()->iConnection) << c.what;
        EXPECT_TRUE(client.requestedUrls().empty()) << c.what;
        EXPECT_FALSE(logHas(f, "Not connected")) << c.what << ": nothing to say without a server";
        if (c.services) { EXPECT_EQ(adverts.initialisedWith(), std::vector<std::string>{GameId}) << c.what; }
    }
}

TEST(GamePlayAdvertsTest, TheCheckRunsAtEachMomentThatAsksForIt) {
    ConnectedYard yard;
    auto& [client, adverts, services, f] = yard;
    struct Step {
        const char* what;
        std::function<void()> act;
        size_t requests;  // asked by this step
    };
    const std::vector<Step> steps = {
        {"the scene's start: enabling, starting, the first attempt's restart",
         [&] { restartSceneWith(f, services); }, 3},
        {"a restart", [&] { f.tap("RestartButton"); f.tap("RestartConfirm"); f.waitForCheck(); }, 1},
        {"the next level, whose attempt begins with a restart",
         [&] { f.play()->stopCondition = true; f.play()->proceed_to_NextLevel(); f.waitForCheck(); }, 1},
        {"the controller enabled again", [&] { f.play()->setEnabled(false); f.play()->setEnabled(true); }, 1},
        {"a video asked for with none ready", [&] { f.tap("MenuMenuButton"); f.tap("WatchVideo"); }, 1},
        {"the dialog closed", [&] { f.tap("WatchFullVideoOK"); }, 0},
        {"a video asked for while one is ready",
         [&] { adverts.ready = true; f.tap("MenuMenuButton"); f.tap("WatchVideo"); }, 0},
    };
    size_t before = 0;
    for (const Step& step : steps) {
        step.act();
        f.frames(2);
        EXPECT_EQ(client.requestedUrls().size() - before, step.requests) << step.what;
        before = client.requestedUrls().size();
    }
    for (const std::string& url : client.requestedUrls()) EXPECT_EQ(url, MarkerUrl);
    EXPECT_TRUE(f.play()->iConnection);
}

TEST(GamePlayAdvertsTest, ConnectedWithoutAVideoTheServiceIsAskedAgainAndTheVideoUnavailableDialogShows) {
    ConnectedYard yard;
    auto& [client, adverts, services, f] = yard;
    restartSceneWith(f, services);
    ASSERT_TRUE(f.play()->iConnection);
    f.tap("MenuMenuButton");
    // The check the button starts stays unanswered: only the button's own
    // initialisation is counted.
    client.hold(true);
    size_t initialised = adverts.initialisedWith().size();
    f.tap("WatchVideo");
    EXPECT_EQ(f.dialogs(), std::vector<std::string>{"VideoUnavailablePrefab"});
    EXPECT_EQ(adverts.initialisedWith().size(), initialised + 1);
    EXPECT_EQ(adverts.initialisedWith().back(), GameId);
    EXPECT_EQ(client.waitingCount(), 1u);
    EXPECT_TRUE(f.dump()["paused"]);
    f.tap("WatchFullVideoOK");
    EXPECT_TRUE(f.dialogs().empty());
    EXPECT_FALSE(f.dump()["paused"]);
    EXPECT_EQ(f.store.getInt("bani", 5), 5) << "nothing paid";
    client.release();
    f.frames(2);
    EXPECT_TRUE(f.play()->iConnection);
}

TEST(GamePlayAdvertsTest, AViewThatEndsFramesLaterPaysOnlyWhileTheSceneIsThere) {
    struct Case {
        const char* what;
        bool leaveFirst;
        int coins;
    };
    for (const Case& c : {Case{"the scene still up", false, 10}, Case{"the scene left during the view", true, 5}}) {
        ScriptedAdvertising adverts;
        adverts.holdResults = true;
        GameServices services(settingsFor(""), nullptr, &adverts, nullptr);
        PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
        services.provideTo(f.world);
        f.tap("MenuMenuButton");
        f.tap("WatchVideo");
        ASSERT_TRUE(adverts.showing()) << c.what;
        f.frames(10);
        EXPECT_TRUE(f.dump()["paused"]) << c.what << ": the game waits for the view";
        if (c.leaveFirst) {
            f.world.loadScene("LevelSelect");
            f.frames(3);
            ASSERT_EQ(f.world.sceneName(), "LevelSelect") << c.what;
        }
        adverts.answer();
        f.frames(2);
        EXPECT_EQ(f.store.getInt("bani", 5), c.coins) << c.what;
        if (!c.leaveFirst) { EXPECT_FALSE(f.dump()["paused"]) << c.what; }
    }
}

// The Back key behind a video once unpaused the game, and a timed level lost
// the seconds of the view. Now it does nothing until the advert has answered.
// A level played again from its start with a video ready whose result waits
// for the test: the house advert's, or a scripted one.
struct YardWithAVideoReady {
    YardWithAVideoReady(bool house, const std::vector<std::pair<std::string, int>>& ints)
        : yard(ints), houseSettings(houseAdvertSettings()), houseServices(houseSettings, yard.f.world, "", &yard.f.log) {
        yard.adverts.ready = true;
        yard.adverts.holdResults = true;
        restartSceneWith(yard.f, house ? houseServices : yard.services);
    }
    static ServiceSettings houseAdvertSettings() {
        ServiceSettings settings = settingsFor("");
        settings.adverts = AdvertsKind::House;
        return settings;
    }
    ConnectedYard yard;
    ServiceSettings houseSettings;
    GameServices houseServices;
};

// Lets the video shown end as watched whole (the house clip runs out, the
// scripted one answers), then the game resumes and the level's clock runs
// down from where the video held it.
void watchTheVideoToItsEndAndSeeTheClockRunOn(PlayFixture& f, ScriptedAdvertising& adverts, bool house, int held,
                                              const char* what) {
    if (house)
        f.seconds(HouseAdvertising::ClipSeconds);
    else
        adverts.answer();
    f.frames(2);
    EXPECT_FALSE(f.dump()["advertShowing"]) << what;
    EXPECT_FALSE(f.dump()["paused"]) << what << ": a whole view resumes the game";
    f.seconds(3);
    EXPECT_LT(f.dump()["timer"], held) << what << ": and its clock";
}

TEST(GamePlayAdvertsTest, BackDuringAVideoKeepsTheGamePausedAndTheClockHeld) {
    for (bool house : {false, true}) {
        const char* what = house ? "the house advert" : "a scripted advert";
        YardWithAVideoReady ready(house, {{"world", 1}, {"selectedLevel1", 5}});
        auto& [client, adverts, services, f] = ready.yard;
        ASSERT_TRUE(f.play()->HaveTimer) << what;
        f.tap("MenuMenuButton");
        f.tap("WatchVideo");
        ASSERT_TRUE(f.dump()["advertShowing"]) << what;
        const int held = f.dump()["timer"];
        for (int i = 0; i < 3; ++i) {
            f.pressBack();
            f.seconds(1);
            EXPECT_TRUE(f.dump()["paused"]) << what;
            EXPECT_EQ(f.dump()["timer"], held) << what;
        }
        watchTheVideoToItsEndAndSeeTheClockRunOn(f, adverts, house, held, what);
    }
}

TEST(GamePlayAdvertsTest, ThePeriodicVideoAtTheFirstStartHoldsTheLevelsClock) {
    // The scene's first level sets its clock up only after the periodic video
    // has started; that must not start the clock behind the video.
    for (bool house : {false, true}) {
        const char* what = house ? "the house advert" : "a scripted advert";
        YardWithAVideoReady ready(house, {{"world", 1}, {"selectedLevel1", 5}, {"ADCounter", 4}});
        auto& [client, adverts, services, f] = ready.yard;
        f.seconds(0.5);
        ASSERT_TRUE(f.play()->HaveTimer) << what;
        ASSERT_TRUE(f.dump()["advertShowing"]) << what << ": the fifth start shows the periodic video";
        EXPECT_TRUE(f.dump()["paused"]) << what;
        const int held = f.dump()["timer"];
        f.seconds(2);
        EXPECT_EQ(f.dump()["timer"], held) << what;
        watchTheVideoToItsEndAndSeeTheClockRunOn(f, adverts, house, held, what);
    }
}

TEST(GamePlayAdvertsTest, TheHouseAdvertPaysWhenWatchedAndAsksForAWholeViewWhenClosed) {
    struct Case {
        const char* what;
        float closeAfter;  // seconds; 0: watched to the end
        int coins;
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        {"watched to the end", 0, 10, {}},
        {"closed halfway", 3, 5, {"WatchFullVideoPrefab"}},
    };
    for (const Case& c : cases) {
        PlayFixture f({{"world", 1}, {"selectedLevel1", 6}});
        ServiceSettings settings = settingsFor("");
        settings.adverts = AdvertsKind::House;
        GameServices services(settings, f.world, "", &f.log);
        restartSceneWith(f, services);
        f.tap("MenuMenuButton");
        f.tap("WatchVideo");
        ASSERT_FALSE(f.world.find(HouseAdvertising::ClipName).isNone()) << c.what;
        if (c.closeAfter > 0) {
            f.seconds(c.closeAfter);
            f.tap(HouseAdvertising::CloseButtonName);
        } else {
            f.seconds(HouseAdvertising::ClipSeconds + 0.5f);
        }
        f.frames(2);
        EXPECT_TRUE(f.world.find(HouseAdvertising::ClipName).isNone()) << c.what;
        EXPECT_EQ(f.store.getInt("bani", 5), c.coins) << c.what;
        EXPECT_EQ(f.dialogs(), c.dialogs) << c.what;
        EXPECT_EQ(f.dump()["paused"], !c.dialogs.empty()) << c.what;
    }
}

TEST(GamePlayAdvertsTest, ThePlaySceneSendsNoAnalytics) {
    RecordingAnalytics analytics;
    ConnectedYard yard({{"world", 1}, {"selectedLevel1", 6}, {"ADCounter", 4}}, &analytics);
    auto& [client, adverts, services, f] = yard;
    adverts.ready = true;  // the periodic advert at the start has a video
    restartSceneWith(f, services);
    for (R result : {R::Finished, R::Skipped, R::Failed}) {
        adverts.ready = true;
        adverts.nextResult = result;
        f.tap("MenuMenuButton");
        f.tap("WatchVideo");
        if (!f.dialogs().empty()) f.tap("WatchFullVideoOK");
    }
    adverts.ready = false;
    for (bool connected : {true, false}) {
        f.play()->iConnection = connected;
        f.tap("MenuMenuButton");
        f.tap("WatchVideo");
        f.tap("WatchFullVideoOK");
    }
    f.play()->stopCondition = true;
    f.play()->proceed_to_NextLevel();
    f.waitForCheck();
    ASSERT_GE(adverts.shownPlacements().size(), 3u);
    EXPECT_TRUE(analytics.events().empty()) << analytics.events().front().name;
}

}  // namespace
}  // namespace shunter::testing
