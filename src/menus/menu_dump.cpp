#include "menus/menu_dump.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "ui/tap_router.h"

namespace shunter {

namespace {

// The caption a button shows: the first text label on it with any text.
std::string captionOf(const GameObject& button) {
    if (auto* label = button.getComponentInChildren<TextLabel>()) return label->text;
    return {};
}

bool drawnOnScreen(const GameObject& button) {
    if (!button.activeInHierarchy()) return false;
    for (ObjectHandle child : button.children()) {
        const GameObject* c = button.world().get(child);
        if (c && c->activeInHierarchy() && c->renderer() && c->renderer()->isVisible()) return true;
    }
    return button.renderer() && button.renderer()->isVisible();
}

}  // namespace

void dumpMenu(const World& world, bool touchBlocked, nlohmann::json& dump) {
    nlohmann::json& menu = dump["menu"];
    menu["scene"] = world.sceneName();
    menu["touchBlocked"] = touchBlocked;
    nlohmann::json buttons = nlohmann::json::array();
    for (ObjectHandle h : world.findAllWithTag(ButtonObjectTag)) {
        const GameObject* o = world.get(h);
        const auto* script = o->getComponent<ButtonScript>();
        const Vec3 p = o->position();
        buttons.push_back({{"name", o->name},
                           {"buttonTag", script ? script->buttonTag : std::string()},
                           {"label", captionOf(*o)},
                           {"x", p.x},
                           {"y", p.y},
                           {"visible", drawnOnScreen(*o)}});
    }
    menu["buttons"] = std::move(buttons);
}

}  // namespace shunter
