/*
 * Tests how TextRasteriser turns UTF-8 text and a style into an image, and how it reports what it
 * cannot draw. Most tests compare two renderings, or measure where the ink lies with inkOf,
 * instead of expecting exact pixel sizes, so they depend little on the details of the font.
 * Failures are expected as error text with an empty image, while text without any ink is a success
 * with an empty image. The last group builds its own rasterisers to exercise the font cache and
 * font folders.
 */
#include "platform/imaging/text_rasteriser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "support/temp_folder.h"

namespace shunter {
namespace {

// The four bounds are set together by the first inked pixel, so checking one of them for -1 is
// enough. The ink total sums alpha and is not a pixel count: a solid pixel adds 255, a faint edge
// far less.
struct InkBox {
    int left = -1, right = -1, top = -1, bottom = -1;  // inclusive; -1 when there is no ink
    long ink = 0;
};

// Scans rows from fromY up to but not including toY; a negative toY means down to the bottom. The
// bounds are in coordinates of the whole image, even when the scan starts lower down.
InkBox inkOf(const Image& image, int fromY = 0, int toY = -1) {
    InkBox box;
    if (toY < 0) toY = image.height;
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t a = image.at(x, y).a;
            if (a == 0) continue;
            box.ink += a;
            // Rows are visited from top to bottom, so the first inked row is the top and the
            // latest one the bottom. Columns start again at 0 on each row, so left and right need
            // real comparisons.
            if (box.left < 0 || x < box.left) box.left = x;
            if (x > box.right) box.right = x;
            if (box.top < 0) box.top = y;
            box.bottom = y;
        }
    return box;
}

// GoogleTest builds a new fixture for each test, so a style changed in one test does not reach the
// next. Within a test the changes stay until they are set back.
class TextRasteriserTest : public testing::Test {
protected:
    TextRasteriser rasteriser;
    TextStyle style;
};

TEST_F(TextRasteriserTest, EveryLanguageOfTheGameRenders) {
    const char* samples[] = {"Track full!", "Путь занят!", "Não permitido!", "Voie pleine !", "¡Vía llena!",
                             "Gleis voll!"};
    // A set drops duplicates, so it holds six widths only if no two samples came out equally wide,
    // as they could if different texts were drawn as the same picture.
    std::set<int> widths;
    for (const char* sample : samples) {
        const RasterisedText text = rasteriser.render(sample, style);
        ASSERT_TRUE(text.ok()) << sample << ": " << text.error;
        EXPECT_GT(inkOf(text.image).ink, 0) << sample;
        widths.insert(text.image.width);
    }
    EXPECT_EQ(widths.size(), std::size(samples)) << "two different texts came out equally wide";
}

// A font without a letter draws the same replacement box for every missing
// one, so letters that differ only by their accent or their Cyrillic shape
// must give different pictures.
TEST_F(TextRasteriserTest, AccentedAndCyrillicLettersHaveTheirOwnGlyphs) {
    const std::pair<const char*, const char*> pairs[] = {
        {"a", "ã"}, {"i", "í"}, {"u", "ü"}, {"e", "é"}, {"c", "ç"}, {"П", "Ж"}, {"ь", "я"}, {"!", "¡"}, {"ß", "Б"},
    };
    for (const auto& [plain, other] : pairs) {
        const RasterisedText a = rasteriser.render(plain, style), b = rasteriser.render(other, style);
        ASSERT_TRUE(a.ok() && b.ok()) << a.error << b.error;
        // The width is compared as well because the pixels are a flat array, which does not show
        // the picture's shape by itself.
        EXPECT_FALSE(a.image.width == b.image.width && a.image.pixels == b.image.pixels) << plain << " vs " << other;
    }
}

// The missing code points are listed in order of first appearance, without repeats. The first case
// also contains a line break, which must not count as a letter the font lacks.
struct GlyphCase {
    const char* text;
    bool bold;
    std::vector<uint32_t> missing;
};

TEST_F(TextRasteriserTest, ReportsLettersTheFontCannotDraw) {
    const GlyphCase cases[] = {
        {"Путь занят!\nNão é permitido!", false, {}},
        {"¡Vía llena! Rückgängig? Œuvre «ça»", true, {}},
        {"", false, {}},
        // Private-use letters are in no font: each is reported once, in order.
        {"a\uE000b\U0010FFFD\uE000", false, {0xE000, 0x10FFFD}},
        {"\uE001", true, {0xE001}},
    };
    for (const GlyphCase& c : cases) {
        style.bold = c.bold;
        const TextRasteriser::MissingGlyphs result = rasteriser.missingGlyphs(c.text, style);
        EXPECT_TRUE(result.error.empty()) << c.text << ": " << result.error;
        EXPECT_EQ(result.codePoints, c.missing) << c.text;
    }
    style.bold = false;
    // Text cut off in the middle of a UTF-8 sequence is an error, not a missing glyph. A folder
    // without fonts is an error as well, so an empty list of code points means full coverage only
    // when the error is empty too.
    EXPECT_FALSE(rasteriser.missingGlyphs("\xC3", style).error.empty());
    TextRasteriser nowhere("/no/such/fonts");
    EXPECT_FALSE(nowhere.missingGlyphs("a", style).error.empty());
}

TEST_F(TextRasteriserTest, InkTakesTheStyleColourAndOpacity) {
    style.colour = {200, 40, 10, 128};
    const RasterisedText text = rasteriser.render("Gleis voll!", style);
    ASSERT_TRUE(text.ok()) << text.error;
    for (const Rgba8 p : text.image.pixels) {
        if (p.a == 0) continue;
        // The colour must be exact even on soft edges, so it is not multiplied by alpha: with
        // premultiplied colour, red at opacity 128 would be about 100 instead of 200.
        EXPECT_TRUE(p.r == 200 && p.g == 40 && p.b == 10) << int(p.r) << " " << int(p.g) << " " << int(p.b);
        // Glyph coverage can only lower the style's opacity of 128, never raise it.
        EXPECT_LE(p.a, 128);
    }
}

TEST_F(TextRasteriserTest, ShadowFallsDownAndRightUnderTheInk) {
    // Drawn before the shadow is switched on, as the reference for where the ink lies.
    const RasterisedText plain = rasteriser.render("Track full!", style);
    style.shadowOffset = 3;
    style.shadowColour = {0, 0, 0, 200};
    const RasterisedText shadowed = rasteriser.render("Track full!", style);
    ASSERT_TRUE(plain.ok() && shadowed.ok()) << shadowed.error;
    // The shadow moves 3 pixels right and 3 down, so the image grows by 3 once in each direction.
    // The ink keeps its place at the top left, which lets the loop compare both images at the same
    // coordinates.
    EXPECT_EQ(shadowed.image.width, plain.image.width + 3);
    EXPECT_EQ(shadowed.image.height, plain.image.height + 3);
    EXPECT_EQ(rasteriser.measure("Track full!", style).width, shadowed.image.width);
    long shadowOnly = 0;
    for (int y = 0; y < shadowed.image.height; ++y)
        for (int x = 0; x < shadowed.image.width; ++x) {
            const Rgba8 p = shadowed.image.at(x, y);
            // Only fully opaque pixels count as ink here. Those with alpha from 1 to 254 blend ink
            // with the shadow below, so neither check covers them.
            const bool inked = x < plain.image.width && y < plain.image.height && plain.image.at(x, y).a == 255;
            // Solid ink stays the ink; where there is no ink the shadow is black.
            if (inked) {
                EXPECT_TRUE(p == plain.image.at(x, y)) << x << "," << y;
            }
            const bool noInk = x >= plain.image.width || y >= plain.image.height || plain.image.at(x, y).a == 0;
            if (noInk && p.a > 0) {
                // Counted so that the test fails if no shadow was drawn at all, when the colour
                // check would never run.
                ++shadowOnly;
                EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 0 && p.a <= 200) << x << "," << y;
            }
        }
    EXPECT_GT(shadowOnly, 0);
    style.shadowOffset = -1;
    EXPECT_FALSE(rasteriser.render("x", style).ok());
}

