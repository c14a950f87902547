/*
 * Mixes short clips of known samples into a buffer and compares the output number by number, along
 * with which voices still play. A clip is added first, which gives a ClipId; play turns that into
 * a VoiceId; and each call of mix moves the voices on by the frames asked for. Id 0 stands for no
 * clip or no voice throughout.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace shunter {
namespace {

// The default rate equals that of most mixers here, so one output frame uses up one sample and the
// expected lists can be read straight off the clip.
AudioClip constantClip(const char* name, std::size_t count, float value, int rate = 100) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.samples.assign(count, value);
    return clip;
}

std::vector<float> mixFrames(AudioMixer& mixer, std::size_t frames, int channels = 1) {
    // Filled with 99 so that a place mix leaves unwritten shows up in the comparison.
    std::vector<float> out(frames * std::size_t(channels), 99.f);
    mixer.mix(out.data(), frames, channels);
    return out;
}

TEST(AudioMixer, AOneShotVoicePlaysItsSamplesThenEndsWithSilence) {
    AudioMixer mixer(100);
    ClipId clip = mixer.addClip(constantClip("click", 3, 0.5f));
    VoiceId voice = mixer.play(clip, false, 1.f);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(mixFrames(mixer, 5), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.f, 0.f}));
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(AudioMixer, ALoopWrapsAroundAndKeepsPlaying) {
    AudioMixer mixer(100);
    AudioClip ramp = constantClip("music", 3, 0.f);
    ramp.samples = {0.1f, 0.2f, 0.3f};
    VoiceId voice = mixer.play(mixer.addClip(ramp), true, 1.f);
    std::vector<float> out = mixFrames(mixer, 7);
    // Seven frames over three samples are two full passes and the first sample again.
    std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixer.stop(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(AudioMixer, AVoiceSetToLoopAfterItStartedCarriesOnFromWhereItIs) {
    AudioMixer mixer(100);
    AudioClip ramp = constantClip("music", 3, 0.f);
    ramp.samples = {0.1f, 0.2f, 0.3f};
    VoiceId voice = mixer.play(mixer.addClip(ramp), false, 1.f);
    mixFrames(mixer, 1);
    mixer.setLooping(voice, true);
    // One sample was played before, so this reads 0.2, 0.3, 0.1, 0.2 and leaves the voice in front
    // of 0.3.
    std::vector<float> out = mixFrames(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.1f);
    mixer.setLooping(voice, false);
    // With looping off only the 0.3 is left, so three frames are more than enough to end the
    // voice.
    mixFrames(mixer, 3);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(AudioMixer, PauseHoldsEveryVoiceInPlace) {
    AudioMixer mixer(100);
    AudioClip ramp = constantClip("ding", 4, 0.f);
    ramp.samples = {0.1f, 0.2f, 0.3f, 0.4f};
    VoiceId voice = mixer.play(mixer.addClip(ramp), false, 1.f);
    mixFrames(mixer, 2);
    mixer.setPaused(true);
    EXPECT_EQ(mixFrames(mixer, 3), (std::vector<float>{0.f, 0.f, 0.f}));
    // A paused voice still counts as playing, although it gives silence.
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixer.setPaused(false);
    std::vector<float> out = mixFrames(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
}

TEST(AudioMixer, VoicesAddUpOnEveryChannelAndLoudSumsStayInRange) {
    AudioMixer mixer(100);
    ClipId quiet = mixer.addClip(constantClip("a", 4, 0.2f));
    ClipId loud = mixer.addClip(constantClip("b", 4, 0.9f));
    mixer.play(quiet, false, 1.f);
    mixer.play(quiet, false, 0.5f);
    std::vector<float> out = mixFrames(mixer, 2, 2);
    // 0.2 at full volume and 0.2 at half volume make 0.3, on both channels.
    for (float s : out) EXPECT_NEAR(s, 0.3f, 1e-6f);

    for (int i = 0; i < 4; ++i) mixer.play(loud, false, 1.f);
    // Four voices of 0.9 and the two quiet ones add up to 3.9. The result must be held at 1 or
    // below, yet stay loud.
    for (float s : mixFrames(mixer, 2, 2)) {
        EXPECT_LE(s, 1.f);
        EXPECT_GT(s, 0.8f);
    }
}

TEST(AudioMixer, UnknownOrUnusableInputGivesZeroIds) {
    AudioMixer mixer(100);
    AudioClip noRate = constantClip("bad", 3, 0.1f, 0);
    EXPECT_EQ(mixer.addClip(noRate), 0u);
    EXPECT_EQ(mixer.play(0, false, 1.f), 0u);
    EXPECT_EQ(mixer.play(7, false, 1.f), 0u);
    EXPECT_EQ(mixer.play(mixer.addClip(constantClip("empty", 0, 0.f)), false, 1.f), 0u);
    EXPECT_FLOAT_EQ(mixer.clipLength(7), 0.f);
    EXPECT_FALSE(mixer.isPlaying(0));
    mixer.stop(12345);  // stopping nothing is harmless
    VoiceId nanVolume = mixer.play(mixer.addClip(constantClip("n", 2, 0.5f)), false, std::nanf(""));
    // NaN is equal to nothing, so this comparison would also catch a NaN volume that reached the
    // output.
    for (float s : mixFrames(mixer, 2)) EXPECT_EQ(s, 0.f);
    EXPECT_FALSE(mixer.isPlaying(nanVolume));
}

TEST(AudioMixer, ClipsAtAnotherRateAreResampledButKeepTheirLength) {
    AudioMixer mixer(200);
    // 50 samples at rate 100 last half a second, which is 100 frames at 200: the voice still plays
    // after 99 and ends with the next one.
    ClipId clip = mixer.addClip(constantClip("slow", 50, 0.25f, 100));
    EXPECT_FLOAT_EQ(mixer.clipLength(clip), 0.5f);
    VoiceId voice = mixer.play(clip, false, 1.f);
    mixFrames(mixer, 99);
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixFrames(mixer, 1);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST(AudioMixer, ResamplingInterpolatesBetweenNeighbours) {
    // Going from rate 1 to 2, the output steps through the input by 0.5, so the second value lies
    // halfway between 0 and 1.
    std::vector<float> up = resampleLinear({0.f, 1.f}, 1, 2);
    ASSERT_EQ(up.size(), 4u);
    EXPECT_FLOAT_EQ(up[0], 0.f);
    EXPECT_FLOAT_EQ(up[1], 0.5f);
    EXPECT_FLOAT_EQ(up[2], 1.f);
    // With a rate of 0 there is no ratio to work with, and the samples come back unchanged.
    EXPECT_EQ(resampleLinear({0.3f}, 0, 10), std::vector<float>{0.3f});
}

}  // namespace
}  // namespace shunter
