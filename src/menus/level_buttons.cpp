/*
 * Builds level buttons and handles the way from a tapped one to its scene. makeLevelButton()
 * writes the catalogue number into the tag, levelOfButtonTag() reads it back, and
 * startWorld0Level() stores it before naming the scene. The tag's form must stay the same in the
 * first two.
 */
#include "menus/level_buttons.h"

#include <charconv>
#include <string>

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "platform/engine/engine.h"
#include "ui/tap_router.h"

namespace shunter {

namespace {

constexpr float ButtonZ = -2;

}  // namespace

ObjectHandle makeLevelButton(World& world, const LevelCell& cell, const LevelButtonTemplates& templates,
                             ObjectHandle holder) {
    const ObjectHandle copy = world.instantiate(cell.open ? templates.opened : templates.closed, holder);
    GameObject* o = world.get(copy);
    if (!o) return {};
    o->name = "Level" + std::to_string(cell.level);
    o->setLocalPosition({cell.x, cell.y, ButtonZ});
    // The tag carries the catalogue number, while the label below shows `shown`, which can differ
    // from it.
    if (auto* script = o->getComponent<ButtonScript>()) script->buttonTag = cell.open ? std::to_string(cell.level) : "closed";
    if (!cell.open) return copy;
    if (auto* label = o->getComponentInChildren<TextLabel>()) label->setText(std::to_string(cell.shown));
    if (cell.completed) world.instantiate(templates.completed, copy);
    return copy;
}

int levelOfButtonTag(const std::string& buttonTag) {
    int level = 0;
    const char* end = buttonTag.data() + buttonTag.size();
    auto [at, ec] = std::from_chars(buttonTag.data(), end, level);
    // The whole tag must be a positive number: "12" gives 12, while "closed", "12a", "-3" and a
    // number too large for int give 0.
    return ec == std::errc{} && at == end && level > 0 ? level : 0;
}

std::string startWorld0Level(World& world, int level) {
    SettingsStore* store = world.service<SettingsStore>();
    std::string scene = "GamePlay";
    // Without a store the choice can't be kept, and the scene is still "GamePlay".
    if (store) {
        keys::write(*store, keys::SelectedLevel0, level);
        if (keys::read(*store, keys::Edit) == 1)
            scene = "GamePlayEditor";
        else
            keys::write(*store, keys::InGameTutorialCalled, 0);
    }
    return scene;
}

}  // namespace shunter
