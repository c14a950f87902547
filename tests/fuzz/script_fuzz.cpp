// libFuzzer target for the runner's script lines: any bytes give a command or
// a message, never a crash, and never both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    shunter::ScriptLine line = shunter::parseScriptLine(text);
    if (line.command && !line.error.empty()) std::abort();
    if (line.command && line.command->kind == shunter::ScriptCommand::Kind::Frames && line.command->frames < 0)
        std::abort();
    shunter::parseInt32(text);
    return 0;
}
