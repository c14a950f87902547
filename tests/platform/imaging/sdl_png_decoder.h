// A PNG reader for tests that shares no code with our writer: SDL2_image's.
// The PNG writer's round trips and the reference pictures read files with it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image.h"

namespace shunter {

// The picture as 8-bit RGBA, nothing when the bytes are not a PNG SDL2_image reads.
inline std::optional<Image> decodeWithSdlImage(const std::vector<uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Image out(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) out.at(x, y) = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace shunter
