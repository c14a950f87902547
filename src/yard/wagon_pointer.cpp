#include "yard/wagon_pointer.h"

#include "platform/engine/box_collider.h"
#include "platform/engine/world.h"
#include "yard/dock_area.h"

namespace shunter {

ObjectHandle WagonPointer::dockUnderTip() const {
    const Vec3 at = object().position();
    for (ObjectHandle d : docks)
        if (const auto* box = world().component<BoxCollider>(d); box && box->contains({at.x, at.y})) return d;
    return {};
}

Vec3 WagonPointer::aim() const {
    Vec3 at = object().position();
    const auto* dock = world().component<dockarea>(dockUnderTip());
    // Only the wagon's place along the track: a selected wagon lifts and a
    // travelling one swings, and the finger should not jump about with them.
    if (const GameObject* wagon = dock ? world().get(dock->getLastVagonRef()) : nullptr) at.x = wagon->position().x;
    return at;
}

void WagonPointer::update() {
    GameObject* drawing = world().get(finger);
    if (!drawing) return;
    const Vec3 at = aim();
    drawing->setPosition({at.x - tip.x, at.y - tip.y, at.z});
}

void WagonPointer::afterCopy(const CopyMap& copy) { finger = copy(finger); }

}  // namespace shunter
