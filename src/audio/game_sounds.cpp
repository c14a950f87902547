#include "audio/game_sounds.h"

#include "audio/synth.h"

#include <array>
#include <cmath>

namespace shunter {

namespace {

using synth::Envelope;
using synth::Noise;
using synth::Tone;
using synth::Track;
using synth::Wavetable;

// --- the music ---------------------------------------------------------------

// Twelve bars of four beats at about 96 beats a minute: 30 seconds.
constexpr int Bars = 12;
constexpr int BeatsPerBar = 4;
constexpr double BeatSeconds = 0.625;

struct Bar {
    std::array<int, 4> chord;  // pad notes (MIDI)
    int bass;                  // root
    int fifth;                 // the bass's passing note
};

// Cmaj7 Am7 Fmaj7 G6 | Em7 Am7 Dm7 G7sus4 | Fmaj7 Em7 Dm7 G, and round again.
constexpr Bar Progression[Bars] = {
    {{60, 64, 67, 71}, 48, 55}, {{57, 60, 64, 67}, 45, 52}, {{53, 57, 60, 64}, 41, 48}, {{55, 59, 62, 64}, 43, 50},
    {{52, 55, 59, 62}, 40, 47}, {{57, 60, 64, 67}, 45, 52}, {{50, 53, 57, 60}, 38, 45}, {{55, 60, 62, 65}, 43, 50},
    {{53, 57, 60, 64}, 41, 48}, {{52, 55, 59, 62}, 40, 47}, {{50, 53, 57, 60}, 38, 45}, {{55, 59, 62, 65}, 43, 50},
};

struct MelodyNote {
    float beat;   // from the start of the loop
    float beats;  // how long it is held
    int note;     // MIDI
};

// A slow, singable line on the chord tones, one phrase every four bars.
constexpr MelodyNote Melody[] = {
    {0, 1.5f, 76},  {1.5f, 0.5f, 74}, {2, 1, 72},     {3, 1, 71},                       // Cmaj7
    {4, 2, 72},     {6, 1, 76},       {7, 1, 79},                                       // Am7
    {8, 1.5f, 81},  {9.5f, 0.5f, 79}, {10, 2, 76},                                      // Fmaj7
    {12, 3, 74},    {15, 0.5f, 76},   {15.5f, 0.5f, 74},                                // G6
    {16, 1.5f, 71}, {17.5f, 0.5f, 74}, {18, 2, 79},                                     // Em7
    {20, 1, 76},    {21, 1, 72},      {22, 2, 69},                                      // Am7
    {24, 1.5f, 72}, {25.5f, 0.5f, 74}, {26, 1, 77},   {27, 1, 76},                      // Dm7
    {28, 3, 74},                                                                        // G7sus4
    {32, 1, 69},    {33, 1, 72},      {34, 1.5f, 76}, {35.5f, 0.5f, 77},                // Fmaj7
    {36, 2, 79},    {38, 1, 76},      {39, 1, 74},                                      // Em7
    {40, 1.5f, 77}, {41.5f, 0.5f, 76}, {42, 1, 74},   {43, 1, 72},                      // Dm7
    {44, 2, 74},    {46, 2, 71},                                                        // G
};

void addPad(Track& track, const Wavetable& table) {
    const double barSeconds = BeatSeconds * BeatsPerBar;
    for (int bar = 0; bar < Bars; ++bar) {
        for (int note : Progression[bar].chord) {
            // Two voices a few cents apart give the chord a slow shimmer.
            for (double cents : {-4.0, 4.0}) {
                Tone t;
                t.table = &table;
                t.hz = synth::midiToHz(note + cents / 100.0);
                t.held = float(barSeconds);
                t.envelope = Envelope{0.5f, 1.2f, 0.75f, 1.1f};
                t.gain = 0.035f;
                track.addTone(bar * barSeconds, t);
            }
        }
    }
}

void addBass(Track& track, const Wavetable& table) {
    const double barSeconds = BeatSeconds * BeatsPerBar;
    for (int bar = 0; bar < Bars; ++bar) {
        const struct {
            float beat, beats;
            int note;
            float gain;
        } hits[] = {{0, 1.6f, Progression[bar].bass, 0.22f},
                    {2, 1.0f, Progression[bar].bass, 0.17f},
                    {3, 0.8f, Progression[bar].fifth, 0.12f}};
        for (const auto& h : hits) {
            Tone t;
            t.table = &table;
            t.hz = synth::midiToHz(h.note);
            t.held = float(h.beats * BeatSeconds);
            t.envelope = Envelope{0.012f, 0.45f, 0.35f, 0.12f};
            t.gain = h.gain;
            track.addTone(bar * barSeconds + h.beat * BeatSeconds, t);
        }
    }
}

void addLead(Track& track, const Wavetable& table) {
    for (const MelodyNote& m : Melody) {
        Tone t;
        t.table = &table;
        t.hz = synth::midiToHz(m.note);
        t.held = float(m.beats * BeatSeconds) * 0.92f;
        t.envelope = Envelope{0.035f, 0.4f, 0.6f, 0.35f};
        t.vibratoHz = 5.f;
        t.vibratoDepth = 0.003f;
        t.vibratoDelay = 0.25f;
        t.glideFrom = 0.995f;
        t.glideTime = 0.04f;
        // The note and two soft echoes, three quarters of a beat apart.
        const float echoes[] = {0.12f, 0.04f, 0.016f};
        for (int e = 0; e < 3; ++e) {
            t.gain = echoes[e];
            track.addTone((m.beat + 0.75 * e) * BeatSeconds, t);
        }
    }
}

void addPercussion(Track& track) {
    Noise noise(0x5eed1234u);
    for (int beat = 0; beat < Bars * BeatsPerBar; ++beat) {
        const double at = beat * BeatSeconds;
        const int inBar = beat % BeatsPerBar;
        if (inBar == 0 || inBar == 2) track.addThump(at, 120.f, 52.f, 0.35f, inBar == 0 ? 0.30f : 0.22f);
        if (inBar == 1 || inBar == 3) track.addNoiseBurst(at, 0.09f, 0.025f, 0.05f, 2500.f, false, noise);
        // A soft shaker on every off-beat, a little louder before the bar line.
        track.addNoiseBurst(at + 0.5 * BeatSeconds, 0.06f, 0.015f, inBar == 3 ? 0.035f : 0.025f, 6000.f, true, noise);
    }
}

AudioClip toClip(const char* name, Track& track) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = track.sampleRate();
    clip.samples = std::move(track.samples());
    return clip;
}

}  // namespace

