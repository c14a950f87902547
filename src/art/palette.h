// The game's colours in one place: the ten wagon colours with the symbol each
// wagon and locomotive carries, and the interface colours of panels, buttons,
// labels and the yard. Game code tints labels and effects from here so that
// everything on screen stays in one calm palette.
//
// The wagon colours start from the Okabe-Ito set, which stays apart for the
// common colour-vision deficiencies, spread in lightness so that they also
// differ in grey, and were nudged (by at most 3.4 CIEDE2000) until every pair
// stands at least 20 apart for typical vision and 10 with protanopia or
// deuteranopia; the symbols make every colour recognisable without colour.
#pragma once

#include <array>
#include <string_view>

#include "platform/image.h"

namespace shunter::art {

enum class WagonSymbol { Circle, Square, Triangle, Diamond, Star, Cross, Ring, Heart, Moon, Bars };

struct WagonColour {
    std::string_view name;
    Rgba8 body;
    WagonSymbol symbol;
};

inline constexpr int WagonColourCount = 10;

// Indexed by the colour number of a delivery cell (0 to 9).
inline constexpr std::array<WagonColour, WagonColourCount> WagonColours = {{
    {"vermillion", {226, 90, 4, 255}, WagonSymbol::Circle},
    {"sky", {63, 184, 244, 255}, WagonSymbol::Square},
    {"yellow", {240, 235, 16, 255}, WagonSymbol::Triangle},
    {"green", {46, 155, 107, 255}, WagonSymbol::Diamond},
    {"pink", {199, 124, 175, 255}, WagonSymbol::Star},
    {"blue", {0, 113, 190, 255}, WagonSymbol::Cross},
    {"orange", {238, 160, 17, 255}, WagonSymbol::Ring},
    {"pearl", {224, 227, 221, 255}, WagonSymbol::Heart},
    {"charcoal", {68, 69, 79, 255}, WagonSymbol::Moon},
    {"brown", {128, 87, 40, 255}, WagonSymbol::Bars},
}};

// Interface and yard colours.
namespace ui {
inline constexpr Rgba8 Ink{43, 49, 64, 255};          // text on light panels
inline constexpr Rgba8 InkSoft{96, 104, 122, 255};    // secondary text
inline constexpr Rgba8 TextOnDark{255, 252, 245, 255};
inline constexpr Rgba8 Paper{251, 246, 236, 255};     // dialog panels
inline constexpr Rgba8 PaperEdge{214, 198, 168, 255};
inline constexpr Rgba8 Header{62, 124, 177, 255};     // panel title band
inline constexpr Rgba8 ButtonGreen{59, 170, 110, 255};
inline constexpr Rgba8 ButtonBlue{62, 142, 208, 255};
inline constexpr Rgba8 ButtonRed{224, 96, 74, 255};
inline constexpr Rgba8 Gold{244, 182, 63, 255};       // coins and stars
inline constexpr Rgba8 Warning{232, 72, 56, 255};     // the warning light, refusal signs
inline constexpr Rgba8 LampRed{255, 84, 66, 255};
inline constexpr Rgba8 LampGreen{84, 222, 120, 255};
inline constexpr Rgba8 Steel{150, 158, 170, 255};
inline constexpr Rgba8 Sleeper{122, 84, 58, 255};
inline constexpr Rgba8 Meadow{150, 190, 138, 255};    // ground tile
inline constexpr Rgba8 Gravel{184, 174, 158, 255};
inline constexpr Rgba8 Skin{246, 205, 164, 255};      // the tutorial's pointing hand
}  // namespace ui

}  // namespace shunter::art
