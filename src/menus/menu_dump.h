// What the menu screens add to the scene's dump under "menu": the scene, the
// controller's touch lock and every live button (object tagged "Button") with
// its name, `buttonTag`, shown caption, world position and whether it is drawn
// on screen. Each screen's controller calls dumpMenu(); its parts (the scroll,
// the page, the map's marker, the counters, the language selector) add their
// own keys beside.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace shunter {

class World;

void dumpMenu(const World& world, bool touchBlocked, nlohmann::json& dump);

}  // namespace shunter
