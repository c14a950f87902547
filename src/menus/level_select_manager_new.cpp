/*
 * Shows one sub-world's levels as a single scrolling grid and turns taps on it into level starts.
 * start() sets the title, then redrawMenu() makes the buttons under LevelsPlaceHolderCommon and
 * gives their total height to the scroll controller there. A level tap asks that same controller
 * whether the list is at rest.
 */
#include "menus/level_select_manager_new.h"

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "menus/fs_scroll_controller.h"
#include "menus/levels_catalogue.h"
#include "menus/menu_dump.h"
#include "platform/engine/engine.h"
#include "ui/label_localization.h"

namespace shunter {

namespace {

// A coast slower than this (or any downward one) lets a tap through.
constexpr float RestingVelocity = 0.1f;

}  // namespace

void LevelSelectManagerNew::start() {
    redrawTitle();
    redrawMenu();
}

// A sub-world outside 0-3 leaves the label's key as it was, though the text is still redrawn.
// Sub-world 1, for example, gives "LABEL_Easy".
void LevelSelectManagerNew::redrawTitle() {
    GameObject* holder = world().get(LevelsPlaceHolderCommon);
    if (!holder) return;
    auto* title = holder->getComponentInChildren<LabelLocalization>();
    if (!title) return;
    constexpr const char* Titles[] = {"LABEL_Tutorial", "LABEL_Easy", "LABEL_Medium", "LABEL_Hard"};
    const SettingsStore* store = world().service<SettingsStore>();
    const int sub = store ? keys::read(*store, keys::WorldSub) : keys::WorldSub.fallback;
    if (sub >= 0 && sub < 4) title->Key = Titles[sub];
    title->forceRedrawText();
}

// Needs both the catalogue and the store; without either no buttons are made. Earlier buttons are
// not removed, so a second call would add another set on top.
void LevelSelectManagerNew::redrawMenu() {
    LevelsDB* catalogue = LevelsCatalogue::find(world());
    const SettingsStore* store = world().service<SettingsStore>();
    if (!catalogue || !store) return;
    const SubWorldGrid grid = subWorldGrid(*catalogue, *store, {Columns, baseXpos, baseYpos, stepX, stepY, openedLevelsByDefault},
                                           world().camera().size());
    const LevelButtonTemplates templates{OpenedLevelPrefab, ClosedLevelPrefab, CompletteLabel};
    for (const LevelCell& cell : grid.cells) makeLevelButton(world(), cell, templates, LevelsPlaceHolderCommon);
    shown_ = grid.cells;
    if (auto* scroll = world().component<FSScrollController>(LevelsPlaceHolderCommon)) scroll->contentHeight = grid.contentHeight;
}

void LevelSelectManagerNew::update() {
    if (!world().input().backPressed) return;
    // Leaves whatever TouchBlocked was: a level on its way in gives way.
    TouchBlocked = false;
    leaveFor("WorldSelector");
    playClickSound(world());
}

bool LevelSelectManagerNew::touchEvents(const std::string& buttonTag) {
    if (buttonTag == "Home") {
        leaveFor("WorldSelector");
        return true;
    }
    if (buttonTag == "closed") {
        playWarningSound(world());
        return false;
    }
    const int level = levelOfButtonTag(buttonTag);
    if (level == 0) return false;
    // Both speeds are signed and must be below 0.1. A list stopped by the finger (0 now, 3 when
    // pressed) refuses the tap, while one coasting at -2 accepts it. Without a scroll controller
    // the tap counts at once.
    const auto* scroll = world().component<FSScrollController>(LevelsPlaceHolderCommon);
    // The coast the finger stopped counts too: that tap meant "stop".
    if (scroll && !(scroll->scrollVelocity < RestingVelocity && scroll->velocityWhenPressed < RestingVelocity))
        return false;
    leaveFor(startWorld0Level(world(), level));
    return true;
}

void LevelSelectManagerNew::dumpState(nlohmann::json& dump) const {
    dumpMenu(world(), TouchBlocked, dump);
    // This list has no pages; the constant keeps the key that the paged grid also writes.
    dump["menu"]["page"] = 1;
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelCell& c : shown_)
        levels.push_back({{"shown", c.shown}, {"level", c.level}, {"open", c.open}, {"completed", c.completed}});
    dump["menu"]["levels"] = std::move(levels);
}

}  // namespace shunter