TEST_F(TextRasteriserTest, LinesStackAndAlign) {
    // The wide line alone gives the width that the two-line image must keep, since the widest line
    // sets it.
    const RasterisedText one = rasteriser.render("WWWW", style);
    ASSERT_TRUE(one.ok()) << one.error;
    struct Case {
        TextAlign align;
        const char* name;
    };
    for (const Case c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Centre, "centre"},
                         Case{TextAlign::Right, "right"}}) {
        style.align = c.align;
        const RasterisedText two = rasteriser.render("i\nWWWW", style);
        ASSERT_TRUE(two.ok()) << two.error;
        EXPECT_EQ(two.image.width, one.image.width) << c.name;
        EXPECT_GT(two.image.height, one.image.height * 3 / 2) << c.name;
        // The upper half holds the short first line, so the box measures the "i" without the wide
        // line below it.
        const InkBox narrow = inkOf(two.image, 0, two.image.height / 2);
        ASSERT_GE(narrow.left, 0) << c.name;
        // The right bound is inclusive, hence the - 1. In an image 100 wide with ink in columns 2
        // to 9, the spaces are 2 and 90, and left alignment passes because 2 < 90 / 4 = 22.
        const int spaceLeft = narrow.left, spaceRight = two.image.width - 1 - narrow.right;
        switch (c.align) {
        case TextAlign::Left: EXPECT_LT(spaceLeft, spaceRight / 4) << c.name; break;
        case TextAlign::Right: EXPECT_LT(spaceRight, spaceLeft / 4) << c.name; break;
        case TextAlign::Centre: EXPECT_NEAR(spaceLeft, spaceRight, 3) << c.name; break;
        }
    }
}

