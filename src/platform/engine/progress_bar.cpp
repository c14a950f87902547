#include "platform/engine/progress_bar.h"

#include "platform/engine/world.h"

namespace shunter {

void ProgressBar::setFill(float f) { fill_ = f > 0 ? (f < 1 ? f : 1.f) : 0.f; }

Bounds ProgressBar::bounds() const { return localRectBounds({}, size); }

void ProgressBar::draw(std::vector<DrawItem>& out) const {
    auto part = [&](Vec2 centre, Vec2 partSize, SpriteId spriteId, Color colour, float share) {
        DrawItem item = localRectItem(centre, partSize);
        item.tint = colour;
        if (const Sprite* s = world().sprites().get(spriteId)) {
            item.kind = DrawItem::Kind::Sprite;
            item.texture = s->texture;
            item.srcX = s->srcX;
            item.srcY = s->srcY;
            item.srcW = std::max(1, int(float(s->srcW) * share + 0.5f));
            item.srcH = s->srcH;
        } else {
            item.kind = DrawItem::Kind::Fill;
        }
        out.push_back(std::move(item));
    };
    part({}, size, backSprite, backColor, 1);
    if (fill_ <= 0) return;
    float w = size.x * fill_;
    part({-size.x * 0.5f + w * 0.5f, 0}, {w, size.y}, fillSprite, fillColor, fill_);
}

}  // namespace shunter
