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
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct Lab {
    double l, a, b;
};

Lab labOfLinear(std::array<double, 3> rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// How a colour looks with a colour-vision deficiency of full severity
// (Machado, Oliveira and Fernandes, 2009), in linear RGB.
Lab seenWith(const Matrix* m, Rgba8 c) {
    std::array<double, 3> rgb = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    if (m) {
        std::array<double, 3> out{};
        for (int i = 0; i < 3; ++i) out[i] = std::clamp((*m)[i][0] * rgb[0] + (*m)[i][1] * rgb[1] + (*m)[i][2] * rgb[2], 0.0, 1.0);
        rgb = out;
    }
    return labOfLinear(rgb);
}

double difference(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

double contrastRatio(Rgba8 p, Rgba8 q) {
    auto luminance = [](Rgba8 c) { return 0.2126 * toLinear(c.r) + 0.7152 * toLinear(c.g) + 0.0722 * toLinear(c.b); };
    const double a = luminance(p) + 0.05, b = luminance(q) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

TEST(Palette, WagonColoursStayApartForEveryKindOfColourVision) {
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

TEST(Palette, EveryColourHasItsOwnSymbolAndName) {
    std::set<WagonSymbol> symbols;
    std::set<std::string_view> names;
    for (const WagonColour& c : WagonColours) {
        symbols.insert(c.symbol);
        names.insert(c.name);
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
