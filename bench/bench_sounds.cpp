// The sounds made at start-up, the mixer that plays them, and the easing
// curves the animators evaluate every frame.
#include <benchmark/benchmark.h>

#include "audio/game_sounds.h"
#include "fx/ease_f.h"

#ifdef SHUNTER_BENCH_AUDIO_OUTPUT
#include "platform/audio/audio_mixer.h"
#endif

namespace {

// What the game spends on sound before its first frame.
void BM_MakeGameSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(shunter::makeGameSounds(44100));
}
BENCHMARK(BM_MakeGameSounds)->Unit(benchmark::kMillisecond);

void BM_MakeMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(shunter::makeMusicLoop(44100));
}
BENCHMARK(BM_MakeMusicLoop)->Unit(benchmark::kMillisecond);

// Every curve once at a spread of progress values.
void BM_EaseAllCurves(benchmark::State& state) {
    float sum = 0;
    for (auto _ : state) {
        for (int32_t n = 0; n < shunter::easeF::CurveCount; ++n) {
            auto curve = shunter::easeF::GetEasingFunction(shunter::easeF::Ease(n));
            for (float v = 0.f; v <= 1.f; v += 0.125f) sum += curve(0.f, 1.f, v);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * shunter::easeF::CurveCount * 9);
}
BENCHMARK(BM_EaseAllCurves);

#ifdef SHUNTER_BENCH_AUDIO_OUTPUT
// One device block of 1024 stereo frames with the music and a few effects
// sounding: the work of the audio thread's callback.
void BM_MixBlock(benchmark::State& state) {
    shunter::AudioMixer mixer(44100);
    const shunter::ClipId music = mixer.addClip(shunter::makeMusicLoop(44100));
    const shunter::ClipId horn = mixer.addClip(shunter::makeTrainHorn(44100));
    mixer.play(music, true, 0.6f);
    for (int64_t i = 1; i < state.range(0); ++i) mixer.play(horn, true, 0.5f);
    std::vector<float> block(2048);
    for (auto _ : state) {
        mixer.mix(block.data(), 1024, 2);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(4)->Arg(16);
#endif

}  // namespace