TEST_F(TextRasteriserTest, EmptyLinesKeepTheirHeight) {
    const RasterisedText twoLines = rasteriser.render("A\nB", style);
    const RasterisedText gap = rasteriser.render("A\n\nB", style);
    ASSERT_TRUE(twoLines.ok() && gap.ok());
    EXPECT_GT(gap.image.height, twoLines.image.height);
    // With three lines of equal height the last third belongs to "B": at a height of 120 the scan
    // covers rows 80 to 119. Ink there shows that the blank line pushed the text down and did not
    // just add space below it.
    const InkBox lower = inkOf(gap.image, gap.image.height * 2 / 3);
    EXPECT_GT(lower.ink, 0) << "the last line is not at the bottom";
}

TEST_F(TextRasteriserTest, SizeWeightAndSpacingChangeTheExtent) {
    const RasterisedText base = rasteriser.render("Voie pleine !", style);
    // Three separate copies, so each comparison with the base changes one property only.
    TextStyle larger = style, bold = style, spaced = style;
    larger.pixelSize = style.pixelSize * 2;
    bold.bold = true;
    spaced.lineSpacing = 2.0f;
    ASSERT_TRUE(base.ok()) << base.error;
    // Asks for more than one and a half times the width, not exactly double, because glyph widths
    // may be rounded differently at each size.
    EXPECT_GT(rasteriser.render("Voie pleine !", larger).image.width, base.image.width * 3 / 2);
    EXPECT_GT(rasteriser.render("Voie pleine !", bold).image.width, base.image.width);
    // Line spacing only shows between lines, so this needs a text with two of them.
    EXPECT_GT(rasteriser.render("a\nb", spaced).image.height, rasteriser.render("a\nb", style).image.height);
    EXPECT_GT(base.baseline, 0);
    EXPECT_LT(base.baseline, base.image.height);
}

TEST_F(TextRasteriserTest, MeasureAgreesWithRender) {
    // The two-line sample checks that measuring takes the widest line and adds up the heights just
    // as rendering does.
    for (const char* text : {"Путь занят!", "¡Vía llena!\nGleis voll!", "x"}) {
        const RasterisedText drawn = rasteriser.render(text, style);
        const TextRasteriser::Extent measured = rasteriser.measure(text, style);
        ASSERT_TRUE(drawn.ok() && measured.error.empty()) << text;
        EXPECT_EQ(measured.width, drawn.image.width) << text;
        EXPECT_EQ(measured.height, drawn.image.height) << text;
    }
}

TEST_F(TextRasteriserTest, SameTextGivesTheSamePixels) {
    const RasterisedText first = rasteriser.render("Não permitido!", style);
    // A second rasteriser has none of the first one's open fonts, so equal pixels show that the
    // result does not depend on earlier calls.
    TextRasteriser fresh;
    const RasterisedText again = fresh.render("Não permitido!", style);
    EXPECT_EQ(first.image.pixels, again.image.pixels);
}

// Line breaks alone have no width to draw, so they give an empty image. This differs from a blank
// line between inked ones, which still takes up height.
TEST_F(TextRasteriserTest, EmptyTextIsAnEmptyImageNotAnError) {
    for (const char* text : {"", "\n", "\n\n"}) {
        const RasterisedText drawn = rasteriser.render(text, style);
        EXPECT_TRUE(drawn.ok()) << drawn.error;
        EXPECT_TRUE(drawn.image.empty());
    }
}

