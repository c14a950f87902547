// The game's colours in one place: the ten wagon colours with the symbol each
// wagon and locomotive carries, and the interface colours of panels, buttons,
// labels and the yard. Game code tints labels and effects from here so that
// everything on screen stays in one calm palette.
//
// The wagon colours start from the Okabe-Ito set, which stays apart for the
// common colour-vision deficiencies, spread in lightness so that they also
// differ in grey; the symbols make every colour recognisable without colour.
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
    {"vermillion", {213, 94, 0, 255}, WagonSymbol::Circle},
    {"sky", {86, 180, 233, 255}, WagonSymbol::Square},
    {"yellow", {240, 228, 66, 255}, WagonSymbol::Triangle},
    {"green", {0, 158, 115, 255}, WagonSymbol::Diamond},
    {"pink", {204, 121, 167, 255}, WagonSymbol::Star},
    {"blue", {0, 114, 178, 255}, WagonSymbol::Cross},
    {"orange", {230, 159, 0, 255}, WagonSymbol::Ring},
    {"pearl", {232, 230, 222, 255}, WagonSymbol::Heart},
    {"charcoal", {58, 62, 76, 255}, WagonSymbol::Moon},
    {"brown", {140, 90, 43, 255}, WagonSymbol::Bars},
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
