// libFuzzer target: any bytes as the body of the connectivity check's reply
// (the first byte says how long a marker to try it against). Only the marker
// itself, with at most one line ending, counts as connected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "adverts/connectivity_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t markerLength = std::min<size_t>(data[0] % 16, size - 1);
    const std::string_view marker(reinterpret_cast<const char*>(data) + 1, markerLength);
    const std::string_view body(reinterpret_cast<const char*>(data) + 1 + markerLength, size - 1 - markerLength);
    if (!shunter::ConnectivityCheck::bodyIsMarker(body, marker)) return 0;
    if (marker.empty() || body.substr(0, marker.size()) != marker) std::abort();
    const std::string_view ending = body.substr(marker.size());
    if (!ending.empty() && ending != "\n" && ending != "\r\n") std::abort();
    return 0;
}
