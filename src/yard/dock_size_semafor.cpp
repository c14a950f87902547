#include "yard/dock_size_semafor.h"

#include "platform/engine/sprite_renderer.h"

namespace shunter {

void DockSizeSemafor::SetDockAreaFull(bool isFull) {
    if (auto* sprite = getComponent<SpriteRenderer>()) sprite->setSprite(isFull ? Red : Green);
}

}  // namespace shunter
