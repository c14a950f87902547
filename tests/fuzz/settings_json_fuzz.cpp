// libFuzzer target: any bytes as a settings file. The reader either fills a
// whole store or refuses the text and leaves the store as it was.
#include "platform/services/file_settings_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    shunter::MemorySettingsStore store;
    store.setInt("before", 1);
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (shunter::settingsFromJson(text, store, error)) {
        if (store.hasKey("before")) std::abort();
        // What was read writes back to the same values.
        shunter::MemorySettingsStore again;
        if (!shunter::settingsFromJson(shunter::settingsToJson(store, false), again, error)) std::abort();
        if (again.ints() != store.ints()) std::abort();
    } else if (error.empty() || store.getInt("before", 0) != 1) {
        std::abort();
    }
    return 0;
}
