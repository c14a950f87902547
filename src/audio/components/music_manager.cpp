/*
 * Keeps the music switch, its button's sprite and the stored setting in step, and starts sound
 * effects as copies of template objects. Start-up and button presses both end in the same two
 * switch methods, which set the world's audio, the flag, the sprite and the store together.
 * Effects obey a setting of their own, not the music flag.
 */
#include "audio/components/music_manager.h"

#include <nlohmann/json.hpp>

#include "core/settings_store.h"
#include "levels/settings_keys.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"

namespace shunter {

void musicManager::start() {
    // An object already carrying the tag is kept, so a second start adds no second copy of the
    // music.
    if (world().findWithTag(MusicTag).isNone() && world().alive(MainMenuMusicPrefab))
        world().instantiate(MainMenuMusicPrefab);
    InitMusic();
    if (!MusicButtonOn)
        if (GameObject* button = world().get(CommonMusicPrefab)) button->setActive(false);
}

SettingsStore* musicManager::store() const { return world().service<SettingsStore>(); }

void musicManager::InitMusic() {
    SettingsStore* s = store();
    // Without a store the current flag decides. Stored text other than On switches the music off,
    // and the switch method then writes Off back over it.
    const std::string stored = s ? keys::read(*s, keys::CommonMusic) : std::string(CommonMusicState ? keys::On : keys::Off);
    if (stored == keys::On)
        switchMusicON();
    else
        switchMusicOFF();
}

void musicManager::switchMusicON() {
    world().resumeAudio();
    CommonMusicState = true;
    showSwitchFace(MusicOnSprite);
    if (SettingsStore* s = store()) keys::write(*s, keys::CommonMusic, keys::On);
}

void musicManager::switchMusicOFF() {
    world().pauseAudio();
    CommonMusicState = false;
    showSwitchFace(MusicOffSprite);
    if (SettingsStore* s = store()) keys::write(*s, keys::CommonMusic, keys::Off);
}

void musicManager::commonMusicSwitcher() {
    if (CommonMusicState)
        switchMusicOFF();
    else
        switchMusicON();
}

void musicManager::showSwitchFace(const std::string& sprite) {
    GameObject* button = world().get(CommonMusicPrefab);
    // Without a button the switch still takes effect; only the sprite change is skipped.
    if (!button) return;
    if (auto* face = button->getComponentInChildren<SpriteRenderer>()) face->setSprite(sprite);
}

bool musicManager::soundEffectsOn() const {
    const SettingsStore* s = store();
    // The opposite default to the music's: a missing store or any text but Off leaves effects on.
    return !s || keys::read(*s, keys::SoundEffects) != keys::Off;
}

ObjectHandle musicManager::playCopy(ObjectHandle soundTemplate) {
    // An empty handle tells the caller that nothing was started.
    if (!world().alive(soundTemplate) || !soundEffectsOn()) return {};
    return world().instantiate(soundTemplate);
}

ObjectHandle musicManager::PlayClick() { return playCopy(SoundClick); }
ObjectHandle musicManager::PlayWarningDing() { return playCopy(SoundWarningDing); }
ObjectHandle musicManager::PlayGameWin() { return playCopy(SoundTrainHorn); }
ObjectHandle musicManager::PlayClockTick() { return playCopy(SoundClockTick); }

void musicManager::dumpState(nlohmann::json& dump) const {
    dump["music"] = {{"on", CommonMusicState}, {"effects", soundEffectsOn()}};
}

}  // namespace shunter
