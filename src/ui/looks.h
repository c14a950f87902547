// The looks the screen kit draws with: text styles, button faces and dialog
// panels, all in world units.
#pragma once

#include <string_view>

#include "art/palette.h"
#include "platform/draw_list.h"
#include "platform/math_types.h"
#include "platform/text_align.h"

namespace shunter::ui {

Color colorOf(Rgba8 c);

struct TextStyle {
    float size = 0.5f;  // line height, world units
    Rgba8 color = art::ui::Ink;
    TextAlign align = TextAlign::Centre;
};

struct ButtonLook {
    std::string_view face;  // sprite of the face
    Vec2 size;              // world units; the collider covers it
};

inline constexpr ButtonLook WideGreen{"button_wide_green", {4.2f, 1.4f}};
inline constexpr ButtonLook WideBlue{"button_wide_blue", {4.2f, 1.4f}};
inline constexpr ButtonLook WideRed{"button_wide_red", {4.2f, 1.4f}};
inline constexpr ButtonLook Round{"button_round", {1.5f, 1.5f}};
inline constexpr ButtonLook RoundGreen{"button_round_green", {1.5f, 1.5f}};

// What a dialog's panel looks like: its sprite drawn at `size`, and where
// its title band's middle is (from the panel's centre, world units).
struct PanelLook {
    std::string_view sprite;
    Vec2 size;
    float titleY;
    float titleWidth;
};

}  // namespace shunter::ui
