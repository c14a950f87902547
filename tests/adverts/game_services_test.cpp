// The services as the scenes reach them through the world: a connectivity
// check run from a routine across frames, the adverts and analytics the
// settings choose, and a world without services.
#include "adverts/game_services.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>

#include "adverts/house_advertising.h"
#include "adverts/planned_advertising.h"
#include "platform/engine/world.h"
#include "platform/services/scripted_http_client.h"
#include "support/temp_folder.h"

namespace shunter {
namespace {

using State = ConnectivityCheck::State;

// Filled by position, so the values must keep to the member order of ServiceSettings. Tests that
// need other values change a copy.
const ServiceSettings Settings{"https://yard.example", "YardIsUp", "yard-id", AdvertsKind::House, "", "com.shunter.test"};

// What a scene's controller does: a routine that starts the check, waits for
// it over later frames and keeps the answer.
class Checker : public Component {
public:
    // Empty until the routine has its answer, which keeps "not known yet" apart from a plain no.
    std::optional<bool> connection;
    int framesWaited = 0;
    void start() override { startRoutine(check()); }

private:
    Routine check() {
        // A local of the coroutine, so the check lives on in its frame between one co_await and
        // the next.
        ConnectivityCheck request = startConnectivityCheck(world());
        while (!request.finished()) {
            // Counted before the wait, so 0 means that the answer was there at the first look.
            ++framesWaited;
            co_await nextFrame();
        }
        connection = request.connected();
    }
};

struct Scene {
    World world{nullptr, nullptr};
    Checker* checker = nullptr;
    explicit Scene(GameServices* services) {
        // Provided before the scene is loaded, so that the checker finds the services when it
        // starts. A null pointer leaves the world without any.
        if (services) services->provideTo(world);
        world.registerScene(
            "Yard", [this](World& w) { checker = &w.get(w.createObject("GamePlay"))->addComponent<Checker>(); });
        world.loadScene("Yard");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.f / 60, {}, 640, 360);
    }
};

TEST(GameServices, ARoutineWaitsForTheCheckOverLaterFrames) {
    struct Case {
        const char* what;
        ScriptedHttpClient::Reply reply;
        bool connected;
    };
    const Case cases[] = {
        {"the marker", {200, "YardIsUp", false, {}}, true},
        {"another text", {200, "Welcome!", false, {}}, false},
        {"a 404", {404, "YardIsUp", false, {}}, false},
        {"no network", {0, {}, true, "could not connect"}, false},
    };
    for (const Case& c : cases) {
        ScriptedHttpClient client;
        client.setReply("https://yard.example/iConnect.txt", c.reply);
        // Holds the reply through the ten frames below; otherwise the routine could finish without
        // having waited.
        client.hold(true);
        GameServices services(Settings, &client, nullptr, nullptr);
        Scene scene(&services);
        scene.frames(10);
        ASSERT_NE(scene.checker, nullptr);
        // Tests whether there is an answer at all: a stored false would count as one and fail
        // here.
        EXPECT_FALSE(scene.checker->connection) << c.what;
        EXPECT_EQ(client.waitingCount(), 1u) << c.what;
        client.release();
        // One frame lets the routine resume and see the reply; the second leaves some room.
        scene.frames(2);
        EXPECT_EQ(scene.checker->connection, std::optional<bool>(c.connected)) << c.what;
        // Ten frames ran with the reply held. The bound of 8 leaves room for the frames in which
        // the component and its routine get going.
        EXPECT_GE(scene.checker->framesWaited, 8) << c.what;
    }
}

// The program chooses the web client (libcurl, the browser's fetch); the
// services ask its factory for one, with the check's limits, only when there
// is a server to ask.
TEST(GameServices, TheConnectivityClientComesFromTheProgramsFactory) {
    struct Case {
        const char* what;
        std::string server;
        bool factory;
        // How often the factory must have been called: without a server it is not asked, even
        // though there is one.
        int clientsMade;
        std::optional<bool> connection;
    };
    const Case cases[] = {
        {"a server and a factory", "https://yard.example", true, 1, true},
        {"no server", "", true, 0, false},
        {"no factory", "https://yard.example", false, 0, false},
    };
    for (const Case& c : cases) {
        ServiceSettings settings = Settings;
        settings.serverAddress = c.server;
        int made = 0;
        HttpClientOptions asked;
        // Captures the counters by reference, so they are declared before the services that may
        // call it.
        HttpClientFactory factory = [&](const HttpClientOptions& options) {
            ++made;
            asked = options;
            auto client = std::make_unique<ScriptedHttpClient>();
            client->setReply("https://yard.example/iConnect.txt", {200, "YardIsUp", false, {}});
            // The scripted client's pointer converts to the HttpClient pointer that the factory
            // type returns.
            return client;
        };
        World world(nullptr, nullptr);
        // The services are built on this world but provided to the Scene's own, where the checker
        // looks for them. An empty HttpClientFactory stands for a program that brings no web
        // client.
        GameServices services(settings, world, "", nullptr, c.factory ? factory : HttpClientFactory{});
        Scene scene(&services);
        scene.frames(3);
        EXPECT_EQ(made, c.clientsMade) << c.what;
        ASSERT_NE(scene.checker, nullptr);
        EXPECT_EQ(scene.checker->connection, c.connection) << c.what;
        // Without a call, asked still holds its default values and says nothing about the limits.
        if (made) {
            EXPECT_EQ(asked.timeoutMilliseconds, ConnectivityCheck::TimeoutMilliseconds) << c.what;
            EXPECT_EQ(asked.maxBodyBytes, ConnectivityCheck::MaxBodyBytes) << c.what;
        }
    }
}

TEST(GameServices, WithoutAServerOrServicesTheAnswerIsThereAtOnce) {
    ScriptedHttpClient client;
    ServiceSettings noServer = Settings;
    noServer.serverAddress.clear();
    GameServices services(noServer, &client, nullptr, nullptr);
    // The cast gives both entries one type; a bare nullptr beside a GameServices pointer would
    // leave the loop's list without a type to deduce.
    for (GameServices* s : {&services, static_cast<GameServices*>(nullptr)}) {
        Scene scene(s);
        scene.frames(3);
        ASSERT_NE(scene.checker, nullptr);
        // Compared with a filled optional: the routine must have ended with a no, and an empty one
        // would fail.
        EXPECT_EQ(scene.checker->connection, std::optional<bool>(false));
        EXPECT_EQ(scene.checker->framesWaited, 0);
    }
    // The services did have a client here, so it was the missing address that kept the request
    // back.
    EXPECT_TRUE(client.requestedUrls().empty());
}

TEST(GameServices, TheSettingsChooseTheAdvertsAndTheGameId) {
    World world(nullptr, nullptr);
    for (AdvertsKind kind : {AdvertsKind::House, AdvertsKind::None, AdvertsKind::Planned}) {
        ServiceSettings s = Settings;
        s.adverts = kind;
        // Set for all three kinds, so that a plan by itself is seen not to switch planned adverts
        // on.
        s.advertsPlan = "finished";
        s.serverAddress.clear();
        GameServices services(s, world, "", nullptr);
        services.provideTo(world);
        AdvertisingService& adverts = services.advertising();
        // Compares addresses: the world must hand out the very object the services own, not
        // another of the same kind.
        EXPECT_EQ(world.service<AdvertisingService>(), &adverts);
        // The cast gives null for any other class, so each line checks presence for one kind and
        // absence for the rest; for None both must be null.
        EXPECT_EQ(dynamic_cast<HouseAdvertising*>(&adverts) != nullptr, kind == AdvertsKind::House);
        EXPECT_EQ(dynamic_cast<PlannedAdvertising*>(&adverts) != nullptr, kind == AdvertsKind::Planned);
        EXPECT_EQ(advertsGameId(world), "yard-id");
        EXPECT_EQ(gamePackageIdentifier(world), "com.shunter.test");
    }
    World bare(nullptr, nullptr);
    // A world that was given no services falls back on the settings of the build.
    EXPECT_EQ(advertsGameId(bare), buildServiceSettings().advertsGameId);
    EXPECT_EQ(gamePackageIdentifier(bare), buildServiceSettings().packageId);
}

// Components get clients of their own for the configured server only: with
// no server, nothing that could start a worker is ever made.
TEST(GameServices, ClientsForComponentsComeOnlyWithAServer) {
    World world(nullptr, nullptr);
    std::vector<HttpClientOptions> made;
    // The return type is spelled out because the lambda would otherwise deduce a pointer to the
    // scripted client.
    HttpClientFactory factory = [&made](HttpClientOptions options) -> std::unique_ptr<HttpClient> {
        made.push_back(options);
        return std::make_unique<ScriptedHttpClient>();
    };
    GameServices served(Settings, world, "", nullptr, factory);
    made.clear();  // the connectivity check's own
    EXPECT_NE(served.makeClient({1000, 64}), nullptr);
    ASSERT_EQ(made.size(), 1u);
    // The caller's 64 bytes reach the factory, not the limits of the connectivity check.
    EXPECT_EQ(made[0].maxBodyBytes, 64u);
    ServiceSettings noServer = Settings;
    noServer.serverAddress.clear();
    GameServices unserved(noServer, world, "", nullptr, factory);
    EXPECT_EQ(unserved.makeClient({1000, 64}), nullptr);
    GameServices noFactory(Settings, world, "", nullptr);
    EXPECT_EQ(noFactory.makeClient({1000, 64}), nullptr);
    // Still the one client from the served case: the services without a server were given the same
    // factory and called it neither when built nor when asked.
    EXPECT_EQ(made.size(), 1u);
}

TEST(GameServices, TheInstallerProvidesServicesThatLiveWithIt) {
    ServiceSettings s = Settings;
    s.adverts = AdvertsKind::Planned;
    s.advertsPlan = "skipped";
    // The test holds no services of its own, so the installer has to keep them. It is declared
    // before the world and is therefore destroyed after it.
    std::function<void(World&)> install = gameServicesInstaller(s, "");
    World world(nullptr, nullptr);
    install(world);
    ASSERT_NE(world.service<GameServices>(), nullptr);
    EXPECT_EQ(world.service<GameServices>()->settings().advertsPlan, "skipped");
    // The plan says "skipped", yet the video counts as ready: an advert has to be shown before it
    // can be skipped.
    EXPECT_TRUE(world.service<AdvertisingService>()->isReady("rewardedVideo"));
    ASSERT_NE(world.service<AnalyticsService>(), nullptr);
}

TEST(GameServices, AnalyticsGoToTheDataFolderOnTheGamesClock) {
    TempFolder folder;
    World world(nullptr, nullptr);
    GameServices services(Settings, world, folder.path(), nullptr);
    services.provideTo(world);
    // Thirty frames of 0.1 s put the game's clock at 3.0 s, while hardly any real time passes; a
    // time taken from the wall clock would not match.
    for (int i = 0; i < 30; ++i) world.frame(0.1f, {}, 64, 64);
    world.service<AnalyticsService>()->customEvent("RestartedLevel", {{"LevelNo", 4}});
    // Read while the services are still alive, so the event has to be in the file once customEvent
    // returns, not only when they are destroyed.
    std::ifstream in(folder.file("analytics.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    nlohmann::json event = nlohmann::json::parse(line);
    EXPECT_EQ(event["name"], "RestartedLevel");
    // Not an exact comparison, because 0.1f has no exact binary value and thirty of them add up
    // with a small error.
    EXPECT_NEAR(event["time"].get<double>(), 3.0, 1e-3);
    EXPECT_EQ(event["parameters"]["LevelNo"], 4);
}

}  // namespace
}  // namespace shunter
