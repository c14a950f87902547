/*
 * Checks how AudioSource components and the World's own audio calls drive an AudioOutput, with an
 * in-memory output in place of a sound card. The fixture passes that output to the World and
 * registers one clip on it; a test then acts through a component or the World and reads the
 * output's maps to see the effect. A voice there ends only through stop(), so one that has gone
 * from the map was stopped by the code under test. The last test makes the same kind of calls with
 * no output at all.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/audio_output.h"
#include "platform/engine/engine_test_support.h"

namespace shunter {
namespace {

// Keeps clips and voices in maps; a voice plays until stopped.
class FakeAudio : public AudioOutput {
public:
    ClipId addClip(const AudioClip& clip) override {
        // Counting up before use makes the first id 1, which keeps 0 free to mean "no clip";
        // play() numbers voices the same way.
        clips[++lastClip] = clip;
        return lastClip;
    }
    float clipLength(ClipId clip) const override {
        auto it = clips.find(clip);
        return it == clips.end() ? 0.f : it->second.lengthSeconds();
    }
    VoiceId play(ClipId clip, bool loop, float) override {
        // An unknown clip, 0 included, gets voice 0 and leaves no entry in the map.
        if (!clips.count(clip)) return 0;
        voices[++lastVoice] = loop;
        return lastVoice;
    }
    void stop(VoiceId voice) override { voices.erase(voice); }
    void setLooping(VoiceId voice, bool loop) override {
        // Looks the voice up instead of indexing the map: indexing would insert a stopped voice
        // again, and isPlaying() would then report it as sounding.
        if (auto it = voices.find(voice); it != voices.end()) it->second = loop;
    }
    bool isPlaying(VoiceId voice) const override { return voices.count(voice) != 0; }
    void pauseAll() override { paused_ = true; }
    void resumeAll() override { paused_ = false; }
    bool paused() const override { return paused_; }

    std::map<ClipId, AudioClip> clips;
    std::map<VoiceId, bool> voices;  // voice -> looping
    ClipId lastClip = 0;
    VoiceId lastVoice = 0;
    bool paused_ = false;
};

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : world(nullptr, &audio) {
        AudioClip horn;
        horn.sampleRate = 1000;
        horn.samples.assign(1500, 0.f);
        hornClip = audio.addClip(horn);
    }
    // Declared before the World, so it is built first and destroyed last, and the pointer the
    // World holds stays valid for the World's whole life.
    FakeAudio audio;
    World world;
    ClipId hornClip = 0;
};

TEST_F(AudioSourceTest, PlaysLoopsAndReportsItsClip) {
    ObjectHandle h = world.createObject("music");
    AudioSource& source = world.get(h)->addComponent<AudioSource>();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clipLength(), 0.f);
    source.clip = hornClip;
    source.loop = true;
    EXPECT_FLOAT_EQ(source.clipLength(), 1.5f);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(audio.voices.size(), 1u);
    EXPECT_TRUE(audio.voices.begin()->second);
    source.play();  // restarts: still one voice
    EXPECT_EQ(audio.voices.size(), 1u);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.voices.empty());
}

TEST_F(AudioSourceTest, LoopingCanBeAskedForWhileItPlays) {
    ObjectHandle h = world.createObject("ambience");
    AudioSource& source = world.get(h)->addComponent<AudioSource>();
    source.setLooping(true);  // nothing sounds yet: only the switch changes
    EXPECT_TRUE(source.loop);
    // Switched back off so that the voice starts without looping and the flag seen below can only
    // come from setLooping().
    source.loop = false;
    source.clip = hornClip;
    source.play();
    // A restart would raise lastVoice while the map still held one voice, so the id shows what the
    // map's size would hide.
    VoiceId voice = audio.lastVoice;
    source.setLooping(true);
    EXPECT_EQ(audio.lastVoice, voice);  // the same voice, not started again
    EXPECT_TRUE(audio.voices.at(voice));
    source.setLooping(false);
    EXPECT_FALSE(audio.voices.at(voice));
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesIt) {
    ObjectHandle h = world.createObject("horn");
    AudioSource& source = world.get(h)->addComponent<AudioSource>();
    source.clip = hornClip;
    source.play();
    // Leaves `source` dangling, so from here on the test looks only at the output.
    world.destroyImmediate(h);
    EXPECT_TRUE(audio.voices.empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsCopiesOfATemplate) {
    ObjectHandle tpl = world.createTemplate("Click");
    AudioSource& t = world.get(tpl)->addComponent<AudioSource>();
    t.clip = hornClip;
    t.playOnAwake = true;
    EXPECT_TRUE(audio.voices.empty());  // templates never play
    // No frame is run before the check, so the copy has to start playing during instantiate()
    // itself.
    ObjectHandle copy = world.instantiate(tpl);
    EXPECT_TRUE(world.component<AudioSource>(copy)->isPlaying());
}

TEST_F(AudioSourceTest, ClipsAreFoundByName) {
    AudioClip click;
    click.name = "click";
    click.samples.assign(10, 0.f);
    ClipId id = world.addClip(click);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(world.findClip("click"), id);
    EXPECT_EQ(world.findClip("horn"), 0u);  // added to the output directly, not through the world
}

TEST_F(AudioSourceTest, GameWidePauseReachesTheOutput) {
    world.pauseAudio();
    EXPECT_TRUE(audio.paused());
    world.resumeAudio();
    EXPECT_FALSE(audio.paused());
}

TEST(AudioSourceSilent, WithoutAnOutputEverythingIsQuiet) {
    World world(nullptr, nullptr);
    ObjectHandle h = world.createObject("mute");
    AudioSource& source = world.get(h)->addComponent<AudioSource>();
    // A nonzero id, so that the silence comes from having no output and not from an unset clip.
    source.clip = 3;
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clipLength(), 0.f);
    world.pauseAudio();
    world.resumeAudio();
    AudioClip click;
    click.name = "click";
    EXPECT_EQ(world.addClip(click), 0u);
    EXPECT_EQ(world.findClip("click"), 0u);
}

}  // namespace
}  // namespace shunter
