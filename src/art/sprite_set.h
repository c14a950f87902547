// Every sprite of the game, drawn by code when the game starts: wagons and
// locomotives in the ten colours with their symbols, track, lamps, markers,
// panels, buttons, icons and background tiles. The scene system draws the set
// once at the screen's pixel density and uploads each image as a texture;
// sprite renderers then refer to sprites by name.
//
// Sizes are in world units (the yard's coordinates); an image is its world
// size times the density the caller asks for, so sprites stay crisp on
// high-density screens. Where a sprite has a natural standing line (wagons,
// locomotives, the track's rail top), it is documented at its drawing function.
//
// The sprites, with their world sizes:
//   wagon_0..9 1.96 x 1.2 (wheels on the bottom edge, buffers at the sides),
//   locomotive_0..9 2.6 x 1.9 (nose left, wheels on the bottom edge),
//   track 2 x 0.8 (tiles along x, rail top on the centre line), switch_track
//   1.2 x 2 (tiles along y), dock_blocked 10.4 x 1.3, lamp_red, lamp_green
//   0.6 x 0.6, semaphore_on, semaphore_off 1 x 1.7, sign_plate 4.4 x 1.3,
//   panel 10 x 7, panel_small 7 x 4.5, button_wide_green/_blue/_red 4.2 x 1.4,
//   button_round, button_round_green 1.5 x 1.5, promo_phone 2 x 3.8 (its
//   screen a see-through window of 1.6 x 3.17 in the middle), level_open, level_closed
//   3.6 x 3.6, switch_on, switch_off 1.6 x 0.9, map_marker 1 x 1.4 (point at
//   the bottom middle), difficulty_easy/_medium/_hard 1.2 x 1, flag_EN, _RU,
//   _PT, _FR, _ES, _DE 1.5 x 1, overlay_dim 1 x 1 (opaque: tint its alpha),
//   bar_track and bar_fill 3 x 0.5 (a progress bar's groove and fill, pale
//   for tinting, to be drawn with their ends kept),
//   wagon_highlight 2.2 x 1.6 (a glow behind a lifted wagon), fx_puff
//   1.2 x 1, fx_sparkle and fx_ripple 1 x 1 (effects),
//   ground 4 x 4 and gravel 2 x 2 (seamless tiles), and the 1 x 1 icons
//   icon_undo, _restart, _pause, _play, _music_on, _music_off, _coin,
//   _thinking, _hand (fingertip near the top middle), _lock, _star,
//   _star_empty, _check, _cross, _no_entry, _arrow_left, _arrow_right, _home, _help, _video,
//   _clock, _crown (boss levels), page_dot 1 x 1 (white, for tinting). Light glyph icons are meant to sit on the
//   round buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/palette.h"
#include "platform/image.h"

namespace shunter::art {

struct NamedImage {
    std::string name;
    Image image;
    float worldWidth = 0, worldHeight = 0;
};

struct SpriteSet {
    std::vector<NamedImage> sprites;  // in a fixed order: wagons, locomotives, yard, interface, tiles
    // Nullptr when there is no sprite of that name.
    const NamedImage* find(std::string_view name) const;
};

// "wagon_0" ... "wagon_9" and "locomotive_0" ... "locomotive_9"; the colour
// number must be 0 to WagonColourCount - 1.
std::string wagonSpriteName(int colour);
std::string locomotiveSpriteName(int colour);

// Densities the set is drawn at: below the least nothing is recognisable,
// above the most a full-screen panel would take hundreds of megabytes to paint.
inline constexpr float LeastPixelsPerUnit = 4, MostPixelsPerUnit = 256;

// The whole set at `pixelsPerUnit` pixels per world unit, clamped to the
// range above (a NaN counts as the least).
SpriteSet drawSpriteSet(float pixelsPerUnit);

// The set's names in its order, without drawing anything.
std::vector<std::string> spriteNames();

// One sprite by name, or an empty image for a name the set does not have.
NamedImage drawSprite(std::string_view name, float pixelsPerUnit);

// The symbol of a wagon colour alone, white on transparent, in a square of
// `size` units: what tells the colours apart without colour. Empty for a size
// that is not positive or would be over 4096 pixels across.
Image drawWagonSymbol(WagonSymbol symbol, float size, float pixelsPerUnit);

}  // namespace shunter::art
