/*
 * Joins a levels map to the play scene. While enabled it listens to the map: the first callback
 * sends the level back to goToLevel(), the second stores it and leaves for play. The back key and
 * the "BACK" button both lead to the world selector. `TouchBlocked` holds off both ways out.
 */
#include "menus/level_select_challendge_manager.h"

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "menus/levels_map.h"
#include "menus/menu_dump.h"
#include "platform/engine/engine.h"

namespace shunter {

void LevelSelectChallendgeManager::onEnable() {
    TapRouter::onEnable();
    if (auto* map = world().component<LevelsMap>(Map))
        subscription_ = map->subscribe(
            [this](int level) {
                // Looks the map up again by handle instead of keeping the pointer, which could
                // outlive the map.
                if (auto* m = world().component<LevelsMap>(Map)) m->goToLevel(level);
            },
            [this](int level) { levelReached(level); });
}

void LevelSelectChallendgeManager::onDisable() {
    // Leaving the scene, the map may have gone first, and its subscriptions with it.
    if (world().alive(Map))
        if (auto* map = world().component<LevelsMap>(Map)) map->unsubscribe(subscription_);
    subscription_ = 0;
    TapRouter::onDisable();
}

void LevelSelectChallendgeManager::start() {
    // Levels 1 to 4 are marked completed at every start, whatever was played.
    if (auto* map = world().component<LevelsMap>(Map))
        for (int level = 1; level <= 4; ++level) map->completeLevel(level);
}

void LevelSelectChallendgeManager::levelReached(int level) {
    // A level reached while touches are blocked is dropped: nothing is stored and no scene is
    // asked for.
    if (TouchBlocked) return;
    if (SettingsStore* store = world().service<SettingsStore>()) {
        keys::write(*store, keys::SelectedLevel1, level);
        keys::write(*store, keys::InGameTutorialCalled, 0);
    }
    leaveFor("GamePlay");
}

void LevelSelectChallendgeManager::update() {
    // Uses the tag touchEvents() answers to, so key and button share one way out.
    if (world().input().backPressed && !TouchBlocked) press("BACK");
}

bool LevelSelectChallendgeManager::touchEvents(const std::string& buttonTag) {
    if (buttonTag != "BACK" || TouchBlocked) return false;
    leaveFor("WorldSelector");
    return true;
}

void LevelSelectChallendgeManager::dumpState(nlohmann::json& dump) const { dumpMenu(world(), TouchBlocked, dump); }

}  // namespace shunter
