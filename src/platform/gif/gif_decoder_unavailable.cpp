// The decoder of a build without giflib (the browser's, for now): it refuses
// every file, so that a GIF player there fails as it would on a broken file.
#include "platform/gif/gif_decoder.h"

namespace shunter {

GifDecodeResult decodeGif(std::string_view bytes, const GifLimits& limits, const std::atomic<bool>* cancel) {
    (void)bytes, (void)limits, (void)cancel;
    GifDecodeResult result;
    result.error = "this build decodes no GIFs";
    return result;
}

}  // namespace shunter
