/*
 * Builds the templates that sounds are copied from and the object that holds them. addMusicManager
 * creates the manager first, then fills its handles through makeSoundTemplate. That pairs an
 * AudioSource with a soundCore so that exactly one of the two starts the sound, whichever way
 * keepAlive is set.
 */
#include "audio/components/sound_templates.h"

#include "audio/game_sounds.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "audio/components/music_manager.h"
#include "audio/components/sound_core.h"

namespace shunter {

ObjectHandle makeSoundTemplate(World& world, const char* name, const char* clipName, bool keepAlive, bool loop) {
    ObjectHandle t = world.createTemplate(name);
    GameObject& o = *world.get(t);
    auto& source = o.addComponent<AudioSource>();
    source.clip = world.findClip(clipName);
    source.loop = loop;
    // soundCore starts only the sounds it keeps alive.
    source.playOnAwake = !keepAlive;
    auto& core = o.addComponent<soundCore>();
    core.keepAlive = keepAlive;
    // Both components get the flag: the source repeats the clip, while soundCore skips the timed
    // removal that it gives to a sound played once.
    core.loop = loop;
    return t;
}

musicManager& addMusicManager(World& world) {
    auto& music = world.get(world.createObject("MusicManager"))->addComponent<musicManager>();
    music.MainMenuMusicPrefab = makeSoundTemplate(world, "MainMenuMusic", MusicClipName, true, true);
    world.get(music.MainMenuMusicPrefab)->tag = musicManager::MusicTag;
    music.SoundClick = makeSoundTemplate(world, "SoundClick", ClickClipName, true, false);
    music.SoundWarningDing = makeSoundTemplate(world, "SoundWarningDing", WarningDingClipName, false, false);
    music.SoundTrainHorn = makeSoundTemplate(world, "SoundTrainHorn", TrainHornClipName, false, false);
    music.SoundClockTick = makeSoundTemplate(world, "SoundClockTick", ClockTickClipName, false, false);
    return music;
}

}  // namespace shunter
