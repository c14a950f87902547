// libFuzzer target: any bytes as a server's reply read into a record.
#include "platform/services/json_record_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string appName = "untouched", link;
    const std::string error = shunter::fillStringFields(std::string_view(reinterpret_cast<const char*>(data), size),
                                                        {{"appName", &appName}, {"adGifLink", &link}});
    if (!error.empty() && appName != "untouched") std::abort();
    return 0;
}
