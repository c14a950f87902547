// Panels and pictures: sprites sized in world units.
#include "platform/engine/engine.h"
#include "ui/template_builder.h"

namespace shunter::ui {

// The size is reached through the object's local scale, which replaces any scale set before.
void TemplateBuilder::addSprite(ObjectHandle on, std::string_view spriteName, Vec2 size, Color tint) const {
    GameObject* o = world_.get(on);
    if (!o) return;
    auto& r = o->addComponent<SpriteRenderer>();
    r.setSprite(spriteName);
    r.color = tint;
    // Without a known sprite and a positive size on both axes the scale is left alone; dialog()
    // sets its veil's scale itself.
    if (const Sprite* s = world_.sprites().get(r.sprite); s && size.x > 0 && size.y > 0) {
        const Vec2 own = s->worldSize();
        // A sprite 2 units wide that should be 5 wide gets 2.5.
        if (own.x > 0 && own.y > 0) o->setLocalScale({size.x / own.x, size.y / own.y, 1});
    }
}

ObjectHandle TemplateBuilder::sprite(const std::string& name, ObjectHandle parent, Vec3 local,
                                     std::string_view spriteName, Vec2 size, Color tint) const {
    ObjectHandle h = node(name, parent, local);
    addSprite(h, spriteName, size, tint);
    return h;
}

}  // namespace shunter::ui
