// What addresses and chooses the game's online services: the maker's web
// server and the marker text of its connectivity file, the advertising game
// identifier, which adverts the game shows, and the app's own package
// identifier, which the cross-promotion request names. The values of the build are the
// defaults; "config.json" in the player's data folder (beside the settings
// store) may change them, and the command line of the game and of the headless
// runner has the last word. The game's main reads these once at start:
//
//   ServiceSettings s = loadServiceConfig(folder + "/" + ServiceConfigFileName,
//                                         buildServiceSettings(), &log);
//   ServiceOptions o = takeServiceOptions(args, s);   // o.rest: the other options
//
// Everything here is plain data and text; no network, no engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shunter {

class DebugLog;

enum class AdvertsKind {
    House,    // the game's own clip, shown without a network
    None,     // never a video: every request finds none ready
    Planned,  // answers from a plan written in advance (headless runs)
};

struct ServiceSettings {
    // http:// or https:// and a host, without a trailing '/'; empty: no
    // server, so every connectivity check finds no connection at once.
    std::string serverAddress;
    // The whole body of "<server>/iConnect.txt" when the server is reached:
    // 8 printable characters, no spaces.
    std::string connectionMarker;
    std::string advertsGameId;
    AdvertsKind adverts = AdvertsKind::House;
    // For Planned: the entries, as PlannedAdvertising::parsePlan reads them.
    std::string advertsPlan;
    // This app's identifier in the stores (a package name, isPackageName): the
    // server is told it, so that it never promotes the game to itself.
    std::string packageId;
};

inline constexpr const char* ServiceConfigFileName = "config.json";

// The values the game was built with.
ServiceSettings buildServiceSettings();

// Whether the texts would be taken as a server address (empty included: no
// server) and a connection marker.
bool isServerAddress(std::string_view address);
bool isConnectionMarker(std::string_view marker);
// The address as it is kept: trailing '/' dropped.
std::string normalisedServerAddress(std::string_view address);
// "house", "none" or "plan:" and a plan (see planned_advertising.h); false,
// with nothing changed, for any other text.
bool parseAdverts(std::string_view text, AdvertsKind& kind, std::string& plan);

// The configuration file's text laid over `base`: a JSON object with any of
// "serverAddress", "connectionMarker", "advertsGameId", "adverts", "packageId". A text that
// is not such an object keeps `base` whole; a field of the wrong type or with
// a value that is not accepted keeps its base value; unknown fields are
// ignored. Each refusal is one line in the log (which may be null).
ServiceSettings readServiceConfig(std::string_view text, const ServiceSettings& base, DebugLog* log);
// The same from a file; a missing file is no configuration and says nothing.
ServiceSettings loadServiceConfig(const std::string& path, const ServiceSettings& base, DebugLog* log);

// Takes the service options out of a program's arguments, in any position:
//   --server URL   (an empty URL: no server)   --marker TEXT
//   --adverts house|none|plan:LIST             --adverts-game-id ID
//   --package-id NAME
// and lays them over `settings`. `rest` keeps the other arguments in their
// order, for the program's own parser. A missing or refused value is an error
// (then `settings` is left as it was).
struct ServiceOptions {
    std::vector<std::string> rest;
    std::string error;  // empty when every service option was good
    bool ok() const { return error.empty(); }
};
ServiceOptions takeServiceOptions(const std::vector<std::string>& args, ServiceSettings& settings);
extern const char* const ServiceOptionsUsage;

}  // namespace shunter
