/*
 * Checks that the wagon colours can be told apart and that interface text can be read on its
 * background. A colour is turned from 8-bit sRGB into linear light, optionally passed through a
 * matrix that imitates a colour-vision deficiency, and converted to CIELAB, where pairs are
 * compared by plain distance and by CIEDE2000. The CIEDE2000 function is itself tested against
 * published values, since the palette limits rely on it. Text contrast takes a shorter path, from
 * linear light straight to a ratio of luminances.
 */
#include "art/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

namespace shunter::art {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

double toLinear(uint8_t c) {
    const double v = c / 255.0;
    // The sRGB curve has a straight piece near black: 10 / 255 = 0.039 falls on it, 11 / 255 =
    // 0.043 on the power curve. The matrices and luminance weights below are meant for linear
    // light, so channels must pass through here first.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct Lab {
    double l, a, b;
};

Lab labOfLinear(std::array<double, 3> rgb) {
    // Dividing by the white point brings white to about 1 in x, y and z, which makes a and b
    // nearly 0 for greys.
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    // The cube root is too steep near 0, so a straight line replaces it there; both give about
    // 0.207 where they meet. For black f is 16 / 116, which makes the lightness exactly 0 up to
    // rounding.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// How a colour looks with a colour-vision deficiency of full severity
// (Machado, Oliveira and Fernandes, 2009), in linear RGB.
Lab seenWith(const Matrix* m, Rgba8 c) {
    std::array<double, 3> rgb = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    // A null matrix stands for typical vision and leaves the colour as it is.
    if (m) {
        std::array<double, 3> out{};
        // The matrices have negative entries and some above 1, so saturated colours can leave the
        // range: pure blue gives -0.2 for red under the protan matrix and is held at 0.
        for (int i = 0; i < 3; ++i) out[i] = std::clamp((*m)[i][0] * rgb[0] + (*m)[i][1] * rgb[1] + (*m)[i][2] * rgb[2], 0.0, 1.0);
        rgb = out;
    }
    return labOfLinear(rgb);
}

double difference(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

double contrastRatio(Rgba8 p, Rgba8 q) {
    auto luminance = [](Rgba8 c) { return 0.2126 * toLinear(c.r) + 0.7152 * toLinear(c.g) + 0.0722 * toLinear(c.b); };
    // The added 0.05 keeps black from dividing by zero and sets the top of the scale: white
    // against black gives 1.05 / 0.05 = 21.
    const double a = luminance(p) + 0.05, b = luminance(q) + 0.05;
    // Larger over smaller, so the order of the arguments does not matter.
    return std::max(a, b) / std::min(a, b);
}

TEST(Palette, WagonColoursStayApartForEveryKindOfColourVision) {
    // Each row sums to 1 apart from rounding, so greys pass through unchanged. Keep that when
    // replacing a matrix.
    const Matrix protan = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    const Matrix deutan = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    const Matrix tritan = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    struct Vision {
        const char* name;
        const Matrix* matrix;
    };
    // A CIELAB difference of 15 is plainly visible at a glance on a small wagon.
    constexpr double Apart = 15;
    for (const Vision v : {Vision{"typical", nullptr}, Vision{"protanopia", &protan}, Vision{"deuteranopia", &deutan},
                           Vision{"tritanopia", &tritan}})
        for (int i = 0; i < WagonColourCount; ++i)
            for (int j = i + 1; j < WagonColourCount; ++j)
                EXPECT_GE(difference(seenWith(v.matrix, WagonColours[i].body), seenWith(v.matrix, WagonColours[j].body)), Apart)
                    << WagonColours[i].name << " and " << WagonColours[j].name << " with " << v.name;
}

// The CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation), which
// weighs lightness, chroma and hue as the eye does better than plain CIELAB
// distance, most of all between saturated oranges and reds.
double ciede2000(Lab p, Lab q) {
    constexpr double Degrees = 180.0 / 3.14159265358979323846;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cMean = (c1 + c2) / 2;
    // Stretches a for colours of low chroma: at chroma 0 g is 0.5 and a grows by half, while for
    // strong colours g approaches 0.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        const double h = std::atan2(b, a) * Degrees;
        // atan2 gives -180 to 180 degrees; the formulas below expect 0 to 360.
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    // A grey has no hue, so with zero chroma on either side the hue difference stays 0.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 degrees is -340, corrected to 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    // dH is a chord length, not an angle, which puts it on the same scale as chroma; dividing by
    // Degrees returns to radians for sin.
    const double dL = q.l - p.l, dC = c2p - c1p, dH = 2 * std::sqrt(c1p * c2p) * std::sin(dh / 2 / Degrees);
    const double lMean = (p.l + q.l) / 2, cpMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    // The mean must lie on the short arc too: 350 and 10 sum to 360, and subtracting 360 before
    // halving gives 0, not 180. With a grey the plain sum stays, which is the other colour's hue
    // because the grey's is 0.
    if (c1p * c2p != 0) hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
    const double t = 1 - 0.17 * std::cos((hMean - 30) / Degrees) + 0.24 * std::cos(2 * hMean / Degrees) +
                     0.32 * std::cos((3 * hMean + 6) / Degrees) - 0.20 * std::cos((4 * hMean - 63) / Degrees);
    // Largest at hue 275, in the blues, and fading quickly away from it; through rt it couples the
    // chroma and hue differences there.
    const double rotation = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + std::pow(25.0, 7)));
    // Smallest at lightness 50, where it is 1; differences between very dark or very light colours
    // weigh less.
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(2 * rotation / Degrees) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

TEST(Palette, Ciede2000MatchesThePublishedPairs) {
    // Pairs 1, 7 and 17 of Sharma, Wu and Dalal's test data.
    EXPECT_NEAR(ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    // The first colour is neutral, so this pair runs the zero-chroma branches.
    EXPECT_NEAR(ciede2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    EXPECT_NEAR(ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

// Two wagons side by side must read as two colours at a glance, also for the
// players with the two common red-green deficiencies.
TEST(Palette, WagonColoursStayApartByCiede2000) {
    const Matrix protan = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    const Matrix deutan = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    struct Vision {
        const char* name;
        const Matrix* matrix;
        double apart;
    };
    // Each kind of vision has its own limit: 20 for typical sight, and 10 for the two
    // deficiencies, where fewer hues remain to tell colours apart.
    for (const Vision v : {Vision{"typical", nullptr, 20}, Vision{"protanopia", &protan, 10},
                           Vision{"deuteranopia", &deutan, 10}})
        for (int i = 0; i < WagonColourCount; ++i)
            for (int j = i + 1; j < WagonColourCount; ++j)
                EXPECT_GE(ciede2000(seenWith(v.matrix, WagonColours[i].body), seenWith(v.matrix, WagonColours[j].body)),
                          v.apart)
                    << WagonColours[i].name << " and " << WagonColours[j].name << " with " << v.name;
}

TEST(Palette, EveryColourHasItsOwnSymbolAndName) {
    // Sets drop duplicates, so a symbol or name used twice makes the size fall short of the
    // palette's.
    std::set<WagonSymbol> symbols;
    std::set<std::string_view> names;
    for (const WagonColour& c : WagonColours) {
        symbols.insert(c.symbol);
        names.insert(c.name);
        // The difference and contrast functions ignore alpha, so their results hold for opaque
        // bodies only.
        EXPECT_EQ(c.body.a, 255) << c.name;
    }
    EXPECT_EQ(symbols.size(), WagonColours.size());
    EXPECT_EQ(names.size(), WagonColours.size());
}

TEST(Palette, TextColoursAreReadableOnTheirBackgrounds) {
    struct Pair {
        const char* name;
        Rgba8 text, background;
        double least;  // 4.5 for body text, 3 for large labels on buttons and bands
    };
    // Ink on paper is held to 7, stricter than the 4.5 that body text needs.
    const Pair pairs[] = {
        {"ink on paper", ui::Ink, ui::Paper, 7},
        {"soft ink on paper", ui::InkSoft, ui::Paper, 4.5},
        {"title on the header band", ui::TextOnDark, ui::Header, 3},
        {"label on a blue button", ui::TextOnDark, ui::ButtonBlue, 3},
        {"label on a red button", ui::TextOnDark, ui::ButtonRed, 3},
        {"sign text on the warning red", ui::TextOnDark, ui::Warning, 3},
    };
    for (const Pair& p : pairs) EXPECT_GE(contrastRatio(p.text, p.background), p.least) << p.name;
}

}  // namespace
}  // namespace shunter::art
