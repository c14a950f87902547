/*
 * Checks the drawn sprites for what the game relies on: names, sizes, solid pixels, and pictures
 * that line up. Most tests read one set that is drawn on first use and shared, while those that
 * need another density or a second drawing call the drawing functions themselves. Nothing is
 * compared with stored pictures; the tests count, average or compare pixels, so artwork may change
 * as long as these properties hold. Pixel sizes follow from a sprite's world size times the
 * density.
 */
#include "art/sprite_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace shunter::art {
namespace {

constexpr float Density = 24;

const SpriteSet& sharedSet() {
    // Drawn once, on the first call, and const, so no test can change what the others read.
    static const SpriteSet set = drawSpriteSet(Density);
    return set;
}

long opaquePixels(const Image& image, uint8_t atLeast = 1) {
    long n = 0;
    // Each comparison adds 0 or 1. With the default limit, any pixel that is not fully transparent
    // counts.
    for (const Rgba8 p : image.pixels) n += p.a >= atLeast;
    return n;
}

TEST(SpriteSet, HoldsEverySpriteTheGameAsksFor) {
    std::vector<std::string> wanted = {"track", "switch_track", "dock_blocked", "lamp_red", "lamp_green",
                                       "semaphore_on", "semaphore_off", "sign_plate", "panel", "panel_small",
                                       "button_wide_green", "button_wide_blue", "button_wide_red", "button_round",
                                       "icon_undo", "icon_restart", "icon_pause", "icon_play", "icon_music_on",
                                       "icon_music_off", "icon_coin", "icon_thinking", "icon_hand", "icon_lock",
                                       "icon_star", "icon_check", "ground", "gravel"};
    // Built from the palette, so a colour added there needs a wagon and a locomotive sprite before
    // this passes.
    for (int colour = 0; colour < WagonColourCount; ++colour) {
        wanted.push_back(wagonSpriteName(colour));
        wanted.push_back(locomotiveSpriteName(colour));
    }
    for (const std::string& name : wanted) EXPECT_NE(sharedSet().find(name), nullptr) << name;
    // An unknown name gives a null pointer.
    EXPECT_EQ(sharedSet().find("no_such_sprite"), nullptr);
}

TEST(SpriteSet, NamesAreUniqueAndListedInTheSetsOrder) {
    const std::vector<std::string> names = spriteNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Must stop the test here: the loop below indexes both lists with one counter.
    ASSERT_EQ(names.size(), sharedSet().sprites.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(sharedSet().sprites[i].name, names[i]);
}

TEST(SpriteSet, EverySpriteHasInkAndItsWorldSizeInPixels) {
    for (const NamedImage& sprite : sharedSet().sprites) {
        // Rounded to the nearest pixel: a width of 1.52 units at density 24 is 36.48, so 36
        // pixels.
        EXPECT_EQ(sprite.image.width, static_cast<int>(std::lround(sprite.worldWidth * Density))) << sprite.name;
        EXPECT_EQ(sprite.image.height, static_cast<int>(std::lround(sprite.worldHeight * Density))) << sprite.name;
        // The limit of 200 leaves out soft shadows and smoothed edges, so a sprite made of nothing
        // else fails.
        EXPECT_GT(opaquePixels(sprite.image, 200), 0) << sprite.name << " has no solid ink";
    }
}

TEST(SpriteSet, DrawingIsDeterministic) {
    // A second full drawing must match the shared one pixel for pixel, so drawing may not depend
    // on unseeded randomness or on anything left over from the first run.
    const SpriteSet again = drawSpriteSet(Density);
    ASSERT_EQ(again.sprites.size(), sharedSet().sprites.size());
    for (size_t i = 0; i < again.sprites.size(); ++i)
        EXPECT_TRUE(again.sprites[i].image.pixels == sharedSet().sprites[i].image.pixels) << again.sprites[i].name;
}

TEST(SpriteSet, DensityIsClampedAndImpossibleRequestsGiveNothing) {
    struct Case {
        float density;
        int starWidth;
    };
    // The star is one unit wide, so its width in pixels shows the density really used. Negative,
    // zero and NaN densities end at 4, 1e9 at 256, and 50 is kept.
    for (const Case c : {Case{-3, 4}, Case{0, 4}, Case{std::nanf(""), 4}, Case{1e9f, 256}, Case{50, 50}}) {
        const NamedImage star = drawSprite("icon_star", c.density);
        EXPECT_EQ(star.image.width, c.starWidth) << c.density;
    }
    EXPECT_TRUE(drawSprite("no_such_sprite", Density).image.empty());
    // Unlike the density, the symbol's size is not clamped: zero, NaN or an enormous value gives
    // an empty image.
    EXPECT_TRUE(drawWagonSymbol(WagonSymbol::Star, 0, Density).empty());
    EXPECT_TRUE(drawWagonSymbol(WagonSymbol::Star, std::nanf(""), Density).empty());
    EXPECT_TRUE(drawWagonSymbol(WagonSymbol::Star, 1e6f, Density).empty());
}

// Drawn at twice the density and halved again, a sprite must look the same:
// nothing in a drawing may depend on the pixel size but its sharpness.
TEST(SpriteSet, LooksTheSameAtEveryDensity) {
    for (const std::string& name : spriteNames()) {
        const Image coarse = drawSprite(name, 20).image, fine = drawSprite(name, 40).image;
        // Holds only if rounding agrees at both densities. A width of 1.03 units would fail, since
        // 20.6 rounds to 21 while 41.2 rounds to 41, not 42. Keep this in mind when choosing world
        // sizes.
        ASSERT_EQ(fine.width, coarse.width * 2) << name;
        ASSERT_EQ(fine.height, coarse.height * 2) << name;
        double difference = 0;
        for (int y = 0; y < coarse.height; ++y)
            for (int x = 0; x < coarse.width; ++x) {
                // Premultiplied average of the four fine pixels under the coarse one.
                double r = 0, g = 0, b = 0, a = 0;
                for (int k = 0; k < 4; ++k) {
                    // k counts through the two by two block: the remainder picks the column, the
                    // quotient the row.
                    const Rgba8 p = fine.at(2 * x + k % 2, 2 * y + k / 2);
                    // Weighted by alpha, so the colour stored in a transparent pixel has no
                    // influence on the average.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
                const Rgba8 q = coarse.at(x, y);
                // Dividing by 4 averages the block, and dividing by 255 returns the product of
                // colour and alpha to the 0 to 255 scale.
                difference += std::abs(r / 4 / 255 - q.r * q.a / 255.0) + std::abs(g / 4 / 255 - q.g * q.a / 255.0) +
                              std::abs(b / 4 / 255 - q.b * q.a / 255.0) + std::abs(a / 4 - q.a);
            }
        // The mean over all pixels and the four channels must stay under 4 levels of 255. That
        // leaves room for edges that are sharper at the finer density, not for a part that moves
        // or changes width.
        EXPECT_LT(difference / (4.0 * coarse.width * coarse.height), 4.0) << name;
    }
}

// Each symbol alone as a mask (alpha at least half): every two must differ
// over a good part of their area, or colours could be told apart only by colour.
TEST(WagonSymbols, EveryTwoSymbolsDifferInShape) {
    std::vector<std::vector<bool>> masks;
    for (const WagonColour& c : WagonColours) {
        // One size and density for all symbols: the comparison below walks two masks with one
        // index and needs them equally long.
        const Image image = drawWagonSymbol(c.symbol, 1, 32);
        std::vector<bool> mask;
        for (const Rgba8 p : image.pixels) mask.push_back(p.a >= 128);
        masks.push_back(mask);
    }
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t j = i + 1; j < masks.size(); ++j) {
            // area counts pixels covered by either symbol, differing those covered by just one.
            // With 400 covered pixels, more than 50 must differ; empty space around the symbols
            // does not dilute the result.
            long differing = 0, area = 0;
            for (size_t k = 0; k < masks[i].size(); ++k) {
                differing += masks[i][k] != masks[j][k];
                area += masks[i][k] || masks[j][k];
            }
            EXPECT_GT(differing, area / 8) << WagonColours[i].name << " and " << WagonColours[j].name;
        }
}

TEST(WagonSymbols, EveryWagonAndLocomotiveLooksDifferent) {
    for (int i = 0; i < WagonColourCount; ++i)
        for (int j = i + 1; j < WagonColourCount; ++j) {
            // Exact comparison: two colours that ended up with the same picture would fail here.
            EXPECT_FALSE(sharedSet().find(wagonSpriteName(i))->image.pixels ==
                         sharedSet().find(wagonSpriteName(j))->image.pixels);
            EXPECT_FALSE(sharedSet().find(locomotiveSpriteName(i))->image.pixels ==
                         sharedSet().find(locomotiveSpriteName(j))->image.pixels);
        }
}

// The size indicator's two states must differ in grey too, for players who
// cannot tell red from green.
TEST(SpriteSet, SizeLampsDifferWithoutColour) {
    const Image& red = sharedSet().find("lamp_red")->image;
    const Image& green = sharedSet().find("lamp_green")->image;
    // Grey as a red-green blind player sees it: red and green set to their mean.
    auto redGreenBlind = [](Rgba8 p) {
        // Pure red and pure green both get a mean of 127 and so the same grey. The lamps therefore
        // have to differ in brightness, blue or shape.
        const int mean = (p.r + p.g) / 2;
        // Scaled by alpha, so a pixel inked in one lamp and transparent in the other can count as
        // a difference too.
        return (0.2126 * mean + 0.7152 * mean + 0.0722 * p.b) * p.a / 255;
    };
    double differing = 0;
    for (size_t i = 0; i < red.pixels.size(); ++i)
        differing += std::abs(redGreenBlind(red.pixels[i]) - redGreenBlind(green.pixels[i])) > 48;
    // More than one pixel in forty must differ by over 48 grey levels.
    EXPECT_GT(differing, red.pixels.size() / 40.0);
}

// Where the yard stands its vehicles and lays its rails, the pictures must agree.
TEST(SpriteGeometry, VehiclesStandOnTheirBottomEdge) {
    for (int colour = 0; colour < WagonColourCount; ++colour)
        for (const std::string& name : {wagonSpriteName(colour), locomotiveSpriteName(colour)}) {
            const Image& image = sharedSet().find(name)->image;
            // Stays -1 if no pixel is solid, which fails the check below.
            int lowestSolid = -1;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    if (image.at(x, y).a >= 250) lowestSolid = y;
            // A solid pixel must lie in one of the last three rows: in a picture 60 pixels high,
            // row 57, 58 or 59.
            EXPECT_GE(lowestSolid, image.height - 3) << name << ": the wheels float";
        }
}

TEST(SpriteGeometry, WagonCouplersReachBothSides) {
    const Image& wagon = sharedSet().find(wagonSpriteName(0))->image;
    // The outermost columns on both sides must be solid somewhere, or a gap would show between
    // wagons standing edge to edge.
    for (int x : {0, wagon.width - 1}) {
        bool solid = false;
        for (int y = 0; y < wagon.height; ++y) solid = solid || wagon.at(x, y).a >= 128;
        EXPECT_TRUE(solid) << "column " << x;
    }
}

TEST(SpriteGeometry, RailTopRunsAlongTheTracksCentreLine) {
    // A higher density than the shared set, so the two pixels checked on either side of the centre
    // are only 0.02 units away.
    const NamedImage track = drawSprite("track", 100);
    const int centre = track.image.height / 2;
    // Every seventh column is enough to follow the rail along its length.
    for (int x = 0; x < track.image.width; x += 7) {
        // Clear just above the centre and opaque just below it: the top of the rail lies on the
        // centre line itself.
        EXPECT_EQ(track.image.at(x, centre - 2).a, 0) << x;
        EXPECT_EQ(track.image.at(x, centre + 2).a, 255) << x;
    }
}

// Repeated side by side, a tile must not show its edges: the step across
// the seam is no larger than the steps between neighbouring columns inside.
double meanStep(const Image& image, bool acrossColumns, int a, int b) {
    double sum = 0;
    // a and b are columns when acrossColumns is set and rows otherwise; the loop runs along the
    // other direction.
    const int count = acrossColumns ? image.height : image.width;
    for (int i = 0; i < count; ++i) {
        const Rgba8 p = acrossColumns ? image.at(a, i) : image.at(i, a);
        const Rgba8 q = acrossColumns ? image.at(b, i) : image.at(i, b);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    // The mean per pixel of the four channel differences added together, so tiles of different
    // sizes can share one limit.
    return sum / count;
}

TEST(SpriteGeometry, TilesRepeatWithoutSeams) {
    struct Case {
        const char* name;
        bool horizontally, vertically;
    };
    // Track is checked only left to right and the switch track only top to bottom, the directions
    // in which they are repeated.
    for (const Case c : {Case{"ground", true, true}, Case{"gravel", true, true}, Case{"track", true, false},
                         Case{"switch_track", false, true}}) {
        // Binding a reference to a member of the temporary keeps the whole temporary alive until
        // the end of the loop body.
        const Image& image = drawSprite(c.name, 64).image;
        for (bool acrossColumns : {true, false}) {
            if (acrossColumns ? !c.horizontally : !c.vertically) continue;
            const int n = acrossColumns ? image.width : image.height;
            double inside = 0;
            for (int k = 0; k + 1 < n; ++k) inside += meanStep(image, acrossColumns, k, k + 1);
            inside /= n - 1;
            // Compares the last line with the first, as they meet when the tile is laid beside
            // itself. If steps inside average 2, the seam may reach 10; the constant 4 keeps
            // nearly flat tiles from failing over tiny differences.
            EXPECT_LE(meanStep(image, acrossColumns, n - 1, 0), 3 * inside + 4)
                << c.name << (acrossColumns ? " left to right" : " top to bottom");
        }
        if (c.horizontally && c.vertically) {
            // A tile repeated in both directions has to be opaque everywhere, or whatever lies
            // behind it would show through.
            EXPECT_EQ(opaquePixels(image, 255), long(image.pixels.size())) << c.name;
        }
    }
}

}  // namespace
}  // namespace shunter::art
