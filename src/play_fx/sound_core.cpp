#include "play_fx/sound_core.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"

namespace shunter {

void soundCore::awake() {
    if (!keepAlive || AudioBegin) return;
    if (auto* source = getComponent<AudioSource>()) {
        // The voice is started here, before start() could ask for the loop, so
        // it is asked for now: a voice cannot be told to loop once it plays.
        if (loop) source->loop = true;
        source->play();
    }
    object().keepAcrossLoads();
    AudioBegin = true;
}

void soundCore::start() {
    auto* source = getComponent<AudioSource>();
    if (loop) {
        if (source && !source->loop) {
            source->loop = true;
            if (source->isPlaying()) source->play();
        }
        return;
    }
    world().destroy(handle(), source ? source->clipLength() : 0.f);
}

}  // namespace shunter
