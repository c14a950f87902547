/*
 * Checks decodeGif by a round trip: a MadeGif describes the frames, writeGif turns it into file
 * bytes in memory, and the decoded pixels, delays and loop count are compared with the
 * description. The frames that come back are whole screens, so a small patch is judged by the
 * composed picture and not by its own pixels. Refusals are tested from the other side, with files
 * that are too large, cut, spoilt or no GIF at all, where a reason and an empty frame list are
 * expected. No test shares state with another.
 */
#include "platform/gif/gif_decoder.h"

#include <gtest/gtest.h>

#include "platform/gif/gif_maker.h"

namespace shunter {
namespace {

using testing::animatedTestGif;
using testing::MadeGif;
using testing::MadeGifFrame;
using testing::testPalette;
using testing::writeGif;

// The index must be 0 to 7, since the palette has eight entries and the lookup is unchecked.
Rgba8 colour(int index) { return testPalette()[std::size_t(index)]; }

// Offset, transparency and disposal keep their defaults, so the frame sits at the top left corner
// and is fully opaque.
MadeGifFrame solid(int w, int h, uint8_t index, int delay = 10) {
    return {w, h, std::vector<uint8_t>(std::size_t(w) * std::size_t(h), index), delay};
}

TEST(GifDecoder, FramesDelaysAndTheLoopComeBackAsWritten) {
    // Delays are written in hundredths of a second and read back in milliseconds, so 5 becomes 50
    // and 30 becomes 300.
    MadeGif made{6, 4, testPalette(), {solid(6, 4, 2, 5), solid(6, 4, 3, 0), solid(6, 4, 4, 30)}, 3};
    const GifDecodeResult r = decodeGif(writeGif(made));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.animation.frames.size(), 3u);
    EXPECT_EQ(r.animation.width, 6);
    EXPECT_EQ(r.animation.height, 4);
    EXPECT_EQ(r.animation.loopCount, 3);
    // 0 means "an ordinary pace", as browsers read it.
    EXPECT_EQ(r.animation.frames[0].delayMilliseconds, 50);
    EXPECT_EQ(r.animation.frames[1].delayMilliseconds, GifDefaultDelayMilliseconds);
    EXPECT_EQ(r.animation.frames[2].delayMilliseconds, 300);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.animation.frames[std::size_t(i)].image.width, 6);
        EXPECT_EQ(r.animation.frames[std::size_t(i)].image.at(5, 3), colour(2 + i));
    }
    // A negative count makes writeGif leave the loop block out, which the decoder must report as
    // -1 and not as 0, the count in a block that repeats without end.
    made.loopCount = -1;
    EXPECT_EQ(decodeGif(writeGif(made)).animation.loopCount, -1);
}

// Later frames are often small patches drawn over the earlier picture; how
// each patch leaves the screen decides what the next frame starts from.
TEST(GifDecoder, PatchesComposeOverTheScreenAsTheirDisposalSays) {
    struct Case {
        const char* name;
        int disposal;
        // Expected at (1, 1) in the third frame, a pixel the patch painted and the last frame
        // leaves alone.
        Rgba8 underPatchAfterwards;
    };
    const Case cases[] = {
        {"kept", DISPOSE_DO_NOT, colour(4)},
        {"cleared", DISPOSE_BACKGROUND, Rgba8{0, 0, 0, 0}},
        {"restored", DISPOSE_PREVIOUS, colour(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The patch covers (1, 1) to (2, 2), so its see-through last index falls on (2, 2).
        MadeGifFrame patch{2, 2, {4, 4, 4, 7}, 10, 1, 1, 7, c.disposal};  // index 7 is see-through
        // Touches only (0, 0), so the rest of the third frame shows what the patch's disposal left
        // behind.
        MadeGifFrame dot{1, 1, {5}, 10, 0, 0};
        MadeGif made{4, 4, testPalette(), {solid(4, 4, 2), patch, dot}, 0};
        const GifDecodeResult r = decodeGif(writeGif(made));
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.animation.frames.size(), 3u);
        const Image& second = r.animation.frames[1].image;
        EXPECT_EQ(second.at(1, 1), colour(4));
        EXPECT_EQ(second.at(2, 2), colour(2)) << "the see-through pixel shows the frame below";
        EXPECT_EQ(second.at(0, 0), colour(2));
        const Image& third = r.animation.frames[2].image;
        EXPECT_EQ(third.at(0, 0), colour(5));
        EXPECT_EQ(third.at(1, 1), c.underPatchAfterwards);
        EXPECT_EQ(third.at(3, 3), colour(2));
    }
}

TEST(GifDecoder, InterlacedRowsLandWhereTheyBelong) {
    // Eleven rows give each of the four passes work: rows 0 and 8, then 4, then 2, 6 and 10, then
    // the odd ones. Colours repeat after eight rows because the palette has eight.
    MadeGifFrame f{3, 11, {}, 10};
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 3; ++x) f.indices.push_back(uint8_t(y % 8));
    // The indices stay top row first; writeGif does the reordering, so both files describe the
    // same picture.
    MadeGifFrame interlaced = f;
    interlaced.interlaced = true;
    const GifDecodeResult plain = decodeGif(writeGif({3, 11, testPalette(), {f}, 0}));
    const GifDecodeResult laced = decodeGif(writeGif({3, 11, testPalette(), {interlaced}, 0}));
    ASSERT_TRUE(plain.ok() && laced.ok()) << plain.error << laced.error;
    for (int y = 0; y < 11; ++y) EXPECT_EQ(laced.animation.frames[0].image.at(1, y), colour(y % 8)) << "row " << y;
    EXPECT_EQ(plain.animation.frames[0].image.pixels, laced.animation.frames[0].image.pixels);
}

