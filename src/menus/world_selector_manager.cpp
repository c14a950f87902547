/*
 * Turns button tags and the Back key into scene changes, stored world choices and a sub-menu of
 * instantiated buttons. Both input paths consult world0SubmenuOpened: opening the sub-menu sets it
 * after filling the four copy handles, and destroyLevel2World0() works through those handles
 * before clearing it. A choice is written to the settings store before leaveFor() is called for
 * the scene that follows it.
 */
#include "menus/world_selector_manager.h"

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "fx/components/button_self_destroy_zooming_out.h"
#include "fx/components/object_zoom_in_out.h"
#include "levels/levels_db.h"
#include "levels/settings_keys.h"
#include "menus/menu_dump.h"
#include "platform/engine/engine.h"

namespace shunter {

void WorldSelectorManager::start() { world0SubmenuOpened = false; }

void WorldSelectorManager::update() {
    if (!world().input().backPressed || TouchBlocked) return;
    if (world0SubmenuOpened)
        destroyLevel2World0();
    else
        leaveFor("MainMenu");
}

bool WorldSelectorManager::touchEvents(const std::string& buttonTag) {
    SettingsStore* store = world().service<SettingsStore>();
    if (buttonTag == "BACK") {
        if (world0SubmenuOpened) {
            destroyLevel2World0();
            return false;  // closing the sub-menu makes no sound
        }
        leaveFor("MainMenu");
    } else if (buttonTag == "EVOLUTION") {
        // A second opening would overwrite the four copy handles, and the first set of buttons
        // could no longer be removed through them.
        if (world0SubmenuOpened) return false;
        // World 0 is stored as soon as the sub-menu opens; backing out of it does not restore the
        // earlier value.
        if (store) keys::write(*store, keys::World, 0);
        if (GameObject* evolution = world().get(ButtonEvolution)) evolution->setActive(false);
        ButtonTutorialPrefab = world().instantiate(ButtonTutorial);
        ButtonEasyPrefab = world().instantiate(ButtonEasy);
        ButtonMediumPrefab = world().instantiate(ButtonMedium);
        ButtonHardPrefab = world().instantiate(ButtonHard);
        world0SubmenuOpened = true;
    } else if (buttonTag == "CAREER") {
        if (store) keys::write(*store, keys::World, 1);
        leaveFor("LevelSelectChallenge");
    } else if (buttonTag == "ButtonTutorial") {
        openSubWorld(EvolutionTutorial);
    } else if (buttonTag == "ButtonEasy") {
        openSubWorld(EvolutionEasy);
    } else if (buttonTag == "ButtonMedium") {
        openSubWorld(EvolutionMedium);
    } else if (buttonTag == "ButtonHard") {
        openSubWorld(EvolutionHard);
    } else {
        return false;
    }
    return true;
}

void WorldSelectorManager::openSubWorld(int sub) {
    if (SettingsStore* store = world().service<SettingsStore>()) keys::write(*store, keys::WorldSub, sub);
    leaveFor("LevelSelect");
}

void WorldSelectorManager::destroyLevel2World0() {
    if (GameObject* evolution = world().get(ButtonEvolution)) {
        evolution->setActive(true);
        if (auto* zoom = evolution->getComponent<objectZoomInOut>()) {
            zoom->setEnabled(true);
            zoom->restart();
        }
    }
    // The handles are not reset here. Each is looked up again, so a copy that no longer exists is
    // skipped.
    for (ObjectHandle copy : {ButtonTutorialPrefab, ButtonEasyPrefab, ButtonMediumPrefab, ButtonHardPrefab}) {
        GameObject* o = world().get(copy);
        if (!o) continue;
        // A button on its way out no longer answers taps.
        o->tag.clear();
        // With this component the copy removes itself after shrinking; without it there is no exit
        // animation to wait for, so the world destroys the copy directly.
        if (auto* leave = o->getComponent<ButtonSelfDestroyZoomingOut>())
            leave->Destroy();
        else
            world().destroy(copy);
    }
    world0SubmenuOpened = false;
}

void WorldSelectorManager::dumpState(nlohmann::json& dump) const {
    dumpMenu(world(), TouchBlocked, dump);
    dump["menu"]["subMenuOpen"] = world0SubmenuOpened;
}

}  // namespace shunter
