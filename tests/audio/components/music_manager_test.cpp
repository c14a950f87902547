// The music and the three effects through `musicManager` and `soundCore`: the
// one music object across screens, the stored switch, and effect copies that
// remove themselves when their clip ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/components/music_manager.h"
#include "audio/components/sound_core.h"
#include "audio/components/sound_templates.h"
#include "levels/settings_keys.h"
#include "support/component_world.h"

namespace shunter {
namespace {

using testing::ComponentWorld;

// A screen with its music manager and switch button.
void buildScreen(World& w, bool musicButtonOn = true) {
    ObjectHandle button = w.createObject("MusicButton");
    // The renderer sits on a child of the button, so the face has to be looked up among the
    // button's children, as the stored-switch test does.
    ObjectHandle face = w.createObject("Face", button);
    w.get(face)->addComponent<SpriteRenderer>();
    musicManager& manager = addMusicManager(w);
    // The fields are filled while the scene is still being built, so they are in place when the
    // manager starts and picks a face.
    manager.MusicOnSprite = "face_on";
    manager.MusicOffSprite = "face_off";
    manager.CommonMusicPrefab = button;
    manager.MusicButtonOn = musicButtonOn;
}

// Dereferences without a check, so the world must already hold a screen made by buildScreen.
musicManager& managerOf(World& w) { return *w.component<musicManager>(w.find("MusicManager")); }

int playsOf(const RecordingAudioOutput& audio, const char* clip) {
    // Counts every start recorded since the world was made, including sounds that have ended
    // since.
    auto names = audio.playedClipNames();
    return int(std::count(names.begin(), names.end(), clip));
}

TEST(MusicManager, StoredSwitchIsAppliedWhenTheScreenStarts) {
    struct Case {
        const char* name;
        const char* stored;  // nullptr: never stored
        bool on;
        const char* storedAfter;
        const char* face;
    };
    // Only the exact text "ON" counts as on. The lower-case "on" is read as off and then stored
    // again as "OFF", so after a start the store holds one of the two known values.
    const Case cases[] = {
        {"first run", nullptr, true, "ON", "face_on"},
        {"on", "ON", true, "ON", "face_on"},
        {"off", "OFF", false, "OFF", "face_off"},
        {"anything else counts as off", "on", false, "OFF", "face_off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentWorld t;
        // Has to happen before the screen loads, because the switch is read at its start.
        if (c.stored) t.store.setString(std::string(keys::CommonMusic.key), c.stored);
        t.load("Menu", [](World& w) { buildScreen(w); });
        EXPECT_EQ(managerOf(t.world).CommonMusicState, c.on);
        // The fallback "?" tells a missing entry from a stored one: on the first run the manager
        // must write "ON" itself.
        EXPECT_EQ(t.store.getString(std::string(keys::CommonMusic.key), "?"), c.storedAfter);
        EXPECT_EQ(t.audio.paused(), !c.on);
        auto* face = t.world.get(t.world.find("MusicButton"))->getComponentInChildren<SpriteRenderer>();
        EXPECT_EQ(face->sprite, t.world.sprites().find(c.face));
    }
}

TEST(MusicManager, SwitcherFlipsPauseAndStoresTheChoice) {
    ComponentWorld t;
    t.load("Menu", [](World& w) { buildScreen(w); });
    musicManager& m = managerOf(t.world);
    // From the first-run state, on, so this call switches off and the next one on again.
    m.commonMusicSwitcher();
    EXPECT_FALSE(m.CommonMusicState);
    EXPECT_TRUE(t.audio.paused());
    EXPECT_EQ(t.store.getString(std::string(keys::CommonMusic.key), ""), "OFF");
    m.commonMusicSwitcher();
    EXPECT_TRUE(m.CommonMusicState);
    EXPECT_FALSE(t.audio.paused());
    EXPECT_EQ(t.store.getString(std::string(keys::CommonMusic.key), ""), "ON");

    // The choice outlives the screen: the next one starts silent.
    m.commonMusicSwitcher();
    // Builds a new manager, which can know the choice only from the store.
    t.load("Game", [](World& w) { buildScreen(w); });
    EXPECT_FALSE(managerOf(t.world).CommonMusicState);
    EXPECT_TRUE(t.audio.paused());
}

TEST(MusicManager, OneLoopingMusicObjectAcrossScreens) {
    ComponentWorld t;
    t.load("Menu", [](World& w) { buildScreen(w); });
    t.load("Game", [](World& w) { buildScreen(w); });
    t.reload("Menu");
    // Three screen starts, one of them a reload, leave a single music object. The single recorded
    // play shows that the music was kept, not stopped and started anew.
    EXPECT_EQ(t.countTagged(musicManager::MusicTag), 1);
    EXPECT_EQ(playsOf(t.audio, MusicClipName), 1);
    const auto& events = t.audio.events();
    auto music = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.clipName == MusicClipName; });
    // Must stop the test if nothing was found, since the next line reads through the iterator.
    ASSERT_NE(music, events.end());
    EXPECT_TRUE(music->loop);
    // The music plays on: past its clip's length it is still sounding.
    t.seconds(31);
    EXPECT_EQ(t.countTagged(musicManager::MusicTag), 1);
    EXPECT_GE(t.audio.playingCount(), 1);
}

TEST(MusicManager, EffectCopiesRemoveThemselvesAfterTheirClip) {
    struct Case {
        const char* name;
        // A pointer to the member function lets one loop run all the effects through the same
        // steps.
        ObjectHandle (musicManager::*play)();
        const char* clip;
        const char* copyName;
        // Clip length in seconds; the waits below are worked out from it.
        float length;
    };
    const Case cases[] = {
        {"click", &musicManager::PlayClick, ClickClipName, "SoundClick(Clone)", 0.1f},
        {"warning ding", &musicManager::PlayWarningDing, WarningDingClipName, "SoundWarningDing(Clone)", 0.5f},
        {"train horn", &musicManager::PlayGameWin, TrainHornClipName, "SoundTrainHorn(Clone)", 1.5f},
        {"clock tick", &musicManager::PlayClockTick, ClockTickClipName, "SoundClockTick(Clone)", 0.1f},
    };
    // With the switch off, an effect still makes its copy and records its play, and the copy must
    // still be removed. Otherwise muted effects would pile up in the scene.
    for (bool soundOn : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (soundOn ? ", sound on" : ", sound off"));
            ComponentWorld t;
            t.store.setString(std::string(keys::CommonMusic.key), soundOn ? "ON" : "OFF");
            t.load("Menu", [](World& w) { buildScreen(w); });
            ObjectHandle copy = (managerOf(t.world).*c.play)();
            EXPECT_EQ(t.countNamed(c.copyName), 1);
            EXPECT_EQ(playsOf(t.audio, c.clip), 1);
            // Half the clip: the copy must still exist, or the sound would be cut short.
            t.seconds(c.length * 0.5f);
            EXPECT_TRUE(t.world.alive(copy));
            // The other half and 0.1 seconds more. For the horn that makes 0.75 and then 0.85
            // seconds, 1.6 in all for a clip of 1.5.
            t.seconds(c.length * 0.5f + 0.1f);
            EXPECT_FALSE(t.world.alive(copy));
        }
    }
}

