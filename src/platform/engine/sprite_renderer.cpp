/*
 * Turns a sprite id into a draw item: the id is looked up in the world's registry at each call, so
 * a sprite repainted or removed under that id shows at once.
 */
#include "platform/engine/sprite_renderer.h"

#include "platform/engine/world.h"

namespace shunter {

namespace {

// The sprite rectangle's centre relative to the pivot, in local units.
Vec2 centreFromPivot(const Sprite& s) {
    Vec2 size = s.worldSize();
    // A pivot of (0.5, 0) on a sprite of 2 by 4 units gives (0, 2): the centre lies two units
    // above the object.
    return {(0.5f - s.pivot.x) * size.x, (0.5f - s.pivot.y) * size.y};
}

}  // namespace

void SpriteRenderer::setSprite(std::string_view name) { sprite = world().sprites().find(name); }

Bounds SpriteRenderer::bounds() const {
    const Sprite* s = world().sprites().get(sprite);
    if (!s) return {object().position(), {}};
    return localRectBounds(centreFromPivot(*s), s->worldSize());
}

void SpriteRenderer::draw(std::vector<DrawItem>& out) const {
    const Sprite* s = world().sprites().get(sprite);
    if (!s) return;
    DrawItem item = localRectItem(centreFromPivot(*s), s->worldSize());
    item.kind = DrawItem::Kind::Sprite;
    item.tint = color;
    // Two mirrorings cancel out, hence the inequality instead of an or.
    item.flipX = item.flipX != flipX;
    item.flipY = item.flipY != flipY;
    item.texture = s->texture;
    item.srcX = s->srcX;
    item.srcY = s->srcY;
    item.srcW = s->srcW;
    item.srcH = s->srcH;
    out.push_back(std::move(item));
}

}  // namespace shunter
