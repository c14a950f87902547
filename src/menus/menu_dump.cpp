/*
 * Writes the part of the dump that the menu screens share. dumpMenu() goes through the objects
 * tagged as buttons and uses the two helpers for the caption and for whether anything of the
 * button is drawn.
 */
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

// Some drawing of the button or its parts is on screen.
bool drawnOnScreen(const GameObject& object) {
    // An inactive object ends the search here, since its children can't be active in the hierarchy
    // either.
    if (!object.activeInHierarchy()) return false;
    if (object.renderer() && object.renderer()->isVisible()) return true;
    // Goes down the whole tree and stops at the first visible part, so a button drawn only by its
    // children still counts.
    for (ObjectHandle child : object.children())
        if (const GameObject* c = object.world().get(child); c && drawnOnScreen(*c)) return true;
    return false;
}

}  // namespace

void dumpMenu(const World& world, bool touchBlocked, nlohmann::json& dump) {
    // Taken by reference, so keys already under "menu" are kept.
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
