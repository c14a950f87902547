// The online services of one run, put together from the service settings and
// handed to the world, where the play and editor scenes find them:
//
//   game.install = [install = gameServicesInstaller(settings, dataFolder)](World& world) {
//       install(world);              // GameServices, AdvertisingService, AnalyticsService
//       ...
//   };
//   ...in a component:
//   ConnectivityCheck check = startConnectivityCheck(world());
//   world().service<AdvertisingService>()->initialize(advertsGameId(world()));
//
// What it makes: connectivity checks on a web client of their own (a short
// time-out, a small body cap); the house adverts, planned ones or none; and
// analytics that append to "analytics.jsonl" in the data folder (kept in
// memory when there is no folder). Tests hand in parts of their own instead.
// Main thread. The services must live as long as the world uses them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adverts/connectivity_check.h"
#include "adverts/service_settings.h"
#include "platform/services/advertising_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/http_client.h"

namespace shunter {

class DebugLog;
class World;

class GameServices {
public:
    // The parts of a real run. An empty data folder keeps analytics in memory;
    // connectivity checks use a client of makeClient's (none: no connection).
    GameServices(const ServiceSettings& settings, World& world, const std::string& dataFolder, DebugLog* log,
                 const HttpClientFactory& makeClient = {});
    // Borrowed parts; a null client finds no connection, null adverts are
    // never ready, null analytics are kept in memory.
    GameServices(const ServiceSettings& settings, HttpClient* connectivityClient, AdvertisingService* adverts,
                 AnalyticsService* analytics);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    void provideTo(World& world);

    const ServiceSettings& settings() const { return settings_; }
    AdvertisingService& advertising() const { return *adverts_; }
    AnalyticsService& analytics() const { return *analytics_; }
    // A check of the configured server, started.
    ConnectivityCheck startConnectivityCheck() const;
    // A web client of the program's for a component's own requests to the
    // configured server (the promotion banner's reply and its GIF), or null
    // without a server or a way to make clients. The caller owns it: dropping
    // it, as leaving a scene does, cuts its requests short.
    std::unique_ptr<HttpClient> makeClient(HttpClientOptions options) const;

private:
    ServiceSettings settings_;
    HttpClientFactory makeClient_;
    std::unique_ptr<HttpClient> ownedClient_;
    std::unique_ptr<AdvertisingService> ownedAdverts_;
    std::unique_ptr<AnalyticsService> ownedAnalytics_;
    HttpClient* client_ = nullptr;
    AdvertisingService* adverts_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
};

// For a game's installer (GameDescription::install): each call makes the
// services for that world, with the world's debug log, and provides them. The
// services of the last world stay alive with the returned function, so it
// must outlive the world (as the game's description does).
std::function<void(World&)> gameServicesInstaller(ServiceSettings settings, std::string dataFolder,
                                                  HttpClientFactory makeClient = {});

// The world's connectivity check, started; without services in the world a
// check that has already found no connection.
ConnectivityCheck startConnectivityCheck(const World& world);
// The game identifier to initialise the advertising service with: the
// world's services' setting, else the build's.
std::string advertsGameId(const World& world);
// This app's package identifier: the world's services' setting, else the build's.
std::string gamePackageIdentifier(const World& world);

}  // namespace shunter
