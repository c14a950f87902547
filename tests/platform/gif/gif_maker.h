// Writes small GIF files for tests and the test tree's promotion server, with
// giflib's encoder: frames of palette indices with their delays, offsets,
// transparency and disposal, and the loop block that makes an animation
// repeat. What it writes is read back by the game's decoder in the tests, so
// the two meet only through the file format.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace shunter::testing {

struct MadeGifFrame {
    int width = 0, height = 0;
    std::vector<uint8_t> indices;  // width * height, rows top first
    int delayCentiseconds = 10;
    int left = 0, top = 0;
    int transparentIndex = -1;  // none
    int disposal = DISPOSAL_UNSPECIFIED;
    bool interlaced = false;
};

struct MadeGif {
    int width = 0, height = 0;
    std::vector<Rgba8> palette;  // 2, 4, ... 256 colours
    std::vector<MadeGifFrame> frames;
    int loopCount = 0;  // -1: no loop block
};

inline std::string writeGif(const MadeGif& made) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* data, int n) {
            static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), std::size_t(n));
            return n;
        },
        &error);
    if (!gif) return {};
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> colours;
    for (Rgba8 c : made.palette) colours.push_back({c.r, c.g, c.b});
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    EGifPutScreenDesc(gif, made.width, made.height, 8, 0, map);
    if (made.loopCount >= 0) {
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        const unsigned char loop[3] = {1, uint8_t(made.loopCount & 0xff), uint8_t(made.loopCount >> 8)};
        EGifPutExtensionBlock(gif, 3, loop);
        EGifPutExtensionTrailer(gif);
    }
    for (const MadeGifFrame& f : made.frames) {
        GraphicsControlBlock control{f.disposal, false, f.delayCentiseconds, f.transparentIndex};
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
        // Interlaced images are sent in the four passes' row order.
        std::vector<int> rows;
        if (f.interlaced) {
            constexpr int Start[] = {0, 4, 2, 1}, Step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = Start[pass]; y < f.height; y += Step[pass]) rows.push_back(y);
        } else {
            for (int y = 0; y < f.height; ++y) rows.push_back(y);
        }
        for (int y : rows) {
            std::vector<GifPixelType> line(f.indices.begin() + y * f.width, f.indices.begin() + (y + 1) * f.width);
            EGifPutLine(gif, line.data(), f.width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// The palette of the tests' GIFs: black, white and six clear colours.
inline std::vector<Rgba8> testPalette() {
    return {{0, 0, 0, 255},      {255, 255, 255, 255}, {220, 60, 50, 255},  {60, 170, 80, 255},
            {50, 100, 220, 255}, {240, 200, 40, 255},  {150, 70, 200, 255}, {40, 190, 200, 255}};
}

// An animation of `frames` frames on a w x h screen: frame i is filled with
// colour 2 + i % 6 and carries a white bar that walks across, so that every
// frame differs from the one before.
inline std::string animatedTestGif(int w, int h, int frames, int delayCentiseconds = 10, int loopCount = 0) {
    MadeGif made{w, h, testPalette(), {}, loopCount};
    for (int i = 0; i < frames; ++i) {
        MadeGifFrame f{w, h, std::vector<uint8_t>(std::size_t(w) * std::size_t(h), uint8_t(2 + i % 6)),
                       delayCentiseconds};
        const int bar = frames > 0 ? i * w / frames : 0;
        for (int y = 0; y < h; ++y)
            for (int x = bar; x < std::min(w, bar + std::max(1, w / 8)); ++x) f.indices[std::size_t(y * w + x)] = 1;
        made.frames.push_back(std::move(f));
    }
    return writeGif(made);
}

// A stand-in for a promoted game's clip: rounded tiles in diagonal bands of
// colour that march across a dark board, one step a frame.
inline std::string promotedGameGif(int w, int h, int frames, int delayCentiseconds = 12) {
    MadeGif made{w, h, testPalette(), {}, 0};
    const int cell = std::max(4, std::min(w, h) / 6);
    for (int i = 0; i < frames; ++i) {
        MadeGifFrame f{w, h, std::vector<uint8_t>(std::size_t(w) * std::size_t(h), 0), delayCentiseconds};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int cx = x % cell, cy = y % cell;
                const bool gap = cx == 0 || cy == 0 || (cx == 1 && cy == 1) || (cx == cell - 1 && cy == cell - 1);
                if (!gap) f.indices[std::size_t(y * w + x)] = uint8_t(2 + (x / cell + y / cell + i) % 6);
            }
        made.frames.push_back(std::move(f));
    }
    return writeGif(made);
}

}  // namespace shunter::testing
