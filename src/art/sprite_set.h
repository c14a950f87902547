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

// The whole set at `pixelsPerUnit` pixels per world unit (clamped to 4 to 512).
SpriteSet drawSpriteSet(float pixelsPerUnit);

// The set's names in its order, without drawing anything.
std::vector<std::string> spriteNames();

// One sprite by name, or an empty image for a name the set does not have.
NamedImage drawSprite(std::string_view name, float pixelsPerUnit);

// The symbol of a wagon colour alone, white on transparent, in a square of
// `size` units: what tells the colours apart without colour.
Image drawWagonSymbol(WagonSymbol symbol, float size, float pixelsPerUnit);

}  // namespace shunter::art