AudioClip makeMusicLoop(int sampleRate) {
    const auto length = std::size_t(std::llround(Bars * BeatsPerBar * BeatSeconds * sampleRate));
    Track track(sampleRate, length, true);
    // Soft, rounded timbres: mostly fundamental, a few quiet harmonics.
    const Wavetable pad({1.f, 0.28f, 0.12f, 0.05f, 0.02f});
    const Wavetable bass({1.f, 0.35f, 0.1f});
    const Wavetable lead({1.f, 0.18f, 0.07f, 0.02f});
    addPad(track, pad);
    addBass(track, bass);
    addLead(track, lead);
    addPercussion(track);
    track.normalise(0.6f);
    return toClip(MusicClipName, track);
}

AudioClip makeClickSound(int sampleRate) {
    Track track(sampleRate, std::size_t(0.07 * sampleRate), false);
    const Wavetable sine({1.f});
    // A short high tick on a small wooden body.
    Tone tick;
    tick.table = &sine;
    tick.hz = 1900;
    tick.held = 0.004f;
    tick.envelope = Envelope{0.0008f, 0.006f, 0.f, 0.03f};
    tick.gain = 0.6f;
    tick.glideFrom = 1.15f;
    tick.glideTime = 0.01f;
    track.addTone(0.002, tick);
    Tone body = tick;
    body.hz = 520;
    body.envelope = Envelope{0.001f, 0.012f, 0.f, 0.04f};
    body.gain = 0.45f;
    track.addTone(0.002, body);
    Noise noise(0xc11cu);
    track.addNoiseBurst(0.002, 0.012f, 0.003f, 0.25f, 5000.f, false, noise);
    track.normalise(0.7f);
    track.fadeEnds(0.0015f);
    return toClip(ClickClipName, track);
}

