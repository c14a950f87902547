#include "audio/game_sounds.h"
#include "audio/wav_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace shunter {
namespace {

constexpr int Rate = 44100;

struct Levels {
    float peak = 0;
    double mean = 0;
    double rms = 0;
    bool finite = true;
};

Levels levelsOf(const std::vector<float>& samples, std::size_t from = 0, std::size_t count = SIZE_MAX) {
    Levels l;
    count = std::min(count, samples.size() - from);
    double sum = 0, squares = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const float s = samples[i];
        l.finite = l.finite && std::isfinite(s);
        l.peak = std::max(l.peak, std::fabs(s));
        sum += s;
        squares += double(s) * s;
    }
    l.mean = sum / double(count);
    l.rms = std::sqrt(squares / double(count));
    return l;
}

// The strength of one frequency in the clip (Goertzel), as an amplitude.
double strengthAt(const AudioClip& clip, double hz, std::size_t from = 0, std::size_t count = SIZE_MAX) {
    count = std::min(count, clip.samples.size() - from);
    const double w = 2 * M_PI * hz / clip.sampleRate;
    const double k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const double s = clip.samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) * 2 / double(count);
}

// The music takes a moment to make; the tests that only read it share one.
const AudioClip& sharedMusic() {
    static const AudioClip music = makeMusicLoop(Rate);
    return music;
}

AudioClip sharedOrMade(AudioClip (*make)(int)) { return make == &makeMusicLoop ? sharedMusic() : make(Rate); }

struct ClipCase {
    const char* name;
    AudioClip (*make)(int);
    float minSeconds, maxSeconds;
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) { return out << c.name; }

const ClipCase Clips[] = {
    {MusicClipName, &makeMusicLoop, 20.f, 40.f},
    {ClickClipName, &makeClickSound, 0.02f, 0.2f},
    {WarningDingClipName, &makeWarningDing, 0.4f, 2.f},
    {TrainHornClipName, &makeTrainHorn, 1.f, 3.f},
    {ClockTickClipName, &makeClockTick, 0.05f, 0.3f},
};

class GameSoundTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(GameSoundTest, IsNamedSaneInLevelAndFreeOfDcAndClipping) {
    const AudioClip clip = sharedOrMade(GetParam().make);
    EXPECT_EQ(clip.name, GetParam().name);
    EXPECT_EQ(clip.sampleRate, Rate);
    EXPECT_GE(clip.lengthSeconds(), GetParam().minSeconds);
    EXPECT_LE(clip.lengthSeconds(), GetParam().maxSeconds);
    const Levels l = levelsOf(clip.samples);
    EXPECT_TRUE(l.finite);
    EXPECT_LE(l.peak, 0.9f);  // headroom for a few sounds at once
    EXPECT_GE(l.peak, 0.5f);  // and loud enough to hear next to the music
    EXPECT_LT(std::fabs(l.mean), 2e-3);
    EXPECT_GT(l.rms, 0.02);
}

TEST_P(GameSoundTest, IsTheSameEveryTimeAndFollowsTheSampleRate) {
    const AudioClip once = GetParam().make(Rate);
    EXPECT_EQ(sharedOrMade(GetParam().make).samples, once.samples);
    const AudioClip half = GetParam().make(Rate / 2);
    EXPECT_EQ(half.sampleRate, Rate / 2);
    EXPECT_NEAR(half.lengthSeconds(), once.lengthSeconds(), 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Clips, GameSoundTest, ::testing::ValuesIn(Clips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameSounds, EffectsStartAndEndInSilenceSoTheyDoNotClick) {
    for (AudioClip (*make)(int) : {&makeClickSound, &makeWarningDing, &makeTrainHorn, &makeClockTick}) {
        const AudioClip clip = make(Rate);
        EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f) << clip.name;
        EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f) << clip.name;
    }
}

