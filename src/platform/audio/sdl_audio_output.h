// The desktop's sound: SDL's audio device with a mixer callback. When no device
// can be opened (no sound card, as on build machines) the output still accepts
// clips and answers clip lengths, and play() gives 0: the game carries on
// silently. Main thread only; the device's own thread only runs the mixer.
#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/audio_output.h"

#include <cstdint>
#include <string>

namespace shunter {

class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default device at the given rate; initialises SDL's audio
    // subsystem on its own, so it works before or after the window exists.
    explicit SdlAudioOutput(int sampleRate = 44100);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Whether a device is open; when false the output is silent.
    bool hasDevice() const { return device_ != 0; }
    // Why there is no device, empty when there is one.
    const std::string& deviceError() const { return deviceError_; }

    ClipId addClip(const AudioClip& clip) override;
    float clipLength(ClipId clip) const override;
    VoiceId play(ClipId clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void pauseAll() override;
    void resumeAll() override;
    bool paused() const override;
    // A sound started once can be set to loop later without starting again.
    void setLooping(VoiceId voice, bool loop) override;

private:
    static void fill(void* self, uint8_t* stream, int bytes);

    class DeviceLock;

    AudioMixer mixer_;
    uint32_t device_ = 0;
    int channels_ = 2;
    bool ownsSubsystem_ = false;
    std::string deviceError_;
};

}  // namespace shunter
