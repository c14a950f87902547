#include "menus/main_menu_manager.h"

#include "audio/components/music_manager.h"
#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "menus/menu_dump.h"
#include "platform/engine/engine.h"

namespace shunter {

void mainMenuManager::start() {
    const SettingsStore* store = world().service<SettingsStore>();
    OverrideMusicOffSprite2(!store || keys::read(*store, keys::CommonMusic) == keys::On);
}

void mainMenuManager::OverrideMusicOffSprite2(bool state) {
    GameObject* icon = world().get(SoundIcon);
    if (!icon) return;
    if (auto* sprite = icon->getComponentInChildren<SpriteRenderer>())
        sprite->setSprite(state ? OverrideMusinOnSprite : OverrideMusicOffSprite);
}

void mainMenuManager::toggleMusic() {
    if (auto* music = world().component<musicManager>(MusicManager)) music->commonMusicSwitcher();
}

bool mainMenuManager::touchEvents(const std::string& buttonTag) {
    SettingsStore* store = world().service<SettingsStore>();
    if (buttonTag == "edit") {
        if (store) {
            keys::write(*store, keys::World, 0);
            keys::write(*store, keys::Edit, 1);
        }
        leaveFor("LevelSelect");
    } else if (buttonTag == "Play") {
        if (store) keys::write(*store, keys::Edit, 0);
        leaveFor("WorldSelector");
    } else if (buttonTag == "Settings") {
        toggleMusic();
        if (auto* music = world().component<musicManager>(MusicManager)) OverrideMusicOffSprite2(music->CommonMusicState);
    } else if (buttonTag == "Help") {
        leaveFor("InfoHelp");
    } else if (buttonTag == "CommonMusic") {
        toggleMusic();
    } else {
        return false;
    }
    return true;
}

void mainMenuManager::dumpState(nlohmann::json& dump) const { dumpMenu(world(), TouchBlocked, dump); }

}  // namespace shunter
