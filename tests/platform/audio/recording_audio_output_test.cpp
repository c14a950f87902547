/*
 * Checks RecordingAudioOutput, which keeps a list of the calls made to it and lets voices run out
 * on a clock moved by advance. The tests add clips of a given length, play them, move the clock
 * and then read both the state of the voices and the recorded events.
 */
#include "platform/audio/recording_audio_output.h"

#include <gtest/gtest.h>

namespace shunter {
namespace {

using Kind = RecordingAudioOutput::EventKind;

AudioClip clipOfLength(const char* name, float seconds) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = 100;
    // Adding 0.5 rounds to the nearest count; the cast alone cuts off, and a product just under 20
    // would become 19.
    clip.samples.assign(std::size_t(seconds * 100.f + 0.5f), 0.1f);
    return clip;
}

TEST(RecordingAudioOutput, OneShotEndsAfterItsLengthOnTheVirtualClock) {
    RecordingAudioOutput out;
    ClipId click = out.addClip(clipOfLength("click", 0.5f));
    EXPECT_FLOAT_EQ(out.clipLength(click), 0.5f);
    VoiceId v = out.play(click, false, 0.8f);
    out.advance(0.3f);
    EXPECT_TRUE(out.isPlaying(v));
    out.advance(0.3f);
    EXPECT_FALSE(out.isPlaying(v));
    // The voice has run out by now, but ending by itself is not recorded: the play stays the only
    // event.
    ASSERT_EQ(out.events().size(), 1u);
    EXPECT_EQ(out.events()[0].clipName, "click");
    EXPECT_FLOAT_EQ(out.events()[0].volume, 0.8f);
}

TEST(RecordingAudioOutput, LoopsPlayOnAndPauseStopsTheClock) {
    RecordingAudioOutput out;
    ClipId music = out.addClip(clipOfLength("music", 1.f));
    ClipId ding = out.addClip(clipOfLength("ding", 0.2f));
    VoiceId loop = out.play(music, true, 1.f);
    VoiceId effect = out.play(ding, false, 1.f);
    out.pauseAll();
    // Far longer than the 0.2 seconds of ding, which still counts as playing because the paused
    // clock stands still.
    out.advance(5.f);
    EXPECT_TRUE(out.paused());
    EXPECT_TRUE(out.isPlaying(effect));
    out.resumeAll();
    out.advance(5.f);
    EXPECT_TRUE(out.isPlaying(loop));
    EXPECT_FALSE(out.isPlaying(effect));
    out.stop(loop);
    EXPECT_EQ(out.playingCount(), 0);

    std::vector<Kind> kinds;
    for (const auto& e : out.events()) kinds.push_back(e.kind);
    // Events keep the order of the calls. The end of ding, between ResumeAll and Stop, leaves no
    // entry.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Play, Kind::PauseAll, Kind::ResumeAll, Kind::Stop}));
    EXPECT_EQ(out.playedClipNames(), (std::vector<std::string>{"music", "ding"}));
    EXPECT_TRUE(out.events()[0].loop);
}

TEST(RecordingAudioOutput, AOneShotSetToLoopLaterKeepsPlaying) {
    RecordingAudioOutput out;
    VoiceId v = out.play(out.addClip(clipOfLength("music", 1.f)), false, 1.f);
    out.advance(0.5f);
    EXPECT_FALSE(out.isLooping(v));
    out.setLooping(v, true);
    EXPECT_TRUE(out.isLooping(v));
    out.advance(3.f);
    EXPECT_TRUE(out.isPlaying(v));
    // Turning looping on adds no event either.
    EXPECT_EQ(out.events().size(), 1u);
    out.setLooping(v, false);
    out.advance(1.f);  // no longer looped, it ends within one more pass of its clip
    EXPECT_FALSE(out.isPlaying(v));
    EXPECT_FALSE(out.isLooping(v));
}

TEST(RecordingAudioOutput, NothingToPlayGivesNoVoiceAndNoEvent) {
    RecordingAudioOutput out;
    AudioClip bad = clipOfLength("bad", 1.f);
    bad.sampleRate = 0;
    EXPECT_EQ(out.addClip(bad), 0u);
    EXPECT_EQ(out.play(0, false, 1.f), 0u);
    // A clip without samples is refused at play, like the id 0 above.
    EXPECT_EQ(out.play(out.addClip(clipOfLength("silent", 0.f)), false, 1.f), 0u);
    // Stopping an unknown voice and moving the clock backwards must leave no trace in the events.
    out.stop(42);
    out.advance(-1.f);
    EXPECT_TRUE(out.events().empty());
}

}  // namespace
}  // namespace shunter
