/*
 * Tests the PNG encoder, its two checksums and the file writer. Images are encoded and read back
 * through SDL2_image, a separate decoder, so an encoder error cannot be hidden by a matching error
 * in a reader of our own. The parameterised cases vary size, transparency and repetitiveness, and
 * painted and noise generate their pixels the same way on each run. The file tests treat an empty
 * string from writePngFile as success and other text as the error message.
 */
#include "platform/imaging/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/imaging/sdl_png_decoder.h"
#include "support/temp_folder.h"

namespace shunter {
namespace {

// Gives a view, not a copy, so the text must outlive the span. Literals do, and the long string
// below is a named local for that reason.
std::span<const uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

Image painted(int w, int h, const std::function<Rgba8(int, int)>& paint) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.at(x, y) = paint(x, y);
    return image;
}

// A reproducible noise source, so the incompressible case is the same every run.
uint8_t noise(int x, int y, int channel) {
    // Each coordinate is multiplied by its own large odd constant, so neighbouring pixels and
    // channels start from very different values. Unsigned overflow simply wraps, which keeps the
    // result the same on every platform.
    uint32_t v = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(channel) * 83492791u;
    // Folds high bits down into the low ones, because only the lowest byte is returned.
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<uint8_t>(v);
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct RoundTripCase {
    const char* name;
    Image image;
};

class PngRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const Image& original = GetParam().image;
    const std::optional<Image> decoded = decodeWithSdlImage(encodePng(original));
    ASSERT_TRUE(decoded) << IMG_GetError();
    // Both sizes must agree before the pixel loop, which indexes the two images with the same
    // coordinates.
    ASSERT_EQ(decoded->width, original.width);
    ASSERT_EQ(decoded->height, original.height);
    for (int y = 0; y < original.height; ++y)
        for (int x = 0; x < original.width; ++x) {
            const Rgba8 want = original.at(x, y), got = decoded->at(x, y);
            ASSERT_TRUE(want == got) << "pixel " << x << "," << y << ": want " << int(want.r) << " " << int(want.g)
                                     << " " << int(want.b) << " " << int(want.a) << ", got " << int(got.r) << " "
                                     << int(got.g) << " " << int(got.b) << " " << int(got.a);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Images, PngRoundTrip,
    testing::Values(
        RoundTripCase{"single_pixel", Image(1, 1, {12, 200, 34, 128})},
        RoundTripCase{"transparent", Image(5, 3, {})},
        // A flat picture wider than the longest match and the window, so matches
        // run to their maximum length and reach back the whole window.
        RoundTripCase{"flat_wide", Image(9000, 2, {40, 90, 160, 255})},
        RoundTripCase{"gradient_odd_size", painted(37, 23,
                                                   [](int x, int y) {
                                                       // Nothing wraps at 37 by 23: the largest values are
                                                       // 36 * 7 = 252, 22 * 11 = 242 and 58 * 3 = 174, and
                                                       // alpha falls only to 219.
                                                       return Rgba8{uint8_t(x * 7), uint8_t(y * 11),
                                                                    uint8_t((x + y) * 3), uint8_t(255 - x)};
                                                   })},
        RoundTripCase{"noise", painted(64, 48,
                                       [](int x, int y) {
                                           return Rgba8{noise(x, y, 0), noise(x, y, 1), noise(x, y, 2),
                                                        noise(x, y, 3)};
                                       })},
        // Short repeats at every distance: stripes, checks and a pattern that
        // repeats every few pixels with the odd break, as sprites do.
        RoundTripCase{"stripes_and_checks", painted(301, 97,
                                                    [](int x, int y) {
                                                        // Every thirteenth row is noise in red, which breaks
                                                        // the repeats. Elsewhere cells of 5 by 3 pixels
                                                        // alternate: x = 5, y = 1 gives 1 + 0, odd, so near
                                                        // white; x = 12, y = 1 gives 2 + 0, even, so {5, 1,
                                                        // 9, 200}.
                                                        if (y % 13 == 0) return Rgba8{noise(x, y, 0), 0, 0, 255};
                                                        if ((x / 5 + y / 3) % 2) return Rgba8{250, 250, 250, 255};
                                                        return Rgba8{uint8_t(x % 7), uint8_t(y % 5), 9, 200};
                                                    })}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(PngChecksums, MatchTheStandardCheckValues) {
    EXPECT_EQ(crc32(asBytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(adler32(asBytes("Wikipedia")), 0x11E60398u);
    // No input leaves each checksum at its starting value, 0 for CRC-32 and 1 for Adler-32.
    EXPECT_EQ(crc32({}), 0u);
    EXPECT_EQ(adler32({}), 1u);
}

TEST(PngChecksums, ContinueAcrossPieces) {
    const std::string text(20000, 'z');  // long enough to pass Adler's reduction interval
    const auto all = asBytes(text);
    // The second argument carries the checksum so far: 7000 bytes, then the other 13000, must
    // equal all 20000 in one go.
    EXPECT_EQ(crc32(all.subspan(7000), crc32(all.first(7000))), crc32(all));
    EXPECT_EQ(adler32(all.subspan(7000), adler32(all.first(7000))), adler32(all));
}

TEST(PngEncoder, EmptyOrInconsistentImagesGiveNoBytes) {
    EXPECT_TRUE(encodePng(Image{}).empty());
    Image broken(4, 4);
    // The size still says 4 by 4, so 16 pixels are expected where 3 remain.
    broken.pixels.resize(3);
    EXPECT_TRUE(encodePng(broken).empty());
}

TEST(PngFile, WritesTheEncodedBytes) {
    const Image image = painted(10, 6, [](int x, int y) { return Rgba8{uint8_t(x * 20), uint8_t(y * 40), 1, 255}; });
    const TempFolder folder;
    const auto path = std::filesystem::path(folder.file("written.png"));
    ASSERT_EQ(writePngFile(image, path.string()), "");
    // Binary mode stops newline translation from altering the bytes on platforms that do it.
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, encodePng(image));
}

TEST(PngFile, ReportsWhatWentWrong) {
    const TempFolder folder;
    const std::string missingFolder = folder.file("no_such_folder/x.png");
    const std::string error = writePngFile(Image(2, 2), missingFolder);
    EXPECT_NE(error.find(missingFolder), std::string::npos) << error;
    // An image with no encoding must be reported as an error too, even though this file name needs
    // no missing folder.
    EXPECT_NE(writePngFile(Image{}, "empty.png"), "");
}

}  // namespace
}  // namespace shunter
