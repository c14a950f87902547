// Shows a named sprite on the first sprite renderer of an object or its
// children, as the menus' picture switches do; nothing without one.
#pragma once

#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"

namespace shunter {

inline void showPicture(GameObject& object, std::string_view sprite) {
    if (auto* renderer = object.getComponentInChildren<SpriteRenderer>()) renderer->setSprite(sprite);
}

}  // namespace shunter
