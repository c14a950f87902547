// libFuzzer target: any bytes as a GIF from a server. Whatever comes back must
// keep to the limits it was given.
#include "platform/gif/gif_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    shunter::GifLimits limits;
    limits.maxSide = 256;
    limits.maxFrames = 32;
    const shunter::GifDecodeResult r =
        shunter::decodeGif(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (r.ok() == r.animation.frames.empty()) std::abort();
    for (const shunter::GifFrame& f : r.animation.frames)
        if (f.image.width != r.animation.width || f.image.height != r.animation.height || f.delayMilliseconds <= 0)
            std::abort();
    if (int(r.animation.frames.size()) > limits.maxFrames || r.animation.width > limits.maxSide) std::abort();
    return 0;
}
