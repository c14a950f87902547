// The game's sounds, synthesised when the game starts: one calm music loop that
// plays across every screen and the three effects (the click of every button,
// the warning ding of a dead position or a locked level, the train horn of a
// won level). Pure: the same sample rate gives the same samples every time.
#pragma once

#include "platform/audio_output.h"

namespace shunter {

// The clip names, for the recording output's log and the scenes' sound objects.
inline constexpr const char* MusicClipName = "music";
inline constexpr const char* ClickClipName = "click";
inline constexpr const char* WarningDingClipName = "warning_ding";
inline constexpr const char* TrainHornClipName = "train_horn";
inline constexpr const char* ClockTickClipName = "clock_tick";

// About half a minute of a soft chord progression with a lead, bass and light
// percussion; its end runs straight into its start.
AudioClip makeMusicLoop(int sampleRate = 44100);
AudioClip makeClickSound(int sampleRate = 44100);
AudioClip makeWarningDing(int sampleRate = 44100);
AudioClip makeTrainHorn(int sampleRate = 44100);
// A dry wooden tock, lower than the click: a timed level's last seconds.
AudioClip makeClockTick(int sampleRate = 44100);

struct GameSounds {
    AudioClip music, click, warningDing, trainHorn, clockTick;
};
GameSounds makeGameSounds(int sampleRate = 44100);

}  // namespace shunter
