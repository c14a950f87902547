/*
 * Chooses the advertising, analytics and web client that the settings call for, and makes them
 * available through the World. The installer builds a GameServices for a world and registers it
 * there; the free functions at the end look it up again. The raw pointers are what the rest of the
 * class uses, and they point either at objects it owns or at ones lent by the caller. A world with
 * no GameServices still gets answers: a failed connectivity check and the build's own settings.
 */
#include "adverts/game_services.h"

#include "adverts/house_advertising.h"
#include "adverts/json_lines_analytics.h"
#include "adverts/planned_advertising.h"
#include "platform/engine/world.h"
#include "platform/services/debug_log.h"

namespace shunter {

namespace {

std::unique_ptr<AdvertisingService> makeAdverts(const ServiceSettings& settings, World& world) {
    switch (settings.adverts) {
        case AdvertsKind::House:
            return std::make_unique<HouseAdvertising>(world);
        case AdvertsKind::Planned:
            // A plan that does not parse becomes an empty plan rather than an error.
            return std::make_unique<PlannedAdvertising>(
                PlannedAdvertising::parsePlan(settings.advertsPlan).value_or(std::vector<PlannedAdvertising::Entry>{}));
        case AdvertsKind::None:
            break;
    }
    return std::make_unique<NoAdvertising>();
}

// Without a data folder there is nowhere to write, so a RecordingAnalytics is used. The clock
// lambda holds the world by reference, so it must not be called after the world is gone.
std::unique_ptr<AnalyticsService> makeAnalytics(World& world, const std::string& dataFolder, DebugLog* log) {
    if (dataFolder.empty()) return std::make_unique<RecordingAnalytics>();
    // Seconds on the game's clock: the events of one run in their order and spacing.
    return std::make_unique<JsonLinesAnalytics>(
        dataFolder + "/" + JsonLinesAnalytics::FileName, [&world] { return world.time(); }, log);
}

}  // namespace

GameServices::GameServices(const ServiceSettings& settings, World& world, const std::string& dataFolder, DebugLog* log,
                           const HttpClientFactory& makeClient)
    : settings_(settings),
      makeClient_(makeClient),
      ownedAdverts_(makeAdverts(settings, world)),
      ownedAnalytics_(makeAnalytics(world, dataFolder, log)) {
    // No server: no worker threads to start, ever.
    if (!settings_.serverAddress.empty() && makeClient) ownedClient_ = makeClient(ConnectivityCheck::clientOptions());
    // Stays null without a server or a factory; a connectivity check accepts that and reports not
    // connected.
    client_ = ownedClient_.get();
    adverts_ = ownedAdverts_.get();
    analytics_ = ownedAnalytics_.get();
}

GameServices::GameServices(const ServiceSettings& settings, HttpClient* connectivityClient, AdvertisingService* adverts,
                           AnalyticsService* analytics)
    : settings_(settings), client_(connectivityClient), adverts_(adverts), analytics_(analytics) {
    if (!adverts_) adverts_ = (ownedAdverts_ = std::make_unique<NoAdvertising>()).get();
    if (!analytics_) analytics_ = (ownedAnalytics_ = std::make_unique<RecordingAnalytics>()).get();
}

GameServices::~GameServices() = default;

void GameServices::provideTo(World& world) {
    world.provide<GameServices>(this);
    world.provide<AdvertisingService>(adverts_);
    world.provide<AnalyticsService>(analytics_);
}

// Each call makes a separate client owned by the caller; null means there is no server or no
// factory.
std::unique_ptr<HttpClient> GameServices::makeClient(HttpClientOptions options) const {
    if (settings_.serverAddress.empty() || !makeClient_) return nullptr;
    return makeClient_(options);
}

// The returned check borrows client_, so it must not outlive the client. It may already have its
// verdict.
ConnectivityCheck GameServices::startConnectivityCheck() const {
    ConnectivityCheck check(client_, settings_.serverAddress, settings_.connectionMarker);
    check.start();
    return check;
}

std::function<void(World&)> gameServicesInstaller(ServiceSettings settings, std::string dataFolder,
                                                  HttpClientFactory makeClient) {
    // std::function needs a copyable target, which a lambda holding a unique_ptr is not; the
    // shared_ptr gives all copies one common slot. Running the installer again builds the new
    // services first, then destroys the previous ones, so the earlier world must no longer use
    // them.
    auto held = std::make_shared<std::unique_ptr<GameServices>>();
    return [held, settings = std::move(settings), dataFolder = std::move(dataFolder),
            makeClient = std::move(makeClient)](World& world) {
        *held = std::make_unique<GameServices>(settings, world, dataFolder, world.service<DebugLog>(), makeClient);
        (*held)->provideTo(world);
    };
}

ConnectivityCheck startConnectivityCheck(const World& world) {
    if (const GameServices* services = world.service<GameServices>()) return services->startConnectivityCheck();
    ConnectivityCheck none;
    // Started so that it ends as not connected; left idle, it would never count as finished.
    none.start();
    return none;
}

std::string advertsGameId(const World& world) {
    // Settings installed in the world take precedence over those of the build.
    if (const GameServices* services = world.service<GameServices>()) return services->settings().advertsGameId;
    return buildServiceSettings().advertsGameId;
}

std::string gamePackageIdentifier(const World& world) {
    if (const GameServices* services = world.service<GameServices>()) return services->settings().packageId;
    return buildServiceSettings().packageId;
}

}  // namespace shunter
