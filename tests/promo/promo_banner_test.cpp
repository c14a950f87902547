// The promotion banner in its scene against our promotion server on
// 127.0.0.1, through the game's real web client: what a player sees and what
// goes over the wire for good replies, bad ones and no replies at all.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "adverts/game_services.h"
#include "app/game/shunter_game.h"
#include "core/settings_store.h"
#include "platform/curl/curl_http_client.h"
#include "platform/engine/world.h"
#include "platform/gif/gif_maker.h"
#include "platform/gif/gif_player.h"
#include "platform/headless/runner.h"
#include "platform/headless/software_renderer.h"
#include "platform/host/host_services.h"
#include "platform/services/analytics_service.h"
#include "platform/services/debug_log.h"
#include "platform/services/phone_platform.h"
#include "platform/services/random_source.h"
#include "promo/promo_server.h"
#include "promo/tolvar_self_promote.h"
#include "scenes/demo/demo_scene.h"
#include "scenes/menu_scenes.h"
#include "scenes/promo_banner_scene.h"
#include "support/expect_near.h"

namespace shunter {
namespace {

using testing::PromoServer;
using State = TolvarSelfPromote::BannerState;

// PackageId goes into the request as the asking game, and PromotedPackage comes back in the reply
// and ends up in the store address. They differ, so a mix-up of the two would show.
constexpr const char* PackageId = "com.shunter.test";
constexpr const char* PromotedPackage = "com.example.tiles";

// Every wait is as short as the generator allows: the shakes come on time.
class ShortestWaits : public RandomSource {
public:
    uint32_t nextU32() override { return 0; }
};

// A log that one thread may write while the test reads it from another. lines() hands out a copy
// made under the lock, so a caller can walk the result while new lines arrive.
class ThreadSafeLog : public DebugLog {
public:
    void write(std::string_view line) override {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.emplace_back(line);
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    // Mutable so that the const lines() can take the lock.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// One painted world per window size, for every case; each case brings its
// own server and services and loads the banner's scene afresh.
const TextServices& fonts() {
    // Opened on the first call and shared by every world after that.
    static const TextServices text = openText("", std::cerr);
    return text;
}

// A world with the services that outlive a single case. The renderer stands before the world
// because the world is built with its address. The other services are handed over in the
// constructor body, when all members exist already.
struct BannerWorld {
    explicit BannerWorld(int width, int height) : renderer(width, height, fonts().rasterise) {
        if (fonts().measure) world.setTextMeasure(fonts().measure);
        world.provide<SettingsStore>(&store);
        world.provide<DebugLog>(&log);
        world.provide<PhonePlatform>(&phone);
        world.provide<RandomSource>(&random);
        shunterGame().install(world);
    }
    SoftwareRenderer renderer;
    MemorySettingsStore store;
    World world{&renderer, nullptr};
    ThreadSafeLog log;
    RecordingPhonePlatform phone{PackageId, "EN"};
    ShortestWaits random;
};

// Keeps one world per size for the whole run; the references stay good because the map owns the
// worlds by pointer and nothing is erased. The price is that a world's log and its list of opened
// addresses carry over from case to case, which is why start() notes how long both are.
BannerWorld& worldOfSize(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<BannerWorld>> worlds;
    auto& w = worlds[{width, height}];
    if (!w) w = std::make_unique<BannerWorld>(width, height);
    return *w;
}

// The usual path of a case: give the server its reply and GIF, start() the services and the scene,
// wait on the real clock for the network with until(), then move game time with seconds() and
// compare the scene, the dump, the log and the server's list of requests.
class Banner : public ::testing::Test {
protected:
    explicit Banner(int width = 1280, int height = 720) : game(worldOfSize(width, height)) {}

    ~Banner() override {
        // Out of the scene before the services go, as a player leaves it.
        leave();
    }

    // Builds fresh services for the given server and loads the scene. The services are provided
    // before the scene is loaded, so that the banner finds the new ones. A failed ASSERT in here
    // leaves only this function, not the test that called it.
    void start(const std::string& serverAddress, const std::string& scene = std::string(PromoBannerSceneName)) {
        ServiceSettings settings = buildServiceSettings();
        settings.serverAddress = serverAddress;
        settings.packageId = PackageId;
        services = std::make_unique<GameServices>(settings, game.world, "", &game.log, makeCurlHttpClient);
        services->provideTo(game.world);
        // Both marks are taken before the scene loads, so whatever the load itself logs or opens
        // already counts as new.
        logLines = game.log.lines().size();
        openedBefore = game.phone.openedAddresses().size();
        RunnerOptions options;
        options.width = game.renderer.pixelWidth();
        options.height = game.renderer.pixelHeight();
        if (const char* dir = std::getenv("SHUNTER_SHOTS")) options.shotsDir = dir;
        runner = std::make_unique<HeadlessRunner>(game.world, game.renderer, game.store, options, out, err);
        ASSERT_TRUE(runner->loadScene(scene));
        sceneStart = game.world.time();
    }
    // The GIF and the reply are in place before the scene starts, since the banner's request may
    // come as soon as it runs. The GIF's name has to match the one in the reply's address, as
    // replyFor() builds it, or the server answers 404.
    void startWith(const std::string& json, const std::string& gifName = {}, std::string gif = {},
                   const std::string& scene = std::string(PromoBannerSceneName)) {
        if (!gifName.empty()) server.addGif(gifName, std::move(gif));
        server.setReply({200, json});
        start(server.address(), scene);
    }
    std::string replyFor(const std::string& orientation, const std::string& gifName = "tiles.gif") const {
        return PromoServer::replyJson("Tiles", PromotedPackage, server.gifAddress(gifName), orientation);
    }
    // Loading the demo scene takes the banner down while its services and server are still there.
    // Resetting the runner makes a second call do nothing, so a test may leave by itself and the
    // destructor can still call this.
    void leave() {
        if (runner) runner->loadScene(std::string(DemoSceneName));
        runner.reset();
    }

    // Frames, on the real clock too, until the condition holds (a few seconds
    // at most: the server is on this machine).
    bool until(const std::function<bool()>& condition) {
        // The limit is in real time, because replies come from real sockets however fast the
        // frames run. The condition is tested before the first frame, so one that holds already
        // costs no frame, and the sleep gives the server and client time to work.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runner->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Moves game time, not real time, by whole frames: 2 seconds are about 120 of them. The small
    // slack stops rounding in the summed time from adding one frame more. A negative span runs
    // none.
    void seconds(double s) {
        const double end = game.world.time() + s;
        while (game.world.time() < end - 1e-6) runner->frame();
    }
    bool shown() {
        return until([this] { return banner() && banner()->state() == State::Shown; });
    }
    // The hidden state alone would not do, as a banner that asked nothing is hidden too. The log
    // line is what tells that a request was made and refused, so a silent failure runs into the
    // time limit and returns false.
    bool settledHidden() {
        return until([this] { return banner() && banner()->state() == State::Hidden && newLogLines().size() > 0; });
    }

    // Looked up anew on each call, because leaving the scene takes the object away. The tests rely
    // on getting null then.
    TolvarSelfPromote* banner() const {
        return game.world.component<TolvarSelfPromote>(game.world.find("TolvarSelfPromoteScreen"));
    }
    // Searches the full list of objects, which includes those switched off: the tests ask for the
    // button while it is inactive.
    GameObject& object(const char* name) const {
        for (ObjectHandle h : game.world.allObjects())
            if (game.world.get(h)->name == name) return *game.world.get(h);
        ADD_FAILURE() << "no " << name;
        static GameObject* none = nullptr;
        return *none;
    }
    GameObject& phone() const { return object("TolvarSelfPromotePhone"); }
    GameObject& screen() const { return object("TolvarSelfPromoteScreen"); }
    GameObject& button() const { return object(TolvarSelfPromote::AdButtonName); }
    GifPlayer* gif() const { return screen().getComponent<GifPlayer>(); }
    // Parses the whole dump afresh and returns a copy of one part. A dump held in a variable does
    // not follow later frames; after more frames, call this again.
    nlohmann::json promoDump() const { return nlohmann::json::parse(game.world.dumpJson())["promo"]; }
    // Skips what earlier cases wrote to the shared log: with 3 lines at the start and 4 now, only
    // the fourth is returned. The min keeps the range valid should the log be shorter than the
    // mark.
    std::vector<std::string> newLogLines() const {
        std::vector<std::string> all = game.log.lines();
        return {all.begin() + std::ptrdiff_t(std::min(logLines, all.size())), all.end()};
    }
    // If the world's analytics is not the recording kind the list is empty, and a test that
    // expects an event fails on the comparison.
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> names;
        if (auto* recorded = dynamic_cast<RecordingAnalytics*>(game.world.service<AnalyticsService>()))
            for (const auto& e : recorded->events()) names.push_back(e.name);
        return names;
    }
    // True only if the runner wants to go on and counts no failure, so a tap on a missing button
    // shows up as false.
    bool line(const std::string& text) {
        return runner->executeLine(text, 1) == HeadlessRunner::Outcome::Continue && runner->failures() == 0;
    }
    // The GIF's rectangle on the screen as the camera sees it.
    Vec2 gifSize() const { return gif() ? Vec2{gif()->bounds().size.x, gif()->bounds().size.y} : Vec2{}; }

    BannerWorld& game;
    // Members are destroyed in reverse order, so the server is still there when the services and
    // their web client go.
    PromoServer server;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<HeadlessRunner> runner;
    // The runner is given these streams. They are destroyed before it would be, but the
    // destructor's leave() has ended it by then.
    std::ostringstream out, err;
    std::size_t logLines = 0, openedBefore = 0;
    // Game time at which the scene was loaded, from which the pictures reckon the first shake.
    double sceneStart = 0;
};

// Taking Vec3 by value lets the tests write the expected vector as a plain list in braces.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) { testing::expectNear(a, b, tolerance); }

// The turn about z in -180..180.
float turnOf(const GameObject& o) {
    // A phone turned by -90 may read as 270, and one a hair below zero as 359.97. Folding these to
    // -90 and -0.03 lets EXPECT_NEAR compare them with the wanted turn.
    const float z = o.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

TEST_F(Banner, APortraitReplyPlaysTheGifUprightUnderTheButton) {
    startWith(replyFor("Portrait"), "tiles.gif", testing::promotedGameGif(60, 120, 6));
    // start() loads the scene but runs no frame, so this is the state before the first reply can
    // have been handled.
    EXPECT_EQ(phone().localScale().x, 0) << "hidden until the GIF is in";
    EXPECT_FALSE(button().activeSelf());
    ASSERT_TRUE(shown());
    // Exactly two requests in this order: the GIF's address is known only from the reply.
    const std::vector<std::string> targets = server.targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], std::string("/CrossPromo/CrossPromo.php?shortBundleID=") + PackageId);
    EXPECT_EQ(targets[1], "/gifs/tiles.gif");

    // Long enough for the appearing to come to rest, and short of the first shake, which would
    // spoil the checks of turn and position.
    seconds(1.5);
    const nlohmann::json dump = promoDump();
    EXPECT_EQ(dump["state"], "shown");
    EXPECT_EQ(dump["orientation"], "Portrait");
    EXPECT_EQ(dump["frames"], 6);
    EXPECT_EQ(dump["shakes"], 0);
    EXPECT_TRUE(button().activeSelf());
    // The phone shares the button's x and y, so what the player sees and what takes the tap lie
    // over each other. Its depth is 5 units beyond the camera's near plane.
    const Camera& camera = game.world.camera();
    expectNear(phone().position(),
               {button().position().x, button().position().y, camera.position.z + camera.nearClipPlane + 5});
    EXPECT_NEAR(turnOf(phone()), 0, 0.05f);
    expectNear(phone().localScale(), {0.8f, 0.8f, 0.8f});
    expectNear(screen().localScale(), {0.161f, 1, 0.3180891f});
    EXPECT_NEAR(Quat::angle(screen().localRotation(), Quat::euler(90, 0, 0)), 0, 0.01f);
    // The GIF is 60 by 120, a ratio of 2, so 1.5 leaves room for the screen's own shape and still
    // fails if the sides are swapped.
    EXPECT_GT(gifSize().y, gifSize().x * 1.5f) << "a tall picture on an upright phone";
    EXPECT_TRUE(gif()->playing());
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(Banner, ALandscapeReplyTurnsThePhoneAndWidensTheScreen) {
    startWith(replyFor("Landscape"), "tiles.gif", testing::promotedGameGif(120, 60, 4));
    ASSERT_TRUE(shown());
    seconds(1.5);
    EXPECT_EQ(promoDump()["orientation"], "Landscape");
    EXPECT_NEAR(turnOf(phone()), -90, 0.05f);
    expectNear(screen().localScale(), {0.3205926f, 1, 0.1689385f});
    expectNear(screen().localPosition(), {0, 0, 0.137f});
    EXPECT_NEAR(Quat::angle(screen().localRotation(), Quat::euler(0.082f, 90, 90)), 0, 0.01f);
    EXPECT_GT(gifSize().x, gifSize().y * 1.5f) << "a wide picture on a phone on its side";
    // The button's box turned with the phone: a tap near its end still counts.
    const Vec3 end = phone().position() + Vec3{1.3f, 0, 0};
    EXPECT_TRUE(line("tap-at " + std::to_string(end.x) + " " + std::to_string(end.y)));
    // The one event proves that the tap reached the button.
    EXPECT_EQ(analyticsEvents().size(), 1u);
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(Banner, AReplyWithoutAnOrientationKeepsTheScenesLayout) {
    startWith(replyFor(""), "tiles.gif", testing::promotedGameGif(60, 120, 3));
    // Read before any frame runs, so these are the scene's own values and not something the banner
    // has set.
    const Vec3 position = screen().localPosition(), scale = screen().localScale();
    const Quat rotation = screen().localRotation();
    ASSERT_TRUE(shown());
    seconds(1.5);
    EXPECT_EQ(promoDump()["orientation"], "");
    EXPECT_EQ(promoDump()["frames"], 3);
    expectNear(screen().localPosition(), position);
    expectNear(screen().localScale(), scale);
    EXPECT_NEAR(Quat::angle(screen().localRotation(), rotation), 0, 0.01f);
    EXPECT_NEAR(turnOf(phone()), 0, 0.05f);
}

// Whatever goes wrong, the banner stays hidden and the log says so once; no
// address is opened, and a reply that is refused fetches no GIF.
TEST_F(Banner, EveryFailureLeavesItHiddenWithOneLogLine) {
    // One failure each: what the server sends, a piece of the expected log line, and whether the
    // banner gets as far as asking for the GIF.
    struct Case {
        const char* name;
        int status;
        std::string body;  // "@" + orientation: a good reply naming the case's GIF
        std::string gif;   // the GIF "case.gif" serves; empty: none
        const char* saying;
        bool fetchesGif;
    };
    const std::string good = testing::promotedGameGif(20, 40, 2);
    // One byte over the limit by itself, so the body built around it is too large whatever else it
    // holds.
    const std::string huge(CrossPromoClass::MaxReplyBytes + 1, ' ');
    // Everything but the package is in order, so the package alone can be the reason for the
    // refusal.
    const auto hostile = [](const std::string& package) {
        return PromoServer::replyJson("Tiles", package, "http://127.0.0.1:9/x.gif", "Portrait");
    };
    // The cases follow the path of a reply: status, size, JSON, fields, and then the GIF. Half a
    // GIF still begins like one and is called broken, while a page is no GIF at all. Sizes sit
    // just past the limits, 1025 pixels against 1024 and 257 frames against 256. The last case
    // adds 2097152 zero bytes to a good GIF, so the total is over 2 MiB however small the GIF is.
    const Case cases[] = {
        {"a 404", 404, "{}", {}, "HTTP 404", false},
        {"a huge reply", 200, "{\"appName\":\"" + huge + "\"}", {}, "", false},
        {"not JSON", 200, "<html>maintenance</html>", {}, "not JSON", false},
        {"a JSON array", 200, "[\"Tiles\"]", {}, "not a JSON object", false},
        {"a number for a field", 200, R"({"appName":"Tiles","androidPackage":7})", {}, "is not a string", false},
        {"a shell command for a package", 200, hostile("x; rm -rf /"), {}, "is not a package name", false},
        {"a script for a package", 200, hostile("javascript:alert(1)"), {}, "is not a package name", false},
        {"an address for a package", 200, hostile("https://evil.example/app"), {}, "is not a package name", false},
        {"a file for the GIF",
         200,
         PromoServer::replyJson("Tiles", PromotedPackage, "file:///etc/passwd", "Portrait"),
         {},
         "is not an http or https address",
         false},
        {"a missing GIF", 200, "@Portrait", {}, "HTTP 404", true},
        {"a broken GIF", 200, "@Portrait", good.substr(0, good.size() / 2), "broken GIF", true},
        {"a page for a GIF", 200, "@Portrait", "<html>hello</html>", "not a GIF", true},
        {"a GIF too wide", 200, "@Landscape", testing::animatedTestGif(1025, 4, 1), "over 1024 pixels a side", true},
        {"a GIF of too many frames", 200, "@Portrait", testing::animatedTestGif(2, 2, 257), "over 256 frames", true},
        {"a GIF over 2 MiB", 200, "@Portrait", good + std::string(2u << 20, '\0'), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server of its own for each case, so the list of requests starts empty. The body can be
        // built only once the server exists, because the GIF's address contains the server's.
        PromoServer own;
        // "@Portrait" becomes a good reply with the orientation "Portrait"; any other body is sent
        // as it stands.
        const std::string body = c.body[0] == '@' ? PromoServer::replyJson("Tiles", PromotedPackage,
                                                                           own.gifAddress("case.gif"), c.body.substr(1))
                                                  : c.body;
        own.setReply({c.status, body});
        if (!c.gif.empty()) own.addGif("case.gif", c.gif);
        start(own.address());
        ASSERT_TRUE(settledHidden());
        // Two more seconds of game time, in which a retry or a repeated message would add a second
        // line and fail the count below.
        seconds(2);
        const std::vector<std::string> lines = newLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.saying), std::string::npos) << lines[0];
        EXPECT_EQ(promoDump()["state"], "hidden");
        EXPECT_EQ(phone().localScale().x, 0);
        EXPECT_FALSE(button().activeSelf());
        // Compared with the mark from start(), as the phone's list is shared with earlier cases.
        EXPECT_EQ(game.phone.openedAddresses().size(), openedBefore);
        // One request for the reply and one for the GIF. A missing GIF counts as two as well,
        // because the request was made even though the answer was 404.
        EXPECT_EQ(own.targets().size(), c.fetchesGif ? 2u : 1u);
        // Leaves while `own` is still running, as it goes at the end of this round.
        leave();
    }
}

TEST_F(Banner, ARefusedConnectionIsLoggedOnce) {
    start(testing::refusingAddress());
    ASSERT_TRUE(settledHidden());
    // Time for a second attempt to betray itself by another log line.
    seconds(1);
    EXPECT_EQ(newLogLines().size(), 1u);
    EXPECT_EQ(promoDump()["state"], "hidden");
}

TEST_F(Banner, WithoutAServerNothingIsAsked) {
    start("");
    seconds(2);
    EXPECT_EQ(promoDump()["state"], "hidden");
    EXPECT_EQ(banner()->requestUrl(), "");
    EXPECT_TRUE(server.targets().empty());
    EXPECT_TRUE(newLogLines().empty());
}

// A server that takes the request and never answers holds up nothing: the
// frames go on, and leaving the scene ends the request at once.
TEST_F(Banner, AServerThatNeverAnswersHoldsUpNoFrameAndIsLeftCleanly) {
    // The third field is `silent`: the server notes the request and sends nothing back.
    server.setReply({200, "", true});
    start(server.address());
    // Waiting until the server has the request makes sure that the frames below run while it is
    // pending.
    ASSERT_TRUE(until([this] { return server.targets().size() == 1; }));
    const auto before = std::chrono::steady_clock::now();
    const double time = game.world.time();
    // 120 frames must move game time by 2 seconds and take under 5 real ones. A frame that waited
    // for the reply would break the second limit.
    for (int i = 0; i < 120; ++i) runner->frame();
    EXPECT_NEAR(game.world.time() - time, 2, 0.01);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_EQ(promoDump()["state"], "waiting");
    // Giving up the request by leaving is no failure, so nothing may be logged.
    leave();
    EXPECT_EQ(banner(), nullptr);
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(Banner, LeavingDuringTheDecodingEndsIt) {
    // 1024 is the largest side that is accepted, and 12 such frames are over 12 million pixels.
    // The decoding should then last long enough for until(), which looks once per frame, to catch
    // it under way.
    startWith(replyFor("Portrait", "big.gif"), "big.gif", testing::animatedTestGif(1024, 1024, 12));
    ASSERT_TRUE(until([this] { return gif() && gif()->state() == GifPlayer::State::Decoding; }));
    leave();
    EXPECT_EQ(banner(), nullptr);
    EXPECT_TRUE(newLogLines().empty());
}

TEST_F(Banner, ATapReportsOnceHidesTheButtonAndOpensTheStorePage) {
    startWith(replyFor("Portrait"), "tiles.gif", testing::promotedGameGif(60, 120, 4));
    ASSERT_TRUE(shown());
    seconds(1);
    ASSERT_TRUE(line(std::string("tap ") + TolvarSelfPromote::AdButtonName));
    // The event's name ends in the appName of the reply, "Tiles".
    const std::vector<std::string> expectedEvents = {"AdClick_Android_Tiles"};
    const std::vector<std::string> expectedOpened = {std::string("market://details?id=") + PromotedPackage};
    EXPECT_EQ(analyticsEvents(), expectedEvents);
    nlohmann::json dump = promoDump();
    EXPECT_EQ(dump["state"], "clicked");
    EXPECT_EQ(dump["events"], nlohmann::json(expectedEvents));
    EXPECT_EQ(dump["opened"], nlohmann::json(expectedOpened));
    // Only the addresses opened since start(), since the phone remembers those of earlier cases.
    EXPECT_EQ(std::vector<std::string>(game.phone.openedAddresses().begin() + std::ptrdiff_t(openedBefore),
                                       game.phone.openedAddresses().end()),
              expectedOpened);
    // The button goes at once, while the phone is still shrinking, which is what keeps a quick
    // second tap from reporting again.
    EXPECT_FALSE(button().activeSelf());
    // A second tap finds no button; a click with the mouse neither.
    EXPECT_FALSE(line(std::string("tap ") + TolvarSelfPromote::AdButtonName));
    seconds(1);
    EXPECT_EQ(analyticsEvents(), expectedEvents);
    EXPECT_EQ(promoDump()["events"].size(), 1u);
    EXPECT_NEAR(phone().localScale().x, 0, 1e-3) << "gone with its disappearing";
}

TEST_F(Banner, TheMainMenuCarriesItAtTheRight) {
    startWith(replyFor("Landscape"), "tiles.gif", testing::promotedGameGif(120, 60, 4), MainMenuSceneName);
    ASSERT_TRUE(shown());
    seconds(1.5);
    // The phone must stay clear of the menu's buttons, or one tap could fall on both. The scene
    // name checked below shows that the tap did not also start something in the menu.
    EXPECT_GT(phone().position().x, 2.5f) << "clear of the Play button";
    ASSERT_TRUE(line(std::string("tap ") + TolvarSelfPromote::AdButtonName));
    EXPECT_EQ(promoDump()["events"], nlohmann::json({"AdClick_Android_Tiles"}));
    EXPECT_EQ(game.world.sceneName(), MainMenuSceneName) << "the menu's own buttons took nothing";
}

TEST_F(Banner, ShakesWaitFourSecondsAfterTheGifIsIn) {
    startWith(replyFor("Portrait"), "tiles.gif", testing::promotedGameGif(60, 120, 4));
    ASSERT_TRUE(shown());
    const double in = game.world.time();
    // Stops 0.05 s short of the four seconds, so that a frame's rounding cannot carry the loop
    // into the time when a shake is allowed.
    while (game.world.time() < in + 4 - 0.05) {
        runner->frame();
        ASSERT_EQ(banner()->shakes(), 0) << "at " << game.world.time() - in << " s";
        // In the first second the phone may swing by up to 40 degrees as it appears; after that it
        // has to hang still.
        ASSERT_NEAR(turnOf(phone()), 0, game.world.time() - in > 1 ? 0.05f : 40.f);
    }
    // With the shortest waits the routine asks at 4, 8 and 12 s of the scene. The GIF came in a
    // little after the start, so the first of these is less than four seconds after it and is
    // passed over. This check falls at about 8.15 s after the GIF, with one shake done, and the
    // next at about 12.15 s, with two.
    seconds(4.2);
    EXPECT_EQ(banner()->shakes(), 1) << "the shake routine asks every 4 s with these numbers";
    seconds(4);
    EXPECT_EQ(banner()->shakes(), 2);
    EXPECT_EQ(promoDump()["shakes"], 2);
}

// Pictures to look at: SHUNTER_SHOTS=DIR writes them.
class BannerShots : public Banner, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    BannerShots() : Banner(GetParam().first, GetParam().second) {}
};

TEST_P(BannerShots, PortraitLandscapeMidShakeAndAfterTheClick) {
    // The skip returns from the test here, so an ordinary run loads no scene and writes nothing.
    if (!std::getenv("SHUNTER_SHOTS")) GTEST_SKIP() << "set SHUNTER_SHOTS=DIR to write the pictures";
    const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    for (const char* orientation : {"Portrait", "Landscape"}) {
        PromoServer own;
        const bool portrait = std::string(orientation) == "Portrait";
        own.addGif("tiles.gif", portrait ? testing::promotedGameGif(80, 160, 6) : testing::promotedGameGif(160, 80, 6));
        own.setReply({200, PromoServer::replyJson("Tiles", PromotedPackage, own.gifAddress("tiles.gif"), orientation)});
        start(own.address(), MainMenuSceneName);
        ASSERT_TRUE(shown());
        seconds(1.5);
        EXPECT_EQ(promoDump()["frames"], 6);
        // Gives names such as promo_portrait_1280x720, so the two orientations and window sizes do
        // not overwrite each other.
        const std::string name = std::string("promo_") + (portrait ? "portrait" : "landscape") + "_" + size;
        EXPECT_TRUE(line("shot " + name + ".png"));
        if (portrait) {
            // The first shake comes 8 s after the scene starts with these
            // numbers; two frames into it the phone leans the most.
            seconds(sceneStart + 8 - game.world.time());
            while (banner()->shakes() == 0) runner->frame();
            // The loop ends on the frame that counts the shake; this one is the second.
            runner->frame();
            EXPECT_TRUE(line("shot " + name + "_shake.png"));
            ASSERT_TRUE(line(std::string("tap ") + TolvarSelfPromote::AdButtonName));
            // Short enough to catch the phone on its way out; the full second further down lets it
            // finish for the last picture.
            seconds(0.15);
            EXPECT_TRUE(line("shot " + name + "_clicked.png"));
            seconds(1);
            EXPECT_TRUE(line("shot " + name + "_gone.png"));
        }
        // The scene has to be gone before this round's server is.
        leave();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BannerShots, ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}),
                         [](const auto& info) {
                             // Names each case by its size, such as 1280x720, made of letters and
                             // digits only, as GoogleTest asks of such names.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace shunter