TEST_F(TextRasteriserTest, BadInputGivesAnError) {
    struct Case {
        const char* name;
        // A std::string and not a C string, because the case with a NUL inside needs its length of
        // 3 given; otherwise the text would end after "a".
        std::string text;
        int pixelSize;
        float lineSpacing;
    };
    const Case cases[] = {
        {"cut short", "Gleis \xC3", 32, 1.0f},
        {"stray continuation", "\x80Voie", 32, 1.0f},
        {"invalid byte", "a\xFF", 32, 1.0f},
        {"overlong slash", "\xC0\xAF", 32, 1.0f},
        {"surrogate", "\xED\xA0\x80", 32, 1.0f},
        {"beyond Unicode", "\xF4\x90\x80\x80", 32, 1.0f},
        {"NUL inside", std::string("a\0b", 3), 32, 1.0f},
        {"zero size", "a", 0, 1.0f},
        {"negative size", "a", -5, 1.0f},
        {"huge size", "a", 100000, 1.0f},
        {"no line spacing", "a\nb", 32, 0.0f},
    };
    for (const Case& c : cases) {
        // Both values are set for every case, so a bad size from one cannot carry over and make
        // the next fail for the wrong reason.
        style.pixelSize = c.pixelSize;
        style.lineSpacing = c.lineSpacing;
        const RasterisedText drawn = rasteriser.render(c.text, style);
        EXPECT_FALSE(drawn.ok()) << c.name;
        EXPECT_TRUE(drawn.image.empty()) << c.name;
        // Measuring must refuse the same input as rendering, so a layout never gets a size for
        // text that cannot be drawn.
        EXPECT_FALSE(rasteriser.measure(c.text, style).error.empty()) << c.name;
    }
}

// Labels that grow and shrink ask for many sizes; the rasteriser keeps a
// bounded number of fonts open and still draws every size.
TEST(TextRasteriserFonts, ManySizesKeepABoundedCache) {
    TextRasteriser rasteriser;
    TextStyle style;
    int previousHeight = 0;
    // Runs through three times as many sizes as the cache may hold, so fonts have to be closed
    // along the way whatever the limit is.
    for (int size = 8; size < 8 + 3 * static_cast<int>(TextRasteriser::MaxOpenFonts); ++size) {
        style.pixelSize = size;
        const RasterisedText drawn = rasteriser.render("Gleis voll!", style);
        ASSERT_TRUE(drawn.ok()) << drawn.error;
        // Equal heights are allowed, since two neighbouring sizes can round to the same number of
        // pixels.
        EXPECT_GE(drawn.image.height, previousHeight) << size;
        previousHeight = drawn.image.height;
        EXPECT_LE(rasteriser.openFonts(), TextRasteriser::MaxOpenFonts);
    }
    style.pixelSize = 8;  // closed long ago, opened again
    EXPECT_TRUE(rasteriser.render("Gleis voll!", style).ok());
}

TEST(TextRasteriserFonts, BoldFallsBackToRegularWhenItsFileIsMissing) {
    const TempFolder regularOnly;
    const std::filesystem::path folder = regularOnly.path();
    // Only the regular font is copied, so the bold file is certain to be absent from this folder.
    std::filesystem::copy_file(std::filesystem::path(TextRasteriser::DefaultFontFolder) / TextRasteriser::RegularFontFile,
                               folder / TextRasteriser::RegularFontFile,
                               std::filesystem::copy_options::overwrite_existing);
    TextRasteriser rasteriser(folder.string());
    TextStyle bold;
    bold.bold = true;
    const RasterisedText drawn = rasteriser.render("Gleis voll!", bold);
    EXPECT_TRUE(drawn.ok()) << drawn.error;
    EXPECT_FALSE(drawn.image.empty());
}

TEST(TextRasteriserFonts, MissingFontIsReportedWithItsPath) {
    TextRasteriser rasteriser("/nonexistent/fonts");
    // Bold is tried as well because its fallback to regular finds no file here either, and that
    // failure must still name the folder.
    for (bool bold : {false, true}) {
        TextStyle style;
        style.bold = bold;
        const RasterisedText drawn = rasteriser.render("Track full!", style);
        EXPECT_FALSE(drawn.ok());
        EXPECT_NE(drawn.error.find("/nonexistent/fonts"), std::string::npos) << drawn.error;
        EXPECT_TRUE(drawn.image.empty());
    }
}

}  // namespace
}  // namespace shunter
