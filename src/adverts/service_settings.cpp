/*
 * Builds the service settings in layers: the values compiled in, then whatever a JSON file or the
 * command line lays over the settings handed to it. Both sources go through the same apply
 * functions, so a value is judged alike wherever it comes from. They differ on refusal: a bad
 * field in the file is logged and skipped while the rest still count, but one bad option keeps
 * every option from taking effect.
 */
#include "adverts/service_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "adverts/planned_advertising.h"
#include "platform/services/debug_log.h"
#include "platform/services/http_client.h"
#include "platform/services/phone_platform.h"

#ifndef SHUNTER_SERVER_ADDRESS
#define SHUNTER_SERVER_ADDRESS ""
#endif
#ifndef SHUNTER_CONNECTION_MARKER
#define SHUNTER_CONNECTION_MARKER "YardIsUp"
#endif
#ifndef SHUNTER_ADVERTS_GAME_ID
#define SHUNTER_ADVERTS_GAME_ID "shunter-yard"
#endif

namespace shunter {

namespace {

constexpr std::size_t MarkerLength = 8;

void say(DebugLog* log, const std::string& line) {
    if (log) log->write(line);
}

// One field of the file; false when present but refused.
struct Field {
    const char* key;
    // Must leave `into` untouched when it refuses, because readServiceConfig carries on with the
    // same settings and promises that the earlier value is kept.
    bool (*apply)(const std::string& value, ServiceSettings& into);
};

// An empty value is accepted and clears the address, which is how a file or an option turns the
// server off.
bool applyServer(const std::string& value, ServiceSettings& into) {
    if (!isServerAddress(value)) return false;
    into.serverAddress = normalisedServerAddress(value);
    return true;
}

bool applyMarker(const std::string& value, ServiceSettings& into) {
    if (!isConnectionMarker(value)) return false;
    into.connectionMarker = value;
    return true;
}

bool applyGameId(const std::string& value, ServiceSettings& into) {
    if (value.empty()) return false;
    into.advertsGameId = value;
    return true;
}

bool applyAdverts(const std::string& value, ServiceSettings& into) {
    return parseAdverts(value, into.adverts, into.advertsPlan);
}

bool applyPackageId(const std::string& value, ServiceSettings& into) {
    if (!isPackageName(value)) return false;
    into.packageId = value;
    return true;
}

constexpr Field ConfigFields[] = {
    {"serverAddress", applyServer},
    {"connectionMarker", applyMarker},
    {"advertsGameId", applyGameId},
    {"adverts", applyAdverts},
    {"packageId", applyPackageId},
};

constexpr Field OptionFields[] = {
    {"--server", applyServer},
    {"--marker", applyMarker},
    {"--adverts-game-id", applyGameId},
    {"--adverts", applyAdverts},
    {"--package-id", applyPackageId},
};

}  // namespace

// The marker and the game identifier are copied as defined, without the checks that files and
// options go through, so a build that defines its own must keep to those rules itself.
ServiceSettings buildServiceSettings() {
    ServiceSettings s;
    s.serverAddress = normalisedServerAddress(SHUNTER_SERVER_ADDRESS);
    s.connectionMarker = SHUNTER_CONNECTION_MARKER;
    s.advertsGameId = SHUNTER_ADVERTS_GAME_ID;
    s.adverts = AdvertsKind::House;
    s.packageId = buildPackageIdentifier();
    return s;
}

// Drops every slash at the end, so "host/yard//" becomes "host/yard" and a path can be appended
// with a single slash.
std::string normalisedServerAddress(std::string_view address) {
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    return std::string(address);
}

bool isServerAddress(std::string_view address) {
    if (address.empty()) return true;
    // The file's path is appended to the address, so it cannot carry a query.
    if (address.find_first_of("?#") != std::string_view::npos) return false;
    return isFetchableAddress(normalisedServerAddress(address));
}

// Exactly eight characters from '!' to '~'. Spaces, control characters and bytes beyond ASCII are
// refused, whether char is signed or not.
bool isConnectionMarker(std::string_view marker) {
    if (marker.size() != MarkerLength) return false;
    for (char c : marker)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// Writes `kind` and `plan` together, and only once the text is accepted. "plan:unready,finished"
// stores "unready,finished" as text, the trial parse serving only as a check; "plan:" alone is a
// valid plan with no entries.
bool parseAdverts(std::string_view text, AdvertsKind& kind, std::string& plan) {
    constexpr std::string_view PlanPrefix = "plan:";
    if (text == "house") {
        kind = AdvertsKind::House;
        plan.clear();
    } else if (text == "none") {
        kind = AdvertsKind::None;
        plan.clear();
    } else if (text.substr(0, PlanPrefix.size()) == PlanPrefix &&
               PlannedAdvertising::parsePlan(text.substr(PlanPrefix.size()))) {
        kind = AdvertsKind::Planned;
        plan = std::string(text.substr(PlanPrefix.size()));
    } else {
        return false;
    }
    return true;
}

ServiceSettings readServiceConfig(std::string_view text, const ServiceSettings& base, DebugLog* log) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        say(log, std::string(ServiceConfigFileName) + " is not a JSON object; the built-in service settings are used");
        return base;
    }
    ServiceSettings out = base;
    for (const Field& field : ConfigFields) {
        auto it = json.find(field.key);
        if (it == json.end()) continue;
        // The type is tested first because get<std::string>() throws on a number or a null.
        if (!it->is_string() || !field.apply(it->get<std::string>(), out))
            say(log, std::string(ServiceConfigFileName) + ": \"" + field.key + "\" refused (" + it->dump() +
                         "); the built-in value is kept");
    }
    return out;
}

ServiceSettings loadServiceConfig(const std::string& path, const ServiceSettings& base, DebugLog* log) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened counts as no configuration, so nothing is logged.
    if (!file) return base;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        say(log, "cannot read " + path + "; the built-in service settings are used");
        return base;
    }
    return readServiceConfig(text.str(), base, log);
}

// Works on a copy and hands it over only if no option failed. For --marker abc play, `rest` holds
// "play", the error names --marker and `settings` stays as it was. A repeated option takes its
// last value.
ServiceOptions takeServiceOptions(const std::vector<std::string>& args, ServiceSettings& settings) {
    ServiceOptions out;
    ServiceSettings taken = settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Field* field = nullptr;
        for (const Field& f : OptionFields)
            if (args[i] == f.key) field = &f;
        if (!field) {
            out.rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            if (out.error.empty()) out.error = std::string(field->key) + " needs a value";
            continue;
        }
        // The value is consumed even when it is refused, so it never ends up in `rest`. Only the
        // first error is kept, though the loop runs on and `rest` is still complete.
        const std::string& value = args[++i];
        if (!field->apply(value, taken) && out.error.empty())
            out.error = std::string(field->key) + ": '" + value + "' is not accepted";
    }
    if (out.ok()) settings = taken;
    return out;
}

const char* const ServiceOptionsUsage =
    "  --server URL           the maker's web server (http:// or https://; \"\" for none)\n"
    "  --marker TEXT          the 8 characters the server's /iConnect.txt holds\n"
    "  --adverts house|none|plan:LIST\n"
    "                         the game's own video clips, no videos at all, or answers\n"
    "                         from a list of finished, skipped, failed, unready\n"
    "  --adverts-game-id ID   the game's identifier for the advertising service\n"
    "  --package-id NAME      the game's own package name, which the promotion server is told\n";

}  // namespace shunter
