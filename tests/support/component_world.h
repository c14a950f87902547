// A world for the small game components: the recording sound output with the
// game's four clips under their names, a settings store in memory, and scenes
// made from a function, loaded and run by frames.
#pragma once

#include <functional>
#include <string>

#include "audio/game_sounds.h"
#include "core/settings_store.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/engine/engine.h"

namespace shunter::testing {

inline constexpr float FrameTime = 1.f / 60;

// Short clips keep the waits of the tests short; the names are the game's.
inline AudioClip shortClip(const char* name, float seconds) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = 1000;
    clip.samples.assign(size_t(seconds * 1000), 0.f);
    return clip;
}

class ComponentWorld {
public:
    explicit ComponentWorld(bool withStore = true) : world(nullptr, &audio) {
        if (withStore) world.provide<SettingsStore>(&store);
        world.addClip(shortClip(MusicClipName, 30.f));
        world.addClip(shortClip(ClickClipName, 0.1f));
        world.addClip(shortClip(WarningDingClipName, 0.5f));
        world.addClip(shortClip(TrainHornClipName, 1.5f));
        world.addClip(shortClip(ClockTickClipName, 0.1f));
        world.sprites().add("face_on", Image(4, 4, {0, 255, 0, 255}), 100);
        world.sprites().add("face_off", Image(4, 4, {255, 0, 0, 255}), 100);
    }

    // Registers the scene and loads it, up to its first frame.
    void load(const std::string& name, std::function<void(World&)> build) {
        if (!world.hasScene(name)) world.registerScene(name, std::move(build));
        world.loadScene(name);
        frames(2);
    }
    void reload(const std::string& name) {
        world.loadScene(name);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(FrameTime, {}, 1280, 720);
            audio.advance(FrameTime);
        }
    }
    void seconds(float s) { frames(int(s / FrameTime + 0.5f)); }

    int countTagged(const char* tag) const { return int(world.findAllWithTag(tag).size()); }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (ObjectHandle h : world.allObjects())
            if (world.get(h)->name == name) ++n;
        return n;
    }

    RecordingAudioOutput audio;
    MemorySettingsStore store;
    World world;
};

}  // namespace shunter::testing