TEST(GameSounds, TheMusicLoopRunsStraightIntoItsStart) {
    const std::vector<float>& s = sharedMusic().samples;
    // Across the seam the wave carries on as smoothly as it runs anywhere:
    // its bend there (the second difference) is of the usual size.
    auto bend = [&s](std::size_t i) {
        const std::size_t n = s.size();
        return std::fabs(s[i % n] - 2 * s[(i + n - 1) % n] + s[(i + n - 2) % n]);
    };
    std::vector<float> bends;
    for (std::size_t i = 2; i < s.size(); ++i) bends.push_back(bend(i));
    std::nth_element(bends.begin(), bends.begin() + std::ptrdiff_t(bends.size() / 2), bends.end());
    const float usualBend = bends[bends.size() / 2];
    EXPECT_LE(bend(s.size()), 10 * usualBend);
    EXPECT_LE(bend(s.size() + 1), 10 * usualBend);
    // And it does not fade out and in there: the sound carries on across the seam.
    const std::size_t tenth = std::size_t(Rate / 10);
    EXPECT_GT(levelsOf(s, s.size() - tenth, tenth).rms, 0.02);
    EXPECT_GT(levelsOf(s, 0, tenth).rms, 0.02);
}

TEST(GameSounds, EachSoundsLikeWhatItIs) {
    // The ding rings at its bell note, far above the horn's chimes.
    const AudioClip ding = makeWarningDing(Rate);
    EXPECT_GT(strengthAt(ding, 1318.5, 0, Rate / 4), 10 * strengthAt(ding, 370.0, 0, Rate / 4));
    // The horn's long blast holds its three chimes.
    const AudioClip horn = makeTrainHorn(Rate);
    const std::size_t blast = std::size_t(Rate * 0.8);
    for (double chime : {311.13, 369.99, 466.16})
        EXPECT_GT(strengthAt(horn, chime, blast, Rate / 2), 5 * strengthAt(horn, 1000.0, blast, Rate / 2)) << chime;
    // The click is short and bright: most of it is over in 20 ms.
    const AudioClip click = makeClickSound(Rate);
    const std::size_t ms20 = std::size_t(Rate / 50);
    EXPECT_GT(levelsOf(click.samples, 0, ms20).rms, 5 * levelsOf(click.samples, ms20).rms);
    // The music has its bass under the chords: the root of the first bar.
    const AudioClip& music = sharedMusic();
    EXPECT_GT(strengthAt(music, 130.81, 0, Rate), 3 * strengthAt(music, 138.59, 0, Rate));
}

TEST(WavEncoder, WritesAHeaderAndClampedSamples) {
    AudioClip clip;
    clip.sampleRate = 22050;
    clip.samples = {0.f, 1.f, -1.f, 2.f, std::nanf("")};
    const std::vector<uint8_t> wav = encodeWav16(clip);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    auto u32 = [&](std::size_t at) { return uint32_t(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24); };
    auto i16 = [&](std::size_t at) { return int16_t(uint16_t(wav[at] | wav[at + 1] << 8)); };
    EXPECT_EQ(u32(4), 46u);
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(40), 10u);
    EXPECT_EQ(i16(44), 0);
    EXPECT_EQ(i16(46), 32767);
    EXPECT_EQ(i16(48), -32767);
    EXPECT_EQ(i16(50), 32767);
    EXPECT_EQ(i16(52), 0);
}

// Writes every sound as a WAV to listen to: into SHUNTER_SOUND_DIR when it is
// set, else into a temporary folder that is removed again.
TEST(GameSounds, CanBeWrittenOutToListenTo) {
    const TempFolder scratch;
    const char* listeningFolder = std::getenv("SHUNTER_SOUND_DIR");
    const std::filesystem::path folder = listeningFolder ? std::filesystem::path(listeningFolder) : std::filesystem::path(scratch.path());
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder);
    const AudioClip effects[] = {makeClickSound(Rate), makeWarningDing(Rate), makeTrainHorn(Rate), makeClockTick(Rate)};
    for (const AudioClip* clip : {&sharedMusic(), &effects[0], &effects[1], &effects[2], &effects[3]}) {
        const std::vector<uint8_t> wav = encodeWav16(*clip);
        const auto path = folder / (clip->name + ".wav");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        EXPECT_EQ(std::filesystem::file_size(path), wav.size());
    }
}

}  // namespace
}  // namespace shunter
