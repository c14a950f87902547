/*
 * Shares one mixer between SDL's audio thread, which pulls blocks through fill(), and the public
 * methods, which take a DeviceLock before touching it. Without a device no callback runs, so the
 * lock does nothing and the mixer serves only as a clip store.
 */
#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

namespace shunter {

// Holds off the callback for a scope. In "return mixer_.play(...)" the result is computed before
// the destructor unlocks.
class SdlAudioOutput::DeviceLock {
public:
    explicit DeviceLock(uint32_t device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t device_;
};

SdlAudioOutput::SdlAudioOutput(int sampleRate) : mixer_(sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceError_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    // Recorded only after success, so the destructor gives back exactly the one reference taken
    // here.
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    // Taken from the mixer, which replaces a rate of 0 or less with 44100.
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts from our float stereo to whatever the
    // hardware wants, so the mixer sees one fixed format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        deviceError_ = std::string("no audio device: ") + SDL_GetError();
        return;
    }
    // Set before unpausing: the device opens paused, and fill() divides by this count once it
    // runs.
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callbacks, which must happen before mixer_ is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL already holds the device lock during the callback, so none is taken here. A block of 8192
// bytes in stereo is 8192 / (4 * 2) = 1024 frames.
void SdlAudioOutput::fill(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const auto frames = std::size_t(bytes) / (sizeof(float) * std::size_t(output->channels_));
    output->mixer_.mix(reinterpret_cast<float*>(stream), frames, output->channels_);
}

ClipId SdlAudioOutput::addClip(const AudioClip& clip) {
    DeviceLock lock(device_);
    return mixer_.addClip(clip);
}

float SdlAudioOutput::clipLength(ClipId clip) const {
    DeviceLock lock(device_);
    return mixer_.clipLength(clip);
}

VoiceId SdlAudioOutput::play(ClipId clip, bool loop, float volume) {
    // With no callback to move it on, a voice would count as playing until stopped.
    if (!device_) return 0;
    DeviceLock lock(device_);
    return mixer_.play(clip, loop, volume);
}

void SdlAudioOutput::stop(VoiceId voice) {
    DeviceLock lock(device_);
    mixer_.stop(voice);
}

bool SdlAudioOutput::isPlaying(VoiceId voice) const {
    DeviceLock lock(device_);
    return mixer_.isPlaying(voice);
}

void SdlAudioOutput::setLooping(VoiceId voice, bool loop) {
    DeviceLock lock(device_);
    mixer_.setLooping(voice, loop);
}

void SdlAudioOutput::pauseAll() {
    DeviceLock lock(device_);
    mixer_.setPaused(true);
}

void SdlAudioOutput::resumeAll() {
    DeviceLock lock(device_);
    mixer_.setPaused(false);
}

bool SdlAudioOutput::paused() const {
    DeviceLock lock(device_);
    return mixer_.paused();
}

}  // namespace shunter
