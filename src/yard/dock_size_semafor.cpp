/*
 * Chooses the lamp sprite by whether the dock is full; a renderer on the object itself comes
 * before the child's, and without either nothing changes.
 */
#include "yard/dock_size_semafor.h"

#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"

namespace shunter {

void DockSizeSemafor::SetDockAreaFull(bool isFull) {
    auto* sprite = getComponent<SpriteRenderer>();
    if (!sprite)
        if (GameObject* light = world().get(object().findChild(LightChild))) sprite = light->getComponent<SpriteRenderer>();
    if (sprite) sprite->setSprite(isFull ? Red : Green);
}

}  // namespace shunter
