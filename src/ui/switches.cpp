// Switches: an on/off picture bound to a setting.
#include "platform/engine/engine.h"
#include "ui/template_builder.h"

namespace shunter::ui {

ObjectHandle TemplateBuilder::switchFace(const std::string& tag, ObjectHandle parent, Vec3 local, Vec2 size) const {
    ObjectHandle s = sprite(tag, parent, local, SwitchOn, size);
    GameObject* o = world_.get(s);
    o->tag = tag;
    // The object is scaled to the switch's size; the collider covers it.
    o->addComponent<BoxCollider>().size = {size.x / o->localScale().x, size.y / o->localScale().y};
    return s;
}

}  // namespace shunter::ui
