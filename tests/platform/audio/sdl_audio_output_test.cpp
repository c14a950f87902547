#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace shunter {
namespace {

AudioClip shortClip() {
    AudioClip clip;
    clip.name = "click";
    clip.sampleRate = 44100;
    clip.samples.assign(441, 0.1f);
    return clip;
}

// SDL's dummy driver runs the mixer callback on its own thread without a sound
// card, which is exactly the path a real device takes.
TEST(SdlAudioOutput, OnTheDummyDeviceAOneShotFinishesAndPauseHoldsIt) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlAudioOutput out;
    ASSERT_TRUE(out.hasDevice()) << out.deviceError();
    ClipId clip = out.addClip(shortClip());
    EXPECT_NEAR(out.clipLength(clip), 0.01f, 1e-6f);

    out.pauseAll();
    VoiceId held = out.play(clip, false, 1.f);
    SDL_Delay(100);
    EXPECT_TRUE(out.isPlaying(held));
    out.resumeAll();
    EXPECT_FALSE(out.paused());
    // A busy machine may schedule the mixer late: wait long before calling it stuck.
    for (int i = 0; i < 1000 && out.isPlaying(held); ++i) SDL_Delay(10);
    EXPECT_FALSE(out.isPlaying(held));

    VoiceId loop = out.play(clip, true, 1.f);
    SDL_Delay(50);
    EXPECT_TRUE(out.isPlaying(loop));
    out.stop(loop);
    EXPECT_FALSE(out.isPlaying(loop));
}

TEST(SdlAudioOutput, WithoutADeviceTheGameCarriesOnSilently) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    SdlAudioOutput out;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    EXPECT_FALSE(out.hasDevice());
    EXPECT_FALSE(out.deviceError().empty());
    ClipId clip = out.addClip(shortClip());
    EXPECT_NE(clip, 0u);
    EXPECT_NEAR(out.clipLength(clip), 0.01f, 1e-6f);
    EXPECT_EQ(out.play(clip, true, 1.f), 0u);
    out.pauseAll();
    EXPECT_TRUE(out.paused());
    out.resumeAll();
    EXPECT_FALSE(out.isPlaying(0));
}

}  // namespace
}  // namespace shunter
