// A bar that fills from its left end: a back part of `size` and a front part
// covering `fill` (0..1) of it, centred at its object. Each part is a sprite
// when one is set, tinted by its colour, else a plain colour. The front
// sprite is cut, not squeezed, to the filled share; with `keepEnds` each
// sprite is instead drawn in three pieces: its two end squares (half its
// height in texels, half the bar's height across) as they are, and its middle
// stretched between them, so a rounded bar stays round at any length and at
// any fill.
#pragma once

#include "platform/engine/renderer.h"
#include "platform/engine/sprite_registry.h"

namespace shunter {

class ProgressBar : public Renderer {
public:
    Vec2 size{2, 0.3f};       // world units before the object's scale
    Color backColor{0.2f, 0.2f, 0.2f, 1};
    Color fillColor{0.4f, 0.8f, 0.4f, 1};
    SpriteId backSprite = 0;
    SpriteId fillSprite = 0;
    bool keepEnds = false;

    // Clamped to 0..1 (not a number counts as 0).
    void setFill(float f);
    float fill() const { return fill_; }

    Bounds bounds() const override;
    void draw(std::vector<DrawItem>& out) const override;

private:
    float fill_ = 0;
};

}  // namespace shunter