AudioClip makeClockTick(int sampleRate) {
    Track track(sampleRate, std::size_t(0.12 * sampleRate), false);
    const Wavetable sine({1.f});
    Tone tock;
    tock.table = &sine;
    tock.hz = 1150;
    tock.held = 0.006f;
    tock.envelope = Envelope{0.0008f, 0.02f, 0.f, 0.05f};
    tock.gain = 0.55f;
    tock.glideFrom = 1.08f;
    tock.glideTime = 0.012f;
    track.addTone(0.002, tock);
    Tone body = tock;
    body.hz = 310;
    body.envelope = Envelope{0.001f, 0.03f, 0.f, 0.06f};
    body.gain = 0.5f;
    track.addTone(0.002, body);
    Noise noise(0x70c4u);
    track.addNoiseBurst(0.002, 0.01f, 0.004f, 0.2f, 3000.f, false, noise);
    track.normalise(0.6f);
    track.fadeEnds(0.0015f);
    return toClip(ClockTickClipName, track);
}

AudioClip makeWarningDing(int sampleRate) {
    Track track(sampleRate, std::size_t(1.3 * sampleRate), false);
    // A small bell: inharmonic partials that die away at their own pace.
    const Wavetable sine({1.f});
    const double base = synth::midiToHz(88);  // E6
    const struct {
        double ratio;
        float gain, decay;
    } partials[] = {{1.0, 0.5f, 0.45f}, {2.76, 0.22f, 0.18f}, {5.40, 0.1f, 0.08f}, {0.5, 0.12f, 0.6f}};
    for (const auto& p : partials) {
        Tone t;
        t.table = &sine;
        t.hz = base * p.ratio;
        t.held = 1.0f;
        t.envelope = Envelope{0.002f, p.decay, 0.f, 0.25f};
        t.gain = p.gain;
        track.addTone(0, t);
    }
    track.normalise(0.75f);
    track.fadeEnds(0.002f);
    return toClip(WarningDingClipName, track);
}

AudioClip makeTrainHorn(int sampleRate) {
    Track track(sampleRate, std::size_t(2.3 * sampleRate), false);
    // A reed-like tone: every harmonic below about 6 kHz, falling off gently.
    const Wavetable reed({1.f, 0.55f, 0.38f, 0.27f, 0.2f, 0.14f, 0.1f, 0.07f, 0.05f, 0.035f, 0.025f, 0.017f});
    // The three chimes of the horn, a minor triad, in a short and a long blast.
    const double chimes[] = {311.13, 369.99, 466.16};
    const struct {
        double start;
        float held;
    } blasts[] = {{0.0, 0.32f}, {0.5, 1.25f}};
    for (const auto& b : blasts) {
        for (double hz : chimes) {
            Tone t;
            t.table = &reed;
            t.hz = hz;
            t.held = b.held;
            t.envelope = Envelope{0.06f, 0.3f, 0.8f, 0.3f};
            t.gain = 0.3f;
            t.glideFrom = 0.96f;
            t.glideTime = 0.09f;
            t.vibratoHz = 6.f;
            t.vibratoDepth = 0.002f;
            t.vibratoDelay = 0.1f;
            track.addTone(b.start, t);
            // The yard's walls answer a moment later.
            t.gain = 0.07f;
            track.addTone(b.start + 0.18, t);
        }
    }
    track.normalise(0.8f);
    track.fadeEnds(0.003f);
    return toClip(TrainHornClipName, track);
}

GameSounds makeGameSounds(int sampleRate) {
    return GameSounds{makeMusicLoop(sampleRate), makeClickSound(sampleRate), makeWarningDing(sampleRate),
                      makeTrainHorn(sampleRate), makeClockTick(sampleRate)};
}

}  // namespace shunter
