// The game's sound templates, as every screen sets them up: the music (kept
// across scene loads, looping, tagged "MenuBackMusic", started by its
// `soundCore` when the first screen makes it), the click (kept, so that a
// button that leads to another screen is heard to its end) and the warning
// ding and train horn (played at once when made, gone when their clip ends).
// The clips are the world's, found by the names of audio/game_sounds.h; a
// world without them makes silent templates that still remove themselves.
//
// A scene builder calls addMusicManager() once and keeps the handle of the
// object for the components that play sounds (`GamePlay::MusicManager`).
#pragma once

#include "platform/engine/object_handle.h"

namespace shunter {

class World;
class musicManager;

// A template with an AudioSource of the named clip and a `soundCore`. A kept
// sound is started by its `soundCore`; any other starts itself when made.
ObjectHandle makeSoundTemplate(World& world, const char* name, const char* clipName, bool keepAlive, bool loop);

// A "MusicManager" object with its `musicManager` and the four sound
// templates; the switch button and its faces are the caller's to set.
musicManager& addMusicManager(World& world);

}  // namespace shunter
