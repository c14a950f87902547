#include "yard/locomotive.h"

#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "yard/dock_area.h"
#include "yard/target_walker.h"
#include "yard/vagon.h"

namespace shunter {

void locomotive::start() {
    Vec3 p = object().position();
    startXpozition = p.x;
    startYposition = p.y;
    startZposition = p.z;
    isForward = false;
}

void locomotive::drive(ObjectHandle path, float speed) {
    auto* walker = getComponent<TargetWalker>();
    if (!walker) {
        world().destroy(path);
        return;
    }
    walker->m_pathController = path;
    walker->m_speed = speed;
    walker->m_running = true;
    walker->resetController();
}

void locomotive::resetToBack(ObjectHandle path) {
    auto* sprite = getComponent<SpriteRenderer>();
    if (sprite) sprite->setEnabled(true);
    drive(path, DriveInSpeed);
    isForward = false;
    const dockarea* dock = world().component<dockarea>(object().parent());
    if (!sprite || !dock || dock->vagons.empty()) return;
    const vagon* first = world().component<vagon>(dock->vagons.front());
    if (first && first->color >= 0 && first->color < int(LocomotiveColors.size()))
        sprite->setSprite(LocomotiveColors[size_t(first->color)]);
}

void locomotive::resetToForward(ObjectHandle path) {
    drive(path, HaulOutSpeed);
    isForward = true;
}

void locomotive::update() {
    if (!isForward) return;
    const auto* walker = getComponent<TargetWalker>();
    if (walker && walker->m_running) return;
    for (ObjectHandle child : object().children())
        if (const GameObject* o = world().get(child); o && o->tag == "vagon") world().destroy(child);
    isForward = false;
    object().setPosition({startXpozition, startYposition, startZposition});
    if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setEnabled(false);
}

}  // namespace shunter