TEST(GifDecoder, FilesOverTheLimitsOrBrokenAreRefusedWithAReason) {
    GifLimits small;
    // Room for three 8 x 8 frames at four bytes a pixel, 768 bytes, while the good file's four
    // frames need 1024.
    small.maxDecodedBytes = 8 * 8 * 4 * 3;
    const std::string good = animatedTestGif(8, 8, 4);
    struct Case {
        const char* name;
        std::string bytes;
        GifLimits limits;
        const char* saying;
    };
    // The first case pads a good file to one byte past 2 MiB, so its size is the only thing wrong
    // with it. Empty braces take the default limits.
    const Case cases[] = {
        {"over 2 MiB", std::string(good) + std::string((2u << 20) - good.size() + 1, '\0'), {}, "over 2097152 bytes"},
        {"over 256 frames", animatedTestGif(2, 2, 257), {}, "over 256 frames"},
        {"wider than 1024", animatedTestGif(1025, 2, 1), {}, "over 1024 pixels a side"},
        {"taller than 1024", animatedTestGif(2, 1025, 1), {}, "over 1024 pixels a side"},
        {"too much decoded", good, small, "MiB decoded"},
        {"cut short", good.substr(0, good.size() / 2), {}, "broken GIF"},
        {"not a GIF", "<html>404</html>", {}, "not a GIF"},
        {"empty", "", {}, "not a GIF"},
        {"no frames", writeGif({4, 4, testPalette(), {}, 0}), {}, "no frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GifDecodeResult r = decodeGif(c.bytes, c.limits);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.saying), std::string::npos) << r.error;
        EXPECT_TRUE(r.animation.frames.empty());
    }
    // Sits exactly on two limits at once, 1024 pixels wide and 256 frames, to catch a comparison
    // that is off by one.
    EXPECT_TRUE(decodeGif(animatedTestGif(1024, 1, 256)).ok()) << "the limits themselves are allowed";
}

// Every cut of a good file, and every byte of it spoilt, must give a verdict.
TEST(GifDecoder, EveryCutAndSpoiltByteGivesAVerdict) {
    const std::string good = animatedTestGif(5, 3, 3);
    for (std::size_t n = 0; n < good.size(); ++n) {
        const GifDecodeResult r = decodeGif(good.substr(0, n));
        EXPECT_EQ(r.ok(), !r.animation.frames.empty());
        std::string spoilt = good;
        // The mask is not zero, so the byte always changes. The result may still decode, as when
        // only a palette colour is hit, so the check below asks for consistent frames and not for
        // failure.
        spoilt[n] = char(spoilt[n] ^ 0xa5);
        const GifDecodeResult s = decodeGif(spoilt);
        for (const GifFrame& f : s.animation.frames) EXPECT_EQ(f.image.width, s.animation.width);
    }
}

TEST(GifDecoder, ACancelledDecodingStops) {
    // Set before the call, so the outcome does not depend on timing.
    std::atomic<bool> cancel{true};
    const GifDecodeResult r = decodeGif(animatedTestGif(8, 8, 2), {}, &cancel);
    EXPECT_EQ(r.error, "cancelled");
}

}  // namespace
}  // namespace shunter
