/*
 * Keeps two records: voices_ holds what is sounding now, and events_ is a log that grows until it
 * is cleared. play() and stop() change both, while a voice that runs out in advance() or has its
 * looping switched leaves no event.
 */
#include "platform/audio/recording_audio_output.h"

#include <algorithm>
#include <cmath>

namespace shunter {

ClipId RecordingAudioOutput::addClip(const AudioClip& clip) {
    if (clip.sampleRate <= 0) return 0;
    clips_.push_back(clip);
    return ClipId(clips_.size());
}

const AudioClip* RecordingAudioOutput::clip(ClipId clip) const {
    if (clip == 0 || clip > clips_.size()) return nullptr;
    return &clips_[clip - 1];
}

float RecordingAudioOutput::clipLength(ClipId id) const {
    const AudioClip* c = clip(id);
    return c ? c->lengthSeconds() : 0.f;
}

VoiceId RecordingAudioOutput::play(ClipId id, bool loop, float volume) {
    const AudioClip* c = clip(id);
    // A refused play is not logged, so each Play event has a real voice behind it.
    if (!c || c->samples.empty()) return 0;
    Voice v;
    v.id = nextVoice_++;
    if (nextVoice_ == 0) nextVoice_ = 1;
    v.clip = id;
    v.loop = loop;
    voices_.push_back(v);
    // The volume is logged as requested, without clamping.
    events_.push_back(Event{EventKind::Play, c->name, v.id, loop, volume});
    return v.id;
}

void RecordingAudioOutput::stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    // Stopping an unknown or finished voice logs nothing.
    if (it == voices_.end()) return;
    // Built before the erase, which invalidates the iterator it reads from.
    events_.push_back(Event{EventKind::Stop, clips_[it->clip - 1].name, voice, it->loop, 1.f});
    voices_.erase(it);
}

bool RecordingAudioOutput::isPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

bool RecordingAudioOutput::isLooping(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice && v.loop; });
}

void RecordingAudioOutput::setLooping(VoiceId voice, bool loop) {
    for (Voice& v : voices_)
        if (v.id == voice) v.loop = loop;
}

void RecordingAudioOutput::pauseAll() {
    paused_ = true;
    events_.push_back(Event{EventKind::PauseAll, {}, 0, false, 1.f});
}

void RecordingAudioOutput::resumeAll() {
    paused_ = false;
    events_.push_back(Event{EventKind::ResumeAll, {}, 0, false, 1.f});
}

void RecordingAudioOutput::advance(float seconds) {
    // A NaN added to elapsed would stay there and never compare as past the clip's length, so the
    // voice would never end.
    if (paused_ || !std::isfinite(seconds) || seconds <= 0) return;
    for (Voice& v : voices_) v.elapsed += seconds;
    std::erase_if(voices_, [this](const Voice& v) {
        // Reaching the length exactly counts as ended: a 2-second clip advanced by 0.5 is dropped
        // on the fourth step.
        return !v.loop && v.elapsed >= clips_[v.clip - 1].lengthSeconds();
    });
}

std::vector<std::string> RecordingAudioOutput::playedClipNames() const {
    std::vector<std::string> names;
    for (const Event& e : events_)
        if (e.kind == EventKind::Play) names.push_back(e.clipName);
    return names;
}

}  // namespace shunter
