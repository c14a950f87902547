#include "audio/components/sound_core.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"

namespace shunter {

void soundCore::awake() {
    if (!keepAlive || AudioBegin) return;
    if (auto* source = getComponent<AudioSource>()) {
        if (loop) source->loop = true;
        source->play();
    }
    object().keepAcrossLoads();
    AudioBegin = true;
}

void soundCore::start() {
    auto* source = getComponent<AudioSource>();
    if (loop) {
        // A voice already sounding carries on where it is, now looping.
        if (source && !source->loop) source->setLooping(true);
        return;
    }
    world().destroy(handle(), source ? source->clipLength() : 0.f);
}

}  // namespace shunter