TEST(MusicManager, KeptClickIsHeardToItsEndOnTheNextScreen) {
    ComponentWorld t;
    t.load("Menu", [](World& w) { buildScreen(w); });
    ObjectHandle click = managerOf(t.world).PlayClick();
    t.world.registerScene("Game", [](World& w) { buildScreen(w); });
    t.world.loadScene("Game");
    // Short enough that the click, 0.1 seconds long, is still sounding when the new screen is up.
    // The old scene's end must not take the copy with it.
    t.frames(2);
    EXPECT_TRUE(t.world.alive(click));
    // Well past the clip's end: surviving the change of screen must not stop the copy from
    // removing itself.
    t.seconds(0.2f);
    EXPECT_FALSE(t.world.alive(click));
}

TEST(MusicManager, HiddenSwitchButtonAndMissingTemplatesAreHarmless) {
    ComponentWorld t;
    t.load("Menu", [](World& w) {
        buildScreen(w, false);
        musicManager& m = managerOf(w);
        // Cleared after buildScreen, which would otherwise have set the templates up, and before
        // the screen starts.
        m.SoundClick = {};
        m.MainMenuMusicPrefab = {};
    });
    EXPECT_TRUE(t.world.find("MusicButton").isNone());  // find sees active objects only
    // Without a template the call returns an empty handle, so callers have to expect one.
    EXPECT_TRUE(managerOf(t.world).PlayClick().isNone());
    EXPECT_EQ(t.countTagged(musicManager::MusicTag), 0);
}

TEST(MusicManager, WithoutSettingsOrAudioTheSwitchStillWorks) {
    ComponentWorld t(false);
    t.load("Menu", [](World& w) { buildScreen(w); });
    musicManager& m = managerOf(t.world);
    // On, the same state as a first run with nothing stored.
    EXPECT_TRUE(m.CommonMusicState);
    m.commonMusicSwitcher();
    EXPECT_FALSE(m.CommonMusicState);

    // Built directly on World with null for both arguments, so the manager and the effects have to
    // cope without either service.
    World silent(nullptr, nullptr);
    silent.registerScene("Menu", [](World& w) { buildScreen(w); });
    silent.loadScene("Menu");
    // A few frames let the loaded scene start before the effect is asked for.
    for (int i = 0; i < 3; ++i) silent.frame(testing::FrameTime, {}, 640, 480);
    ObjectHandle click = managerOf(silent).PlayClick();
    silent.frame(testing::FrameTime, {}, 640, 480);
    EXPECT_FALSE(silent.alive(click));  // no clip length: gone at once
}

TEST(SoundCore, LoopAskedOnlyOfTheComponentStillLoops) {
    // Scene data may leave the source's own loop switch off: a sound that
    // started when made must still loop once its scene starts.
    ComponentWorld t;
    t.load("Menu", [](World& w) {
        ObjectHandle o = w.createObject("Ambience");
        auto& source = w.get(o)->addComponent<AudioSource>();
        // The source's own loop field is left alone on purpose; the request to loop is made only
        // through soundCore below.
        source.clip = w.findClip(ClickClipName);
        source.playOnAwake = true;
        w.get(o)->addComponent<soundCore>().loop = true;
    });
    // Ten times the length of the 0.1 second click, so without looping the sound would be long
    // over and its object gone.
    t.seconds(1);
    EXPECT_TRUE(t.world.alive(t.world.find("Ambience")));
    EXPECT_TRUE(t.world.component<AudioSource>(t.world.find("Ambience"))->isPlaying());
    // The voice that started on awake is the one that loops: it is not cut off
    // and started again from its first sample.
    std::vector<VoiceId> started;
    for (const auto& e : t.audio.events())
        if (e.kind == RecordingAudioOutput::EventKind::Play && e.clipName == ClickClipName) started.push_back(e.voice);
    // Must stop the test on any other count, because the next line reads the first entry.
    ASSERT_EQ(started.size(), 1u);
    // Looping has to be switched on for the voice already playing, not just noted on the
    // component.
    EXPECT_TRUE(t.audio.isLooping(started[0]));
}

}  // namespace
}  // namespace shunter
