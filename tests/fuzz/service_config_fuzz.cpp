// libFuzzer target: any bytes as the service configuration file. Whatever it
// says, the settings that come out are ones the game accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "adverts/service_settings.h"
#include "platform/services/debug_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    shunter::MemoryLog log;
    const shunter::ServiceSettings base = shunter::buildServiceSettings();
    const shunter::ServiceSettings read = shunter::readServiceConfig(text, base, &log);
    if (!shunter::isServerAddress(read.serverAddress)) std::abort();
    if (!shunter::isConnectionMarker(read.connectionMarker)) std::abort();
    return 0;
}
