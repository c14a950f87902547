/*
 * Draws the bar as one or two parts, back first and then the filled share, both measured from the
 * same left edge. Each part becomes a single rectangle or, with keepEnds and a sprite, up to three
 * pieces that take different columns of the same sprite. Geometry is in the object's local units,
 * and localRectItem applies its transform.
 */
#include "platform/engine/progress_bar.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace shunter {

// Written as comparisons so that NaN fails f > 0 and ends as 0.
void ProgressBar::setFill(float f) { fill_ = f > 0 ? (f < 1 ? f : 1.f) : 0.f; }

Bounds ProgressBar::bounds() const { return localRectBounds({}, size); }

void ProgressBar::draw(std::vector<DrawItem>& out) const {
    auto piece = [&](Vec2 centre, Vec2 pieceSize, const Sprite* s, Color colour, int srcX, int srcW) {
        DrawItem item = localRectItem(centre, pieceSize);
        item.tint = colour;
        if (s) {
            item.kind = DrawItem::Kind::Sprite;
            item.texture = s->texture;
            item.srcX = srcX;
            item.srcY = s->srcY;
            item.srcW = srcW;
            item.srcH = s->srcH;
        } else {
            item.kind = DrawItem::Kind::Fill;
        }
        out.push_back(std::move(item));
    };
    // One part from its left edge `left`, `width` across.
    auto part = [&](float left, float width, SpriteId spriteId, Color colour, float share) {
        const Sprite* s = world().sprites().get(spriteId);
        if (!s || !keepEnds) {
            // The source is cut by the same share as the width, rounded and at least one texel: 64
            // texels at 0.3 give 19.
            int srcW = s ? std::max(1, int(float(s->srcW) * share + 0.5f)) : 0;
            piece({left + width * 0.5f, 0}, {width, size.y}, s, colour, s ? s->srcX : 0, srcW);
            return;
        }
        if (!(width > 0) || !(size.y > 0)) return;  // nothing to round
        // The end squares may not overlap in the source, hence the limit of half the width. A 64
        // by 16 sprite has ends of 8 texels and a middle of 48.
        const int capTexels = std::max(1, std::min(s->srcH / 2, s->srcW / 2));
        const int middleTexels = std::max(1, s->srcW - 2 * capTexels);
        // A part too short for both ends whole gets each end at half its width.
        const float cap = std::min(size.y * 0.5f, width * 0.5f);
        const float middle = width - 2 * cap;
        piece({left + cap * 0.5f, 0}, {cap, size.y}, s, colour, s->srcX, capTexels);
        // No middle is left once the part is no wider than the bar is high. The source offset is
        // limited so that even a sprite one texel wide is read inside its own columns.
        if (middle > 0)
            piece({left + cap + middle * 0.5f, 0}, {middle, size.y}, s, colour,
                  s->srcX + std::min(capTexels, s->srcW - middleTexels), middleTexels);
        piece({left + width - cap * 0.5f, 0}, {cap, size.y}, s, colour, s->srcX + s->srcW - capTexels, capTexels);
    };
    const float left = -size.x * 0.5f;
    part(left, size.x, backSprite, backColor, 1);
    if (fill_ <= 0) return;
    // With size.x 2 and fill 0.25 the part starts at -1, is 0.5 wide and so is centred at -0.75.
    part(left, size.x * fill_, fillSprite, fillColor, fill_);
}

}  // namespace shunter
