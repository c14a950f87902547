/*
 * Converts byte colours to float ones and makes the empty objects, templates or live, that a
 * screen's parts hang from.
 */
#include "ui/template_builder.h"

#include "platform/engine/world.h"

namespace shunter::ui {

// Maps 0..255 onto 0..1, alpha included: 51 gives 0.2 and 255 gives 1.
Color colorOf(Rgba8 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

TemplateBuilder::TemplateBuilder(World& world, const localization::LocalizationTables& texts)
    : world_(world), texts_(texts) {}

ObjectHandle TemplateBuilder::templateRoot(const std::string& name, Vec3 local) const {
    ObjectHandle h = world_.createTemplate(name);
    world_.get(h)->setLocalPosition(local);
    return h;
}

ObjectHandle TemplateBuilder::node(const std::string& name, ObjectHandle parent, Vec3 local) const {
    ObjectHandle h = world_.createObject(name, parent);
    world_.get(h)->setLocalPosition(local);
    return h;
}

}  // namespace shunter::ui
