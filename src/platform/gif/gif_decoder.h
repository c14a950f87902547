// Turns the bytes of an animated GIF into whole frames ready to upload: each
// frame the full logical screen in straight RGBA, with the earlier frames'
// disposal already applied, and its display time. The decoding is giflib's;
// this file only walks its records, keeps to the limits and composes frames.
//
// A plain function with no state, safe on any thread (the GIF player runs it
// on a worker), and the target of the GIF fuzzer: any bytes give either an
// animation within the limits or an error text, never a crash.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"

namespace shunter {

// What a GIF from outside may cost. A file over any of them is refused whole.
struct GifLimits {
    std::size_t maxBytes = 2u << 20;  // the file
    int maxFrames = 256;
    int maxSide = 1024;  // pixels, the logical screen's width and height
    // The frames as decoded, all together (4 bytes a pixel): a small file of
    // many large frames that repeat would otherwise unpack to a gigabyte.
    std::size_t maxDecodedBytes = 64u << 20;
};

struct GifFrame {
    Image image;                // the logical screen's size
    int delayMilliseconds = 0;  // how long it stays up; never 0
};

struct GifAnimation {
    int width = 0, height = 0;
    std::vector<GifFrame> frames;  // at least one
    // The file's own wish: 0 plays for ever, n plays n times more after the
    // first; -1 when it says nothing (browsers then play it once).
    int loopCount = -1;
};

struct GifDecodeResult {
    GifAnimation animation;
    std::string error;  // empty on success; else one line saying why
    bool ok() const { return error.empty(); }
};

// A frame that asks for 10 ms or less is shown this long, as browsers do:
// many GIFs say 0 and mean "at an ordinary pace".
inline constexpr int GifDefaultDelayMilliseconds = 100;

// `cancel`, when given and set (from any thread), ends the decoding early
// with the error "cancelled".
GifDecodeResult decodeGif(std::string_view bytes, const GifLimits& limits = {},
                          const std::atomic<bool>* cancel = nullptr);

}  // namespace shunter
