/*
 * Plays a clip through the world's audio output and keeps the id of its voice, 0 for none; the
 * output is fetched anew on each call.
 */
#include "platform/engine/audio_source.h"

#include "platform/engine/world.h"

namespace shunter {

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
    AudioOutput* out = world().audio();
    if (!out) return;
    if (voice_ != 0) out->stop(voice_);
    // With no clip set the old voice has still been stopped, so play() then leaves silence and
    // voice_ at 0.
    voice_ = clip != 0 ? out->play(clip, loop, volume) : 0;
}

void AudioSource::stop() {
    AudioOutput* out = world().audio();
    if (out && voice_ != 0) out->stop(voice_);
    voice_ = 0;
}

void AudioSource::setLooping(bool looping) {
    loop = looping;
    AudioOutput* out = world().audio();
    if (out && voice_ != 0) out->setLooping(voice_, looping);
}

bool AudioSource::isPlaying() const {
    AudioOutput* out = world().audio();
    return out && voice_ != 0 && out->isPlaying(voice_);
}

float AudioSource::clipLength() const {
    AudioOutput* out = world().audio();
    return out && clip != 0 ? out->clipLength(clip) : 0.f;
}

}  // namespace shunter
